#pragma once
// The launcher's window: the picture, the two installations with their explanations and buttons,
// and the Close button. Texts come from the language file; a button's installation runs to its end
// before either installation button reacts again.
#include <string>

#include <windows.h>

#include "launcher/InstallSteps.h"
#include "launcher/win32/MainInstallLayout.h"
#include "launcher/win32/Win32LauncherSystem.h"
#include "shared/Language.h"

namespace varnolt::launcher::win32 {

class TfMainInstall {
public:
    TfMainInstall(HINSTANCE instance, std::string launcherFolder, const TLauncherTexts& texts);
    ~TfMainInstall();
    TfMainInstall(const TfMainInstall&) = delete;
    TfMainInstall& operator=(const TfMainInstall&) = delete;

    // Creates the window, centred on the screen, and shows it.
    void Show(int showCommand);
    // Handles messages until the window is closed; the program's exit code.
    int Run();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleCommand(int id, int notification);
    LRESULT colourOf(HDC dc);
    void paint();

    void FormCreate();
    void FormDestroy();
    void bCloseClick();
    void bInterfaceClick();
    void bConfigServerClick();
    void memoInterfaceEnter();
    void FormClose();

    // Runs one installation with both installation buttons detached.
    void runInstallation(void (InstallSteps::*installation)());

    HINSTANCE instance_;
    std::string folder_;
    const TLauncherTexts& texts_;
    std::string applicationTitle_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HFONT groupFont_ = nullptr;
    HBRUSH background_ = nullptr;
    MainInstallControls controls_;
    bool installationRunning_ = false;
    bool closeRequested_ = false;

    Win32SystemFamily family_;
    Win32MachineRegistry registry_;
    Win32ProcessModules processes_;
    Win32EngineFiles files_;
    Win32DatabaseEngine engine_;
};

} // namespace varnolt::launcher::win32
