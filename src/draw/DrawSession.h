#pragma once

#include "data/JournalEntry.h"
#include "data/Statement.h"
#include "draw/DrawNotice.h"
#include "draw/GradeTally.h"
#include "draw/PhotoFrames.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

// Photos side by side at most in one photo-mode draw.
inline constexpr int SlotCount = 6;
// Lines a name roll takes from the saved queries wz1..wz10; a larger batch is picked by the
// program itself, up to NameBatchMost names a tick.
inline constexpr int SavedQueryMost = 10;
inline constexpr int NameBatchMost = 100;

// The rules of one draw, without a window: the Start / Draw / Clear Screen cycle, the
// pre-draw check, each roll tick, what is on screen and the recording of the winners. It is
// made with the draw mode and photo count and told when they change.
// Failures come back as notices; the caller shows them. Lives on the window thread, as the
// statements it runs and the connection they share do.
class DrawSession : public QObject
{
    Q_OBJECT
public:
    // What is drawn: photos, or lines of names and numbers.
    enum class Mode { Photos, Names };

    // The button cycle; each step is shown by its caption.
    enum class Step { Start, Draw, ClearScreen };
    static QString caption(Step step);

    // What the pre-draw step came to; its notices say why, in order.
    struct Preparation
    {
        enum class Result {
            CountFailed, // the count failed: nothing was cleared, the draw state is as it was
            Aborted,     // reading the count failed: the last notice ended the action
            Cleared,     // the screen was cleared; the draw was open already
            Armed        // the screen was cleared and a draw armed just now
        };
        DrawNotices notices;
        Result result = Result::Cleared;

        // Whether the action ends here, without clearing the screen.
        bool ended() const { return result == Result::CountFailed || result == Result::Aborted; }
    };

    // What one press of the draw button came to.
    struct StepOutcome
    {
        Step taken = Step::Start;
        Preparation preparation;     // Start and Clear Screen
        bool rollStarts = false;     // Start with candidates left
        bool recordsWinners = false; // Draw: the roll is stopped; record the winners next
    };

    // The statements a session runs: counts the pre-draw count, the photo recording and the
    // re-initialisation, names the name roll and the name recording, others the
    // re-initialisation's deletes and the winner count, transaction the recording's.
    struct Statements
    {
        Statement counts;
        Statement names;
        Statement others;
        Statement transaction;
    };

    // What one photo tick came to: the frame it put on screen, if one was ready, and the
    // failure of picking the frames ahead.
    struct PhotoTick
    {
        bool shown = false;
        PhotoFrame frame;
        DrawNotices notices;
    };

    // photoCount is the number of photos side by side, 1 to SlotCount.
    DrawSession(Mode mode, int photoCount, QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    int photoCount() const { return m_photoCount; }
    // A lower count during a draw drops the photos past it: they are no longer part of the roll.
    void setPhotoCount(int photoCount);

    const Statements &statements() const { return m_statements; }
    // The photo roll's frames made ahead.
    PhotoFrames &frames() const { return *m_frames; }

    Step step() const { return m_step; }
    QString caption() const { return caption(m_step); }
    const bool &drawOpen() const { return m_drawOpen; }
    const bool &candidatesFound() const { return m_candidatesFound; }
    // The photo on screen in each slot, by id.
    const std::array<std::optional<int>, SlotCount> &shownPhotos() const { return m_shownPhotos; }
    // The text the last name roll showed: candidates one per line, or its failure text.
    const QString &shownNames() const { return m_shownNames; }
    // The rows behind the lines shown: the entry's id, none for a text that is no entry.
    struct ShownEntry
    {
        std::optional<int> id;
        QString text;
    };
    const QList<ShownEntry> &shownEntries() const { return m_shownEntries; }

    // The draw button, by its step.
    StepOutcome advance();
    // The pre-draw step: counts the candidates, clears what is shown and arms the draw.
    Preparation prepare();
    // Stops the roll: the next tick finds the draw closed, and no frame made ahead is shown.
    void closeDraw();
    // Drops the draw in progress without recording anything; the button is back at Start.
    void abandon();

    // One name roll tick with up to count lines from the saved query of that number (wz10 for
    // any count outside 1..9); returns the text to show. A tick that meets another program's
    // lock keeps the lines shown.
    QString rollNames(int count);
    // One name roll tick of a batch above the saved queries: up to count distinct candidates,
    // count from SavedQueryMost + 1 to NameBatchMost, picked from the pool as the saved
    // queries pick theirs. Fewer candidates than count: all of them. As rollNames otherwise.
    QString rollBatch(int count);
    // One photo tick for slots of these sizes (slot 1 first): the oldest frame made ahead goes
    // on screen once its pictures are decoded, otherwise the photos shown stay; then the frames
    // ahead are topped up. Another program's lock skips the tick without a notice.
    PhotoTick rollPhotos(const QList<QSize> &slotSizes, bool keepProportions);
    // Whether the next photo tick would find its pictures still being decoded.
    bool picturesPending(const QList<QSize> &slotSizes, bool keepProportions);
    // These photos are on screen, in slot order; the slots after them are empty.
    void showPhotos(const QList<int> &ids);
    // Empties the slots from the given one (1-based) on.
    void clearPhotosFrom(int slot);

    // Write the grade for what is on screen: the photos in the slots, or the lines shown. Only
    // rows that are still candidates are written, all of them in one transaction or none:
    // a row that has won meanwhile (in another copy of the program) refuses the whole draw.
    // The frame on screen, once recorded, may be recorded again with another grade.
    DrawNotices recordPhotoWinners(const QString &grade);
    DrawNotices recordNameWinners(const QString &grade);

    // Re-initialisation, after the operator agreed: every winner becomes a candidate again.
    DrawNotices reinitialise();
    // The latest draw of the mode not undone yet, as the journal tells it, which an undo would
    // give back; none when nothing is left to undo or the journal cannot be read, and the
    // notices say which.
    struct Undoable
    {
        std::optional<JournalEntry> draw;
        DrawNotices notices;
    };
    Undoable lastDrawToUndo();
    // The question put before undoing draw: its grade and the winners it gives back.
    static QString undoQuestion(const JournalEntry &draw);

    // What an undo came to.
    struct UndoOutcome
    {
        DrawNotices notices;
        bool undone = false;
        // The undone winners were on screen: they are gone from it, and the button is back at
        // Start.
        bool screenCleared = false;
    };
    // After the operator agreed to undo draw (from lastDrawToUndo): gives its winners back to
    // the pool, where they still hold its grade, in one transaction with the undo entry. Nothing
    // changes when the latest draw not undone is no longer that one (another copy drew or
    // undid meanwhile).
    UndoOutcome undoLastDraw(const JournalEntry &draw);

    // "<grade>There are <n> winners", or empty when the count fails (its boxes in notices).
    QString winnerCountText(const QString &grade, DrawNotices &notices);
    // The grade's winners in the mode drawn, none when the count fails (its boxes in notices).
    std::optional<qint64> winnerCount(const QString &grade, DrawNotices &notices);
    // Where a grade with a quantity stands; none for a grade without one, or when the
    // database cannot tell (the draw itself then says what is wrong).
    std::optional<GradeTally> gradeTally(const QString &grade);
    // How many winners recording what is on screen would write.
    int shownWinnerCount() const;

Q_SIGNALS:
    void rolled();
    void winnersRecorded();

private:
    // A name roll tick that shows the rows of statement (columns wz and, if present, entry).
    QString rollNamesBy(const QString &statement);
    FrameLayout frameLayout(const QList<QSize> &slotSizes, bool keepProportions) const;
    // What the grade column of the rows on screen must hold for them to be written.
    QString stillOpen(const QString &column) const;
    void forgetRecording();
    // Ends the recording's transaction; a failure there is of no further interest.
    void rollBack();
    // The journal's name of the mode drawn.
    QString modeName() const;
    // How many candidates the mode's pool holds now; throws DatabaseError.
    qint64 poolSize();
    // Appends the entry of a draw inside the open transaction; throws DatabaseError.
    void journalDraw(const QString &grade, qint64 pool, const QList<JournalWinner> &winners);
    // The rows of the winners on screen once recorded, in screen order; empty when what is
    // shown is not recorded.
    QList<qint64> shownWinnerIds() const;
    // The photos of the slots, in slot order, with their names and files; throws DatabaseError.
    QList<JournalWinner> shownPhotoWinners(const QStringList &ids);

    Mode m_mode;
    int m_photoCount;
    Statements m_statements;
    PhotoFrames *m_frames;

    Step m_step = Step::Start;
    bool m_drawOpen = false;
    bool m_candidatesFound = false;
    std::array<std::optional<int>, SlotCount> m_shownPhotos;
    QString m_shownNames;
    QList<ShownEntry> m_shownEntries;
    // A roll tick whose statement failed shows the failure text instead of candidates.
    bool m_nameRollFailed = false;
    // The grade the frame on screen was recorded with, once it has been.
    std::optional<QString> m_recordedGrade;
};
