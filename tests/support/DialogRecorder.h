#pragma once

#include "platform/Dialogs.h"

#include <QList>

#include <optional>

// Records every file, folder and font dialog the program shows and answers it as scripted, so
// no test waits on a modal dialog. When the scripted replies run out, dialogs are cancelled.
class DialogRecorder
{
public:
    DialogRecorder();
    ~DialogRecorder();

    void scriptReplies(QList<std::optional<Dialogs::Reply>> replies) { m_replies = std::move(replies); }
    // Shorthand: the next dialog confirms this path.
    void answerPath(const QString &path) { m_replies.append(Dialogs::Reply{path, {}, {}}); }
    // Shorthand: the next dialog chooses these columns of a table.
    void answerColumns(const EntryColumns &columns) { m_replies.append(Dialogs::Reply{{}, {}, columns}); }

    const QList<Dialogs::Request> &requests() const { return m_requests; }

private:
    QList<Dialogs::Request> m_requests;
    QList<std::optional<Dialogs::Reply>> m_replies;
};
