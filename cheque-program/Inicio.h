// The program's start (the splash, the database folder and the connection, then the main window)
// and its end on a request from outside.
#pragma once

namespace cheques {

// A request from outside to end (a log-out's SIGTERM): the data closed, then End.
void EncerrarAPedido();

// The start procedure. Returns false when start-up failed (the failure was reported and the
// program must end without running its event loop).
bool Main();

// Compiles in the program's pictures and form designs (needed where the program code lives in
// a static library).
void initResources();

}  // namespace cheques
