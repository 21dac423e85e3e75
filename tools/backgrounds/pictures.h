#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// Every shipped background: its file, how it is painted, and the greeting it carries, if any.
struct Picture
{
    QString file;
    void (*paint)(QImage &);
    QString greeting;
    QColor greetingFill;
};

const QList<Picture> &Pictures();

// The finished picture; without the greeting when asked, so its text can be told apart.
QImage Render(const Picture &picture, bool withGreeting = true);
