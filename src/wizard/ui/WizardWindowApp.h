#pragma once
// ServerWizard's window mode: the application object, the wizard window and the message loop.
#include <string>

namespace varnolt::wizard::ui {

// Whether a window can be shown: a display server is named (DISPLAY, WAYLAND_DISPLAY) or a Qt
// platform is chosen (QT_QPA_PLATFORM). Always true on Windows.
bool displayAvailable();

// Runs the wizard window until it closes; the program's exit code.
int runWizardWindow(int argc, char** argv, const std::string& programFolder);

} // namespace varnolt::wizard::ui
