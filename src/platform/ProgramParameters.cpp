// This process's parameters, from the native backend's source of them.
#include "platform/ParameterReader.h"

#if defined(VARNOLT_NATIVE_WIN32)
#include "platform/win32/Win32Platform.h"
#endif

namespace varnolt::platform {

std::vector<std::string> ProgramParameters(int argc, char** argv) {
#if defined(VARNOLT_NATIVE_WIN32)
    (void)argc;
    (void)argv;
    return SplitParameters(win32::RawCommandLine());
#else
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
#endif
}

} // namespace varnolt::platform
