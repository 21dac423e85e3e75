#pragma once

#include <QList>
#include <QString>

// A message the draw has for the operator. The engine only says what to show and in what
// order; the window decides how each kind of box looks.
struct DrawNotice
{
    enum class Box {
        Plain,        // plain box with an OK button
        Warning,      // skinned warning box
        Information,  // skinned information box
        Error         // general error box: the failure ended the action where it happened
    };

    Box box;
    QString text;

    bool operator==(const DrawNotice &) const = default;
};

using DrawNotices = QList<DrawNotice>;

