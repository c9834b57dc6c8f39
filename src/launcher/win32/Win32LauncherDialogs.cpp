/*
 * Shows the launcher's message boxes in UTF-16 through one helper that converts both text and
 * title and passes the box style. ShowBusy swaps the wait cursor in and later back.
 */
#include "launcher/win32/Win32LauncherDialogs.h"

#include "launcher/win32/WideText.h"

namespace varnolt::launcher::win32 {

int Win32LauncherDialogs::show(const std::string& text, UINT style) {
    return MessageBoxW(owner_, toWide(text).c_str(), toWide(title_).c_str(), style);
}

void Win32LauncherDialogs::ShowMessage(const std::string& text) { show(text, MB_OK); }

void Win32LauncherDialogs::ShowInformation(const std::string& text) { show(text, MB_OK | MB_ICONINFORMATION); }

bool Win32LauncherDialogs::ConfirmInformation(const std::string& text) {
    return show(text, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

void Win32LauncherDialogs::ShowBusy(bool busy) {
    // Keeps the cursor that was in place so that ShowBusy(false) can restore it, or the arrow if
    // there was none.
    if (busy) previousCursor_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    else SetCursor(previousCursor_ != nullptr ? previousCursor_ : LoadCursorW(nullptr, IDC_ARROW));
}

} // namespace varnolt::launcher::win32
