#include "launcher/win32/MessagePump.h"

namespace varnolt::launcher::win32 {
namespace {

void dispatch(HWND window, MSG& message) {
    if (window != nullptr && IsDialogMessageW(window, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Handles what is queued; false once the quit message came (posted again).
bool handlePendingMessages(HWND window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        dispatch(window, message);
    }
    return true;
}

} // namespace

int runMessageLoop(HWND window) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(window, message);
    return static_cast<int>(message.wParam);
}

void waitHandlingMessages(HANDLE handle, HWND window) {
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1) return; // the handle is signalled, or the wait failed
        if (!handlePendingMessages(window)) return;
    }
}

} // namespace varnolt::launcher::win32
