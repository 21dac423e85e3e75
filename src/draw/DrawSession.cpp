/*
 * Drives a lucky draw through three button steps, Start, Draw and Clear Screen, and records,
 * undoes or resets winners in the database. advance moves the step; prepare counts the candidates
 * left and arms the draw; rollNames, rollBatch and rollPhotos fill the screen; the record methods
 * turn what is shown into winners inside one immediate transaction that also appends a journal
 * entry. m_recordedGrade marks the screen as recorded, and each change of the screen forgets it.
 * Failures come back as DrawNotices, which the caller shows in order.
 */
#include "draw/DrawSession.h"

#include "data/DatabaseError.h"
#include "data/DrawsNotUndone.h"
#include "data/JournalAppend.h"
#include "data/JournalAudit.h"
#include "data/LockWait.h"
#include "data/RollPick.h"
#include "data/StatementOutcome.h"
#include "data/TDataModule2.h"

#include <QHash>
#include <QStringList>

#include <exception>

namespace {

// Blank means nothing is left once the characters of code 32 and below are cut off both ends.
bool IsBlank(const QString &text)
{
    // Compares code units, so any character above code 32, non-ASCII included, makes the text
    // non-blank.
    for (QChar c : text)
        if (c.unicode() > 32)
            return false;
    return true;
}

void addBoxes(DrawNotices &notices, const StatementOutcome &outcome)
{
    // Each box of an outcome becomes a plain notice, keeping their order.
    for (const QString &text : outcome.boxes)
        notices.append({DrawNotice::Box::Plain, text});
}

QString messageOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

const QString WriteFailed = QStringLiteral("failed to write winning information, Redo lucky draw please!");

// What the operator can do about a draw that was not recorded, beside the engine's own words.
QString notRecordedBecause(StorageTrouble trouble)
{
    switch (trouble) {
    case StorageTrouble::ReadOnly:
        return QStringLiteral("The database is read-only: the winners were not recorded. Start the program "
                              "from a copy of its folder that can be written, then draw again.");
    case StorageTrouble::DiskFull:
        return QStringLiteral("The disk is full: the winners were not recorded. Make room on the disk, then "
                              "clear the screen and draw again.");
    case StorageTrouble::Locked:
        return QStringLiteral("Another program holds the database: the winners were not recorded. Clear the "
                              "screen and draw again when it has let go.");
    case StorageTrouble::None:
        break;
    }
    return QString();
}

const QString StillLocked =
    QStringLiteral("Another program holds the database: nothing was started. Press the button again when it has let go.");

const QString AlreadyWon = QStringLiteral(
    "Someone on screen has won already, perhaps in another copy of the program: the winners were not "
    "recorded. Clear the screen and draw again.");

// A trouble of None adds nothing, so only a failure the operator can act on gets a second box.
void addReason(DrawNotices &notices, StorageTrouble trouble)
{
    const QString reason = notRecordedBecause(trouble);
    if (!reason.isEmpty())
        notices.append({DrawNotice::Box::Plain, reason});
}

// Runs a count on statement and gives it; throws DatabaseError when it fails.
qint64 countOf(Statement &statement, const QString &text)
{
    // Closing first drops whatever rows the statement object held before.
    statement.close();
    statement.setText(text);
    statement.open();
    // A first value that is not an integer throws DatabaseError from FirstInteger.
    return FirstInteger(statement);
}

}

QString DrawSession::modeName() const
{
    return m_mode == Mode::Names ? JournalMode::Names : JournalMode::Photos;
}

qint64 DrawSession::poolSize()
{
    // The pool is counted from roll_pool or photo_pool, by mode, on the others statement; a
    // failure throws DatabaseError.
    return countOf(m_statements.others, m_mode == Mode::Names ? QStringLiteral("select count(*) from roll_pool")
                                                              : QStringLiteral("select count(*) from photo_pool"));
}

void DrawSession::journalDraw(const QString &grade, qint64 pool, const QList<JournalWinner> &winners)
{
    JournalEntry entry;
    entry.kind = JournalKind::Draw;
    entry.mode = modeName();
    entry.grade = grade;
    entry.pool = pool;
    entry.winners = winners;
    // Written through the transaction statement's connection, so the entry joins the transaction
    // begun there and commits or rolls back with the winners.
    AppendJournalEntry(m_statements.transaction.connection(), entry);
}

QList<JournalWinner> DrawSession::shownPhotoWinners(const QStringList &ids)
{
    m_statements.others.close();
    // The ids are joined as numbers into an in-list; the only caller passes at least one.
    m_statements.others.setText(QStringLiteral("select id, xm, filename from photo where id in (") + ids.join(QLatin1Char(','))
                                + QLatin1Char(')'));
    m_statements.others.open();
    // Rows are keyed by id so the winners can be listed in slot order below, not in the order the
    // select returns them.
    QHash<int, JournalWinner> rows;
    for (; !m_statements.others.eof(); m_statements.others.next())
        rows.insert(m_statements.others.field(0).toInt(),
                    {m_statements.others.field(0).toLongLong(), m_statements.others.field(1).toString(),
                     m_statements.others.field(2).toString()});
    QList<JournalWinner> winners;
    // A shown id with no row still becomes a winner with empty name and file, so the journal lists
    // every recorded photo.
    for (const std::optional<int> &id : m_shownPhotos)
        if (id)
            winners.append(rows.value(*id, {*id, QString(), QString()}));
    return winners;
}

DrawSession::DrawSession(Mode mode, int photoCount, QObject *parent)
    : QObject(parent), m_mode(mode), m_photoCount(photoCount), m_frames(new PhotoFrames(this))
{
}

void DrawSession::setMode(Mode mode)
{
    m_mode = mode;
}

void DrawSession::setPhotoCount(int photoCount)
{
    // Slots past the new count are emptied only while a draw is open; going from 5 photos to 3
    // clears slots 4 and up.
    m_photoCount = photoCount;
    if (m_drawOpen)
        clearPhotosFrom(photoCount + 1);
}

QString DrawSession::caption(Step step)
{
    switch (step) {
    case Step::Start:
        return QStringLiteral("&Start");
    case Step::Draw:
        return QStringLiteral("&Draw");
    case Step::ClearScreen:
        return QStringLiteral("&Clear Screen");
    }
    return QString();
}

DrawSession::StepOutcome DrawSession::advance()
{
    StepOutcome outcome;
    // taken keeps the step that was pressed, since m_step may move on below.
    outcome.taken = m_step;
    switch (m_step) {
    case Step::Start:
        outcome.preparation = prepare();
        // Start stays the step when preparation aborted or found no candidates; otherwise the roll
        // begins and the button becomes Draw.
        if (outcome.preparation.result == Preparation::Result::Aborted || !m_candidatesFound)
            break;
        outcome.rollStarts = true;
        m_step = Step::Draw;
        break;
    case Step::Draw:
        // Draw only stops the roll; recording the winners is left to the caller, which
        // recordsWinners tells.
        closeDraw();
        outcome.recordsWinners = true;
        m_step = Step::ClearScreen;
        break;
    case Step::ClearScreen:
        outcome.preparation = prepare();
        // A failed or empty count still returns to Start; only an aborted preparation keeps Clear
        // Screen.
        if (outcome.preparation.result != Preparation::Result::Aborted)
            m_step = Step::Start;
        break;
    }
    return outcome;
}

DrawSession::Preparation DrawSession::prepare()
{
    Preparation preparation;
    // Stays true unless the count fails or finds zero; advance reads it to decide whether the roll
    // starts.
    m_candidatesFound = true;
    const bool nameMode = m_mode == Mode::Names;
    const QString statement = nameMode ? QStringLiteral("select count(*) from wz where prize is null")
                                       : QStringLiteral("select count(*) from photo where class is null");
    const StatementOutcome outcome = RunSelect(statement, m_statements.counts);
    addBoxes(preparation.notices, outcome);
    if (!outcome.succeeded()) {
        // Name mode shows a warning box, photo mode a plain box, after the engine's own boxes.
        preparation.notices.append(nameMode ? DrawNotice{DrawNotice::Box::Warning, QStringLiteral("System error!")}
                                            : DrawNotice{DrawNotice::Box::Plain, QStringLiteral("System error！")});
        // A lock adds the sentence that nothing was started.
        if (outcome.trouble == StorageTrouble::Locked)
            preparation.notices.append({DrawNotice::Box::Plain, StillLocked});
        m_candidatesFound = false;
        preparation.result = Preparation::Result::CountFailed;
        return preparation;
    }
    int count = 0;
    try {
        // The select ran but its value is no integer: this aborts before the screen is touched.
        count = FirstInteger(m_statements.counts);
    } catch (const DatabaseError &error) {
        preparation.notices.append({DrawNotice::Box::Error, error.message()});
        preparation.result = Preparation::Result::Aborted;
        return preparation;
    }
    // No candidates is reported, yet the screen is still cleared below; advance then does not
    // roll.
    if (count == 0) {
        preparation.notices.append(
            nameMode ? DrawNotice{DrawNotice::Box::Warning, QStringLiteral("Did not find a list of persons not winning!")}
                     : DrawNotice{DrawNotice::Box::Plain, QStringLiteral("Draw picture not found!Can not lucky draw!")});
        m_candidatesFound = false;
    }
    if (!nameMode)
        clearPhotosFrom(1);
    m_shownNames.clear();
    m_shownEntries.clear();
    m_nameRollFailed = false;
    forgetRecording();
    m_frames->discard();
    // Preparing again while the draw is open clears the screen but does not report Armed.
    if (m_drawOpen)
        return preparation;
    m_drawOpen = true;
    preparation.result = Preparation::Result::Armed;
    return preparation;
}

void DrawSession::closeDraw()
{
    m_drawOpen = false;
    m_frames->discard();
}

void DrawSession::abandon()
{
    // Returns to Start with an empty screen and nothing marked recorded.
    closeDraw();
    m_step = Step::Start;
    clearPhotosFrom(1);
    m_shownNames.clear();
    m_shownEntries.clear();
    m_nameRollFailed = false;
    forgetRecording();
}

QString DrawSession::rollNames(int count)
{
    // Counts from 1 to SavedQueryMost - 1 pick the saved query of that number; anything else, zero
    // and negatives included, uses the query numbered SavedQueryMost.
    const int queryNumber = (count >= 1 && count <= SavedQueryMost - 1) ? count : SavedQueryMost;
    // Every column, so that a saved query without the entry column still rolls.
    return rollNamesBy(QStringLiteral("select * from wz%1").arg(queryNumber));
}

QString DrawSession::rollBatch(int count)
{
    // The count is clamped between SavedQueryMost + 1 and NameBatchMost, so it is always above
    // every number a saved query handles.
    return rollNamesBy(BatchPickStatement(qBound(SavedQueryMost + 1, count, NameBatchMost)));
}

QString DrawSession::rollNamesBy(const QString &statement)
{
    try {
        const ShortLockWait wait(TDataModule2::programConnection());
        m_statements.names.close();
        m_statements.names.setText(statement);
        m_statements.names.open();
        QString shown;
        QList<ShownEntry> entries;
        while (!m_statements.names.eof()) {
            // The wz column must exist in every query; the entry column is read only when the
            // query has it.
            const QString text = m_statements.names.field(QStringLiteral("wz")).toString();
            const QVariant entry = m_statements.names.hasField(QStringLiteral("entry")) ? m_statements.names.field(QStringLiteral("entry"))
                                                                             : QVariant();
            // A null or missing entry gives a line with no id, which recording treats as text to
            // match or insert.
            entries.append({entry.isNull() ? std::nullopt : std::optional<int>(entry.toInt()), text});
            shown += text;
            m_statements.names.next();
            // No separator is added while shown is empty: names "", "A", "B" give "A\rB".
            if (!m_statements.names.eof() && !shown.isEmpty())
                shown += QLatin1Char('\r');
        }
        m_shownNames = shown;
        m_shownEntries = entries;
        m_nameRollFailed = false;
    } catch (const DatabaseError &error) {
        // Another program holds the database for a moment: the lines on screen stay, and the
        // next tick tries again. Its message is no candidate to show.
        if (error.trouble() == StorageTrouble::Locked)
            return m_shownNames;
        // Any other failure puts its message on screen and marks the roll failed, so
        // recordNameWinners records nothing.
        m_shownNames = error.message();
        m_shownEntries.clear();
        m_nameRollFailed = true;
    } catch (const std::exception &error) {
        m_shownNames = messageOf(error);
        m_shownEntries.clear();
        m_nameRollFailed = true;
    }
    // A new roll is not recorded yet; a roll skipped for a lock returns above and keeps the
    // recorded grade.
    forgetRecording();
    Q_EMIT rolled();
    return m_shownNames;
}

FrameLayout DrawSession::frameLayout(const QList<QSize> &slotSizes, bool keepProportions) const
{
    FrameLayout layout;
    layout.count = m_photoCount;
    // At most SlotCount slot sizes are passed on, and no more than the number of photos drawn.
    layout.slotSizes = slotSizes.mid(0, qMin(m_photoCount, SlotCount));
    layout.keepProportions = keepProportions;
    return layout;
}

DrawSession::PhotoTick DrawSession::rollPhotos(const QList<QSize> &slotSizes, bool keepProportions)
{
    PhotoTick tick;
    const FrameLayout layout = frameLayout(slotSizes, keepProportions);
    // A ready frame is shown first, cut to SlotCount photos, then the next one is filled, so each
    // tick shows a pick made earlier.
    if (m_frames->ready(layout)) {
        tick.frame = m_frames->take();
        tick.frame.photos = tick.frame.photos.mid(0, SlotCount);
        QList<int> ids;
        for (const FramePhoto &photo : std::as_const(tick.frame.photos))
            ids.append(photo.id);
        tick.shown = true;
        showPhotos(ids);
    }
    FrameFailure failure;
    // A failed pick is told as a failed select: the engine's message, then the statement.
    if (!m_frames->fill(layout, failure) && failure.trouble != StorageTrouble::Locked)
        addBoxes(tick.notices, SelectFailure(failure.message, failure.statement));
    return tick;
}

bool DrawSession::picturesPending(const QList<QSize> &slotSizes, bool keepProportions)
{
    // Names mode and a closed draw never wait for pictures.
    if (!m_drawOpen || m_mode == Mode::Names)
        return false;
    const FrameLayout layout = frameLayout(slotSizes, keepProportions);
    FrameFailure failure;
    // Pending means filling went on without failure and the frame for this layout is not ready
    // yet.
    return m_frames->fill(layout, failure) && !m_frames->ready(layout);
}

void DrawSession::showPhotos(const QList<int> &ids)
{
    // Slots past the ids given are emptied: two ids set slots 1 and 2 and clear every later slot.
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (slot <= ids.size())
            m_shownPhotos[slot - 1] = ids[slot - 1];
        else
            m_shownPhotos[slot - 1].reset();
    }
    forgetRecording();
    Q_EMIT rolled();
}

void DrawSession::clearPhotosFrom(int slot)
{
    // Slots count from 1; a slot below 1 starts at 1, and the recorded grade is forgotten even
    // when no slot changes.
    for (int index = qMax(1, slot); index <= SlotCount; ++index)
        m_shownPhotos[index - 1].reset();
    forgetRecording();
}

void DrawSession::forgetRecording()
{
    m_recordedGrade.reset();
}

QString DrawSession::stillOpen(const QString &column) const
{
    // While the screen is recorded, a row counts as open if it holds that same grade, so recording
    // the same screen again matches it; after recording grade A, stillOpen of prize gives
    // prize='A'.
    return m_recordedGrade ? column + QLatin1Char('=') + Quoted(*m_recordedGrade) : column + QStringLiteral(" is null");
}

void DrawSession::rollBack()
{
    try {
        m_statements.transaction.close();
        m_statements.transaction.setText(QStringLiteral("rollback"));
        m_statements.transaction.execute();
    } catch (const DatabaseError &) {
        // The engine has undone the transaction itself (a full disk does), or there was none.
    }
}

DrawNotices DrawSession::recordPhotoWinners(const QString &grade)
{
    QStringList ids;
    for (const std::optional<int> &id : m_shownPhotos)
        if (id)
            ids.append(QString::number(*id));
    // An empty screen records nothing and shows nothing.
    if (ids.isEmpty())
        return {};
    // Every shown photo must still be open, so a row taken meanwhile makes the update change fewer
    // rows than there are ids.
    const QString statement = QStringLiteral("update photo set class=") + Quoted(grade) + QStringLiteral(" where (id=")
                              + ids.join(QStringLiteral(" or id=")) + QStringLiteral(") and ")
                              + stillOpen(QStringLiteral("class"));
    try {
        m_statements.transaction.close();
        m_statements.transaction.setText(QStringLiteral("begin immediate"));
        m_statements.transaction.execute();
        // Counted inside the transaction and before the update, so the journal holds the pool this
        // draw was made from.
        const qint64 pool = poolSize();
        m_statements.counts.close();
        m_statements.counts.setText(statement);
        m_statements.counts.execute();
        // Three photos shown but two rows changed: the transaction is rolled back and nothing is
        // recorded.
        if (m_statements.counts.rowsAffected() != ids.size()) {
            rollBack();
            return {{DrawNotice::Box::Plain, WriteFailed}, {DrawNotice::Box::Plain, AlreadyWon}};
        }
        // The journal entry and the update commit together; a failure of either goes to the catch,
        // which rolls both back.
        journalDraw(grade, pool, shownPhotoWinners(ids));
        m_statements.transaction.close();
        m_statements.transaction.setText(QStringLiteral("commit"));
        m_statements.transaction.execute();
    } catch (const DatabaseError &error) {
        rollBack();
        DrawNotices notices{{DrawNotice::Box::Plain, WriteFailed}};
        addReason(notices, error.trouble());
        return notices;
    }
    // Set only after the commit.
    m_recordedGrade = grade;
    Q_EMIT winnersRecorded();
    return {};
}

DrawNotices DrawSession::recordNameWinners(const QString &grade)
{
    // A failure text on screen is no candidate: it must never become an entry.
    if (m_nameRollFailed || m_shownEntries.isEmpty())
        return {};
    DrawNotices notices;
    // The statement routines' boxes of a failed statement, then what the operator can do.
    const auto failed = [&](const StatementOutcome &outcome) {
        addBoxes(notices, outcome);
        if (outcome.succeeded())
            return false;
        rollBack();
        addReason(notices, outcome.trouble);
        return true;
    };
    const auto refused = [&] {
        rollBack();
        notices.append({DrawNotice::Box::Plain, AlreadyWon});
        return notices;
    };
    // The journal's own statements throw; their failure ends the recording in the error box.
    const auto journalFailed = [&](const DatabaseError &error) {
        rollBack();
        notices.append({DrawNotice::Box::Error, error.message()});
        addReason(notices, error.trouble());
        return notices;
    };
    // RunStatement reports a failed begin as an outcome rather than throwing, so no try block is
    // needed.
    if (failed(RunStatement(QStringLiteral("begin immediate"), m_statements.transaction)))
        return notices;
    qint64 pool = 0;
    try {
        pool = poolSize();
    } catch (const DatabaseError &error) {
        return journalFailed(error);
    }

    QList<std::optional<int>> recorded;
    QStringList ids;
    // recorded runs beside m_shownEntries: rolled entries keep their id, other lines get one below
    // or stay empty.
    for (const ShownEntry &entry : std::as_const(m_shownEntries)) {
        recorded.append(entry.id);
        if (entry.id)
            ids.append(QString::number(*entry.id));
    }
    if (!ids.isEmpty()) {
        const StatementOutcome outcome =
            RunStatement(QStringLiteral("update wz set prize=") + Quoted(grade) + QStringLiteral(" where (id=")
                             + ids.join(QStringLiteral(" or id=")) + QStringLiteral(") and ") + stillOpen(QStringLiteral("prize")),
                         m_statements.names);
        if (failed(outcome))
            return notices;
        // Fewer rows than ids means a rolled entry no longer matches; the whole recording is
        // rolled back.
        if (outcome.rowsAffected != ids.size())
            return refused();
    }
    // A text that is no entry (a preset) becomes one, with its grade; one that has become an
    // entry since the roll takes one candidate row of that text.
    for (int index = 0; index < m_shownEntries.size(); ++index) {
        const QString &line = m_shownEntries[index].text;
        if (recorded[index])
            continue;
        // A failed count shows its boxes, then reading it ends the recording in the error box.
        const StatementOutcome counted = RunSelect(QStringLiteral("select count(*) from wz where wz=") + Quoted(line), m_statements.names);
        addBoxes(notices, counted);
        int count = 0;
        try {
            count = FirstInteger(m_statements.names);
        } catch (const DatabaseError &error) {
            rollBack();
            notices.append({DrawNotice::Box::Error, error.message()});
            addReason(notices, counted.trouble);
            return notices;
        }
        // A blank line with no row of that text is skipped and stays without an id.
        if (count == 0 && IsBlank(line))
            continue;
        if (count == 0) {
            const StatementOutcome outcome = RunStatement(QStringLiteral("insert into wz(wz,prize) values(") + Quoted(line)
                                                              + QLatin1Char(',') + Quoted(grade) + QLatin1Char(')'),
                                                          m_statements.names);
            if (failed(outcome))
                return notices;
            // The new row's id becomes this line's entry.
            recorded[index] = outcome.insertedId.toInt();
            continue;
        }
        const QString candidate = QStringLiteral("select id from wz where wz=") + Quoted(line)
                                  + QStringLiteral(" and prize is null limit 1");
        if (failed(RunSelect(candidate, m_statements.names)))
            return notices;
        // Rows of that text exist but none is open: another draw took them, so nothing is
        // recorded.
        if (m_statements.names.eof())
            return refused();
        const int id = m_statements.names.field(0).toInt();
        const StatementOutcome outcome = RunStatement(
            QStringLiteral("update wz set prize=") + Quoted(grade) + QStringLiteral(" where id=") + QString::number(id), m_statements.names);
        if (failed(outcome))
            return notices;
        recorded[index] = id;
    }
    QList<JournalWinner> winners;
    // Only lines with an id go into the journal; skipped blank lines are left out.
    for (int index = 0; index < m_shownEntries.size(); ++index)
        if (recorded[index])
            winners.append({*recorded[index], m_shownEntries[index].text, QString()});
    try {
        journalDraw(grade, pool, winners);
    } catch (const DatabaseError &error) {
        return journalFailed(error);
    }
    if (failed(RunStatement(QStringLiteral("commit"), m_statements.transaction)))
        return notices;
    // Recorded again, the lines are these rows, whatever they were shown as.
    for (int index = 0; index < m_shownEntries.size(); ++index)
        m_shownEntries[index].id = recorded[index];
    // Kept only after the commit; with each line now holding its row id, recording this screen
    // again matches those rows through stillOpen.
    m_recordedGrade = grade;
    Q_EMIT winnersRecorded();
    return notices;
}

DrawNotices DrawSession::reinitialise()
{
    // Releasing and its journal entry commit together; in names mode the rows named in zb1 are
    // deleted afterwards, outside that transaction.
    try {
        // The winners are released in one transaction with the journal entry that says so.
        m_statements.transaction.close();
        m_statements.transaction.setText(QStringLiteral("begin immediate"));
        m_statements.transaction.execute();
        m_statements.counts.close();
        // Names mode releases only rows that have a prize; photo mode sets class to null on every
        // row.
        m_statements.counts.setText(m_mode == Mode::Names ? QStringLiteral("update wz set prize=null where prize is not null")
                                                          : QStringLiteral("update photo set class=null"));
        m_statements.counts.execute();
        JournalEntry entry;
        entry.kind = JournalKind::Reinitialisation;
        entry.mode = modeName();
        entry.pool = poolSize();
        AppendJournalEntry(m_statements.transaction.connection(), entry);
        m_statements.transaction.close();
        m_statements.transaction.setText(QStringLiteral("commit"));
        m_statements.transaction.execute();
        if (m_mode == Mode::Names) {
            m_statements.counts.close();
            m_statements.counts.setText(QStringLiteral("select wz from zb1"));
            m_statements.counts.open();
            // counts keeps the zb1 rows open while others runs each delete, one per row read.
            for (; !m_statements.counts.eof(); m_statements.counts.next()) {
                m_statements.others.close();
                m_statements.others.setText(QStringLiteral("delete from wz where wz=") + Quoted(m_statements.counts.field(0).toString()));
                m_statements.others.execute();
            }
        }
    } catch (const std::exception &error) {
        // Any std::exception ends here; rollBack swallows the error of a rollback with no
        // transaction left.
        rollBack();
        return {{DrawNotice::Box::Error, messageOf(error)}};
    }
    return {{DrawNotice::Box::Information, QStringLiteral("Initialized!")}};
}

QList<qint64> DrawSession::shownWinnerIds() const
{
    QList<qint64> ids;
    // Nothing on screen is a winner until it has been recorded.
    if (!m_recordedGrade)
        return ids;
    if (m_mode == Mode::Photos) {
        for (const std::optional<int> &id : m_shownPhotos)
            if (id)
                ids.append(*id);
    } else {
        for (const ShownEntry &entry : m_shownEntries)
            if (entry.id)
                ids.append(*entry.id);
    }
    return ids;
}

DrawSession::Undoable DrawSession::lastDrawToUndo()
{
    Undoable undoable;
    // A journal that cannot be read becomes an error notice and no draw.
    const Outcome<StoredJournal> journal = ReadJournal(m_statements.transaction.connection());
    if (!journal.ok()) {
        undoable.notices.append({DrawNotice::Box::Error, journal.why()});
        return undoable;
    }
    // Only draws of the current mode are looked at.
    undoable.draw = LatestDrawNotUndone(journal.value(), modeName());
    if (!undoable.draw)
        undoable.notices.append({DrawNotice::Box::Information, m_mode == Mode::Names
                                                                    ? QStringLiteral("No name draw is left to undo.")
                                                                    : QStringLiteral("No photo draw is left to undo.")});
    return undoable;
}

namespace {
// The most winners the undo question lists one to a line.
constexpr int UndoQuestionLines = 10;
}

QString DrawSession::undoQuestion(const JournalEntry &draw)
{
    QStringList winners;
    for (const JournalWinner &winner : draw.winners)
        winners.append(winner.file.isEmpty() ? winner.text : QStringLiteral("%1 (%2)").arg(winner.text, winner.file));
    // A batch of many names reads as one wrapped paragraph; a line each would outgrow the screen.
    const QString separator = winners.size() > UndoQuestionLines ? QStringLiteral(", ") : QStringLiteral("\n");
    return QStringLiteral("Undo the last draw of \"%1\"? These winners become candidates again:\n").arg(draw.grade)
           + winners.join(separator);
}

DrawSession::UndoOutcome DrawSession::undoLastDraw(const JournalEntry &draw)
{
    UndoOutcome outcome;
    QStringList ids;
    QList<qint64> undoneIds;
    // ids and undoneIds keep the journal's winner order, which shownWinnerIds is compared with
    // below.
    for (const JournalWinner &winner : draw.winners) {
        ids.append(QString::number(winner.id));
        undoneIds.append(winner.id);
    }
    const bool nameMode = m_mode == Mode::Names;
    const auto failed = [&](const QString &message) {
        rollBack();
        outcome.notices.append({DrawNotice::Box::Error, message});
        outcome.notices.append({DrawNotice::Box::Plain, QStringLiteral("Nothing was undone.")});
        return outcome;
    };
    try {
        m_statements.transaction.close();
        m_statements.transaction.setText(QStringLiteral("begin immediate"));
        m_statements.transaction.execute();
        // Read again inside the transaction: what the operator agreed to must still be the
        // draw to undo.
        const Outcome<StoredJournal> journal = ReadJournal(m_statements.transaction.connection());
        if (!journal.ok())
            return failed(journal.why());
        const std::optional<JournalEntry> latest = LatestDrawNotUndone(journal.value(), modeName());
        // The sequence number must match: a draw recorded or undone elsewhere since the question
        // stops the undo.
        if (!latest || latest->seq != draw.seq) {
            rollBack();
            outcome.notices.append({DrawNotice::Box::Plain,
                                    QStringLiteral("The draws have changed meanwhile, perhaps in another copy of the program: "
                                                   "nothing was undone. Undo again to see the latest draw.")});
            return outcome;
        }
        // A draw without winners still gets its undo entry.
        if (!ids.isEmpty()) {
            // A row that holds another grade by now is no longer this draw's winner.
            m_statements.counts.close();
            // Only rows still holding this draw's grade are released; the ids go in as numbers.
            m_statements.counts.setText((nameMode ? QStringLiteral("update wz set prize=null where prize=")
                                                  : QStringLiteral("update photo set class=null where class="))
                                        + Quoted(draw.grade) + QStringLiteral(" and id in (") + ids.join(QLatin1Char(','))
                                        + QLatin1Char(')'));
            m_statements.counts.execute();
        }
        JournalEntry entry;
        entry.kind = JournalKind::Undo;
        entry.mode = modeName();
        entry.grade = draw.grade;
        // Counted after the release, so the pool includes the winners given back.
        entry.pool = poolSize();
        entry.winners = draw.winners;
        AppendJournalEntry(m_statements.transaction.connection(), entry);
        m_statements.transaction.close();
        m_statements.transaction.setText(QStringLiteral("commit"));
        m_statements.transaction.execute();
    } catch (const DatabaseError &error) {
        return failed(error.message());
    }
    // Committed by now; the screen is cleared only when it shows exactly these winners, in this
    // order, under this grade.
    outcome.undone = true;
    // Winners given back are no winners to show.
    if (m_recordedGrade == draw.grade && shownWinnerIds() == undoneIds) {
        abandon();
        outcome.screenCleared = true;
    }
    outcome.notices.append({DrawNotice::Box::Information,
                            QStringLiteral("Undone: the winners of \"%1\" are candidates again.").arg(draw.grade)});
    return outcome;
}

QString DrawSession::winnerCountText(const QString &grade, DrawNotices &notices)
{
    const std::optional<qint64> count = winnerCount(grade, notices);
    if (!count)
        return QString();
    // The grade comes straight before the words: grade First with 3 winners gives "FirstThere are
    // 3 winners".
    return grade + QStringLiteral("There are ") + QString::number(*count) + QStringLiteral(" winners");
}

std::optional<qint64> DrawSession::winnerCount(const QString &grade, DrawNotices &notices)
{
    // A winner marked absent keeps the grade but no longer counts (the view prize leaves them out).
    const QString statement = m_mode == Mode::Names ? QStringLiteral("select count(*) from wz where prize=") + Quoted(grade)
                                                          + QStringLiteral(" and absent is null")
                                           : QStringLiteral("select count(*) from prize where class=") + Quoted(grade);
    // Failure boxes go to the caller's notices; a failed select or a value that is no integer
    // gives no count.
    const StatementOutcome outcome = RunSelect(statement, m_statements.others);
    addBoxes(notices, outcome);
    if (!outcome.succeeded())
        return std::nullopt;
    try {
        return FirstInteger(m_statements.others);
    } catch (const DatabaseError &) {
        // No count to show: the line is left out, as when the statement fails.
        return std::nullopt;
    }
}

std::optional<GradeTally> DrawSession::gradeTally(const QString &grade)
{
    // Two rows of one name are one grade; the smaller quantity is the one it can give.
    Statement quantity;
    // A local statement object, so this query leaves the session's statement objects as they are.
    quantity.setText(QStringLiteral("select min(quantity) from jxmc where name=") + Quoted(grade));
    try {
        quantity.open();
        // No row of that name, or a null minimum, means the grade has no quantity and so no tally.
        if (quantity.eof() || quantity.field(0).isNull())
            return std::nullopt;
    } catch (const DatabaseError &) {
        return std::nullopt;
    }
    DrawNotices notices;
    // The count's notices are dropped: a failed count just gives no tally.
    const std::optional<qint64> drawn = winnerCount(grade, notices);
    if (!drawn)
        return std::nullopt;
    // The quantity is read from the result still open, since winnerCount runs on another statement
    // object.
    return GradeTally{*drawn, quantity.field(0).toLongLong()};
}

int DrawSession::shownWinnerCount() const
{
    // Photo mode counts filled slots; names mode counts lines with an entry or with text, so lines
    // Ann, an empty one and a space, none with an entry, count 1.
    int count = 0;
    if (m_mode == Mode::Photos) {
        for (const std::optional<int> &id : m_shownPhotos)
            count += id ? 1 : 0;
        return count;
    }
    // A failure text on screen counts no winners.
    if (m_nameRollFailed)
        return 0;
    // A blank line that is no entry is not recorded.
    for (const ShownEntry &entry : m_shownEntries)
        count += entry.id || !IsBlank(entry.text) ? 1 : 0;
    return count;
}
