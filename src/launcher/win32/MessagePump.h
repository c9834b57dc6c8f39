#pragma once
// The launcher's message handling: the main loop, and the pending messages handled while a setup
// runs, so that the window goes on painting and answering.
#include <windows.h>

namespace varnolt::launcher::win32 {

// Runs until the quit message; `window` gets keyboard navigation between its controls.
int runMessageLoop(HWND window);

// Waits until `handle` is signalled, handling the thread's messages meanwhile. A quit message ends
// the wait early (it is posted again for the main loop).
void waitHandlingMessages(HANDLE handle, HWND window);

} // namespace varnolt::launcher::win32
