#pragma once

#include <QList>
#include <QUrl>

// Records what the desktop would be asked to open. Installed for its lifetime.
class OpenRecorder
{
public:
    OpenRecorder();
    ~OpenRecorder();

    QList<QUrl> opened;
};
