// varnolt_registry_dump <key path> [value name ...]: prints a key of HKEY_LOCAL_MACHINE as the
// Windows backend reads it (see RegistryDump.h). A diagnostic tool, and the Windows side of the
// registry tests under Wine.
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

#include "platform/win32/Win32Registry.h"
#include "platform/win32/tools/RegistryDump.h"
#include "shared/Errors.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: varnolt_registry_dump <key path> [value name ...]\n", stderr);
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY); // the bytes as they are, "\n" included
    try {
        varnolt::platform::win32::Win32Registry registry;
        const std::vector<std::string> names(argv + 2, argv + argc);
        std::fputs(varnolt::platform::dumpRegistryKey(registry, argv[1], names).c_str(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
