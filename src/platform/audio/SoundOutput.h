#pragma once

// Whether sound can be played without holding the window. The sound system is first asked on a
// helper thread: a sound server that takes the connection but never answers would otherwise
// hold the window's thread forever in Qt Multimedia.
namespace SoundOutput {
// Starts asking, once per program; returns at once.
void startProbe();
// True once the sound system has answered with an output to play on. Waits a moment for the
// first answer, afterwards never: a server that has not answered by then counts as none until
// it does.
bool available();
}
