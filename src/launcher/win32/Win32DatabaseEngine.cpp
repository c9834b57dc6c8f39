#include "launcher/win32/Win32LauncherSystem.h"

#include <windows.h>

#include "launcher/EngineChecks.h"

namespace varnolt::launcher::win32 {
namespace {

// The engine library's entry points: initialise with default settings (no environment record),
// and shut down. Both answer 0 on success.
using EngineInitialise = WORD(WINAPI*)(void* environment);
using EngineShutDown = WORD(WINAPI*)();
constexpr char kInitialiseEntry[] = "DbiInit";
constexpr char kShutDownEntry[] = "DbiExit";

} // namespace

bool Win32DatabaseEngine::InitialiseAndShutDown() {
    const HMODULE library = LoadLibraryA(std::string(kEngineLibraryName).c_str());
    if (library == nullptr) return false;
    const auto initialise = reinterpret_cast<EngineInitialise>(reinterpret_cast<void*>(GetProcAddress(library, kInitialiseEntry)));
    const auto shutDown = reinterpret_cast<EngineShutDown>(reinterpret_cast<void*>(GetProcAddress(library, kShutDownEntry)));
    bool ready = false;
    if (initialise != nullptr && shutDown != nullptr && initialise(nullptr) == 0) {
        shutDown();
        ready = true;
    }
    FreeLibrary(library);
    return ready;
}

} // namespace varnolt::launcher::win32
