/*
 * Swaps in an opener that records each URL and reports success.
 */
#include "support/OpenRecorder.h"

#include "platform/Shell.h"

OpenRecorder::OpenRecorder()
{
    Shell::setOpener([this](const QUrl &url) {
        opened.append(url);
        return true;
    });
}

OpenRecorder::~OpenRecorder()
{
    Shell::setOpener({});
}
