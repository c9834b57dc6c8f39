// The install launcher: the first program of the installation medium. It checks the administrator's
// rights, then offers the installation of the graphical client and of the server part, whose setups
// it starts from the "Bin" folder beside it.
#include <string>

#include <windows.h>

#include "launcher/LauncherStart.h"
#include "launcher/win32/TfMainInstall.h"
#include "launcher/win32/WideText.h"
#include "launcher/win32/Win32LauncherSystem.h"
#include "shared/Errors.h"
#include "shared/Language.h"
#include "shared/Paths.h"

namespace {

using namespace varnolt::launcher;

std::string launcherFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return varnolt::extractFilePath(std::string(path, length));
}

void showStartMessage(const std::string& text) {
    MessageBoxW(nullptr, win32::toWide(text).c_str(), win32::toWide(kInitialApplicationTitle).c_str(), MB_OK);
}

int runLauncher(HINSTANCE instance, int showCommand) {
    const std::string folder = launcherFolder();
    const varnolt::TLauncherTexts texts(folder);
    win32::Win32SystemFamily family;
    win32::Win32AccessRights rights;
    if (!MayInstall(family, rights)) {
        showStartMessage(texts.text("NoRights"));
        return 1;
    }
    win32::TfMainInstall form(instance, folder, texts);
    form.Show(showCommand);
    return form.Run();
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    try {
        return runLauncher(instance, showCommand);
    } catch (const varnolt::Exception& e) {
        // A language choice that is no number, for example.
        showStartMessage(e.message());
        return 2;
    }
}
