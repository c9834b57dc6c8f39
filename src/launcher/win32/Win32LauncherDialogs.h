/*
 * Implements LauncherDialogs with Windows message boxes owned by one window; every public method
 * goes through the private show helper.
 */
#pragma once
// The launcher's message boxes, captioned with the application's title.
#include <string>

#include <windows.h>

#include "launcher/LauncherSystem.h"

namespace varnolt::launcher::win32 {

class Win32LauncherDialogs : public LauncherDialogs {
public:
    Win32LauncherDialogs(HWND owner, std::string title) : owner_(owner), title_(std::move(title)) {}

    void ShowMessage(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool ConfirmInformation(const std::string& text) override;
    void ShowBusy(bool busy) override;

private:
    int show(const std::string& text, UINT style);

    // Owner of each box, which stays modal over this window until closed.
    HWND owner_;
    std::string title_;
    // Set by ShowBusy(true); while it is null, ShowBusy(false) falls back to the arrow cursor.
    HCURSOR previousCursor_ = nullptr;
};

} // namespace varnolt::launcher::win32
