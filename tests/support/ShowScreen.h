#pragma once

#include <QSize>

// The show screen the draw window is laid out for.
inline constexpr QSize ShowScreenSize(1920, 1080);

// Gives the offscreen platform one screen of the show screen's size. Call it before the
// application object is made: the platform reads it once, at start.
void UseShowScreen();
