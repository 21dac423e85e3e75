/*
 * The constructor installs a handler that logs every request, answers OK-only boxes with Ok, and
 * takes scripted answers in order for the rest. The destructor uninstalls the handler.
 */
#include "support/MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    MessageBoxes::setHandler([this](const MessageBoxes::Request &request) {
        m_requests.append(request);
        // OK-only boxes never consume a scripted answer.
        if (request.buttons == MessageBoxes::Buttons::Ok)
            return MessageBoxes::Answer::Ok;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return request.buttons == MessageBoxes::Buttons::OkCancel ? MessageBoxes::Answer::Cancel
                                                                  : MessageBoxes::Answer::No;
    });
}

MessageRecorder::~MessageRecorder()
{
    MessageBoxes::setHandler({});
}

QStringList MessageRecorder::texts() const
{
    QStringList all;
    for (const MessageBoxes::Request &request : m_requests)
        all.append(request.text);
    return all;
}
