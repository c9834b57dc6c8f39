// The census agent (Dozuvezad, and its English build Censagent): one census of this workstation into
// an inventory file and an error log. Exit code 0 when the inventory file was written or kept,
// otherwise the code of agent/ExitCodes.h; a recorded workstation (VARNOLT_PROFILE) that cannot be
// loaded ends it earlier, with a message on standard error.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "agent/run/ExitCodes.h"
#include "agent/run/uPrincipale.h"
#include "platform/ParameterReader.h"
#include "platform/Platform.h"
#include "shared/Errors.h"

int main(int argc, char** argv) {
#ifndef _WIN32
    // On a terminal the agent answers its version; the Windows build's command line stays as it is.
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("%s %s\n", VARNOLT_AGENT_NAME, VARNOLT_VERSION);
        return 0;
    }
#endif
    std::unique_ptr<varnolt::platform::Platform> platform;
    try {
        platform = varnolt::platform::CreatePlatform();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", varnolt::agent::kApplicationTitle, e.what());
        return varnolt::agent::ExitCodeValue(varnolt::agent::AgentExitCode::ProfileUnreadable);
    }
    const std::vector<std::string> params = varnolt::platform::ProgramParameters(argc, argv);
    return varnolt::agent::RunCensusAgent(*platform, params);
}
