/*
 * Puts a handler on Dialogs for as long as the recorder lives: each request is recorded, and the
 * oldest scripted reply is handed out and used up.
 */
#include "support/DialogRecorder.h"

DialogRecorder::DialogRecorder()
{
    Dialogs::setHandler([this](const Dialogs::Request &request) -> std::optional<Dialogs::Reply> {
        m_requests.append(request);
        return m_replies.isEmpty() ? std::nullopt : m_replies.takeFirst();
    });
}

DialogRecorder::~DialogRecorder()
{
    // Removes the handler, so later dialogs are no longer recorded or answered.
    Dialogs::setHandler({});
}
