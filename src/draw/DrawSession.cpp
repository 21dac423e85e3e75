#include "draw/DrawSession.h"

#include "common/TMyStringList.h"
#include "common/Uglobal.h"
#include "data/DatabaseError.h"
#include "data/Statement.h"
#include "data/StatementOutcome.h"

#include <QStringList>

#include <exception>

namespace {

// Blank means nothing is left once the characters of code 32 and below are cut off both ends.
bool IsBlank(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 32)
            return false;
    return true;
}

void addBoxes(DrawNotices &notices, const StatementOutcome &outcome)
{
    for (const QString &text : outcome.boxes)
        notices.append({DrawNotice::Box::Plain, text});
}

QString messageOf(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

}

DrawSession::DrawSession(Statement &counts, Statement &names, Statement &others, QObject *parent)
    : QObject(parent), m_counts(counts), m_names(names), m_others(others)
{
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
    outcome.taken = m_step;
    switch (m_step) {
    case Step::Start:
        outcome.preparation = prepare();
        if (outcome.preparation.aborted || !m_candidatesFound)
            break;
        outcome.rollStarts = true;
        m_step = Step::Draw;
        break;
    case Step::Draw:
        closeDraw();
        outcome.recordsWinners = true;
        m_step = Step::ClearScreen;
        break;
    case Step::ClearScreen:
        outcome.preparation = prepare();
        if (!outcome.preparation.aborted)
            m_step = Step::Start;
        break;
    }
    return outcome;
}

DrawSession::Preparation DrawSession::prepare()
{
    Preparation preparation;
    m_candidatesFound = true;
    const bool nameMode = IsNameMode();
    const QString statement = nameMode ? QStringLiteral("select count(*) from wz where prize is null")
                                       : QStringLiteral("select count(*) from photo where class is null");
    const StatementOutcome outcome = RunSelect(statement, m_counts);
    addBoxes(preparation.notices, outcome);
    if (!outcome.succeeded()) {
        preparation.notices.append(nameMode ? DrawNotice{DrawNotice::Box::Warning, QStringLiteral("System error!")}
                                            : DrawNotice{DrawNotice::Box::Plain, QStringLiteral("System error！")});
        m_candidatesFound = false;
        preparation.countFailed = true;
        return preparation;
    }
    int count = 0;
    try {
        count = FirstInteger(m_counts);
    } catch (const DatabaseError &error) {
        preparation.notices.append({DrawNotice::Box::Error, error.message()});
        preparation.aborted = true;
        return preparation;
    }
    if (count == 0) {
        preparation.notices.append(
            nameMode ? DrawNotice{DrawNotice::Box::Warning, QStringLiteral("Did not find a list of persons not winning!")}
                     : DrawNotice{DrawNotice::Box::Plain, QStringLiteral("Draw picture not found!Can not lucky draw!")});
        m_candidatesFound = false;
    }
    if (!nameMode)
        clearPhotosFrom(1);
    m_shownNames.clear();
    m_nameRollFailed = false;
    if (m_drawOpen)
        return preparation;
    m_drawOpen = true;
    preparation.armed = true;
    return preparation;
}

void DrawSession::closeDraw()
{
    m_drawOpen = false;
}

QString DrawSession::rollNames(int count)
{
    const int queryNumber = (count >= 1 && count <= 9) ? count : 10;
    try {
        m_names.close();
        m_names.setText(QStringLiteral("select wz from wz%1").arg(queryNumber));
        m_names.open();
        QString shown;
        while (!m_names.eof()) {
            shown += m_names.field(0).toString();
            m_names.next();
            if (!m_names.eof() && !shown.isEmpty())
                shown += QLatin1Char('\r');
        }
        m_shownNames = shown;
        m_nameRollFailed = false;
    } catch (const std::exception &error) {
        m_shownNames = messageOf(error);
        m_nameRollFailed = true;
    }
    Q_EMIT rolled();
    return m_shownNames;
}

void DrawSession::showPhotos(const QList<int> &ids)
{
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (slot <= ids.size())
            m_shownPhotos[slot - 1] = ids[slot - 1];
        else
            m_shownPhotos[slot - 1].reset();
    }
    Q_EMIT rolled();
}

void DrawSession::clearPhotosFrom(int slot)
{
    for (int index = qMax(1, slot); index <= SlotCount; ++index)
        m_shownPhotos[index - 1].reset();
}

DrawNotices DrawSession::recordPhotoWinners(const QString &grade)
{
    QStringList ids;
    for (const std::optional<int> &id : m_shownPhotos)
        if (id)
            ids.append(QString::number(*id));
    if (ids.isEmpty())
        return {};
    const QString statement = QStringLiteral("update photo set class=") + Quoted(grade) + QStringLiteral(" where id=")
                              + ids.join(QStringLiteral(" or id="));
    try {
        m_counts.close();
        m_counts.setText(statement);
        m_counts.execute();
    } catch (const std::exception &) {
        return {{DrawNotice::Box::Plain, QStringLiteral("failed to write winning information, Redo lucky draw please!")}};
    }
    Q_EMIT winnersRecorded();
    return {};
}

DrawNotices DrawSession::recordNameWinners(const QString &grade)
{
    // A failure text on screen is no candidate: it must never become an entry.
    if (m_nameRollFailed)
        return {};
    DrawNotices notices;
    TMyStringList lines(QLatin1Char('\r'));
    SplitText(lines, m_shownNames);
    for (const QString &line : lines.lines()) {
        addBoxes(notices, RunSelect(QStringLiteral("select count(*) from wz where wz=") + Quoted(line), m_names));
        int count = 0;
        try {
            count = FirstInteger(m_names);
        } catch (const DatabaseError &error) {
            notices.append({DrawNotice::Box::Error, error.message()});
            return notices;
        }
        if (count == 0 && !IsBlank(line))
            addBoxes(notices, RunStatement(QStringLiteral("insert into wz(wz,prize) values(") + Quoted(line)
                                               + QLatin1Char(',') + Quoted(grade) + QLatin1Char(')'),
                                           m_names));
        else
            addBoxes(notices, RunStatement(QStringLiteral("update wz set prize=") + Quoted(grade)
                                               + QStringLiteral(" where wz=") + Quoted(line),
                                           m_names));
    }
    Q_EMIT winnersRecorded();
    return notices;
}

DrawNotices DrawSession::reinitialise()
{
    try {
        if (IsNameMode()) {
            m_counts.close();
            m_counts.setText(QStringLiteral("update wz set prize=null where prize is not null"));
            m_counts.execute();
            m_counts.close();
            m_counts.setText(QStringLiteral("select wz from zb1"));
            m_counts.open();
            for (; !m_counts.eof(); m_counts.next()) {
                m_others.close();
                m_others.setText(QStringLiteral("delete from wz where wz=") + Quoted(m_counts.field(0).toString()));
                m_others.execute();
            }
        } else {
            m_counts.close();
            m_counts.setText(QStringLiteral("update photo set class=null"));
            m_counts.execute();
        }
    } catch (const std::exception &error) {
        return {{DrawNotice::Box::Error, messageOf(error)}};
    }
    return {{DrawNotice::Box::Information, QStringLiteral("Initialized!")}};
}

QString DrawSession::winnerCountText(const QString &grade, DrawNotices &notices)
{
    const QString statement = IsNameMode() ? QStringLiteral("select count(*) from wz where prize=") + Quoted(grade)
                                           : QStringLiteral("select count(*) from prize where class=") + Quoted(grade);
    const StatementOutcome outcome = RunSelect(statement, m_others);
    addBoxes(notices, outcome);
    if (!outcome.succeeded())
        return QString();
    try {
        return grade + QStringLiteral("There are ") + QString::number(FirstInteger(m_others))
               + QStringLiteral(" winners");
    } catch (const DatabaseError &) {
        // No count to show: the line is left out, as when the statement fails.
        return QString();
    }
}
