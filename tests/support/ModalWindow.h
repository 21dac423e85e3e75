#pragma once

#include <functional>

class QWidget;

// Runs work on the modal window that the next exec() shows, and closes that window should the
// work have left it open, so a failing check never leaves the test waiting on it.
void onModal(const std::function<void(QWidget *)> &work);
