#pragma once

class QWidget;

namespace sortie::app {

// Gives a window about to be shown its buffer of the window's size now, and
// asks the system for large pages beneath it: the first paint writes every
// pixel of the buffer, and a full-screen one faults in 4 KiB pages two
// thousand times, 4-5 ms of that paint. Nothing where the window system
// keeps the buffer itself.
void PrepareWindowBuffer(QWidget* window);

}  // namespace sortie::app
