// ServerWizard: the server configuration wizard. With arguments it works from the command line
// (see CommandLine.h); without, it opens the wizard window, or, where no display is available,
// says so and shows the command line.
#include "Commands.h"
#include "InstallationFolder.h"

#include "shared/Paths.h"
#include "wizard/ui/WizardWindowApp.h"

#include <climits>
#include <cstdio>
#include <unistd.h>

namespace {

std::string programFolder(const char* argv0) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    const std::string program = length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string(argv0);
    return varnolt::extractFilePath(program);
}

} // namespace

int main(int argc, char** argv) {
    using namespace varnolt::serverwizard;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ProgramContext context;
    context.programFolder = installationFolder(programFolder(argv[0]));
    context.drawProgressBar = ::isatty(STDERR_FILENO) != 0;
    if (!arguments.empty()) return runCommandLine(arguments, context);
    if (varnolt::wizard::ui::displayAvailable())
        return varnolt::wizard::ui::runWizardWindow(argc, argv, context.programFolder);
    std::fprintf(stderr, "ServerWizard: no display is available for the wizard window (DISPLAY is not set); "
                         "use the command-line mode:\n\n");
    context.out = stderr;
    runCommandLine({"--help"}, context);
    return kExitUsage;
}
