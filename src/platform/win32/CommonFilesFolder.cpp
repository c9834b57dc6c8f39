/*
 * Finds the Common Files folder through the shell folder query. When that fails or returns an
 * empty path, systems outside the NT family fall back to the CommonFilesDir string under the
 * machine's CurrentVersion key. Otherwise it raises an OS error carrying the shell call's result
 * code.
 */
#include "platform/win32/WindowsApi.h"
#include <shlobj.h>

#include "platform/win32/SystemQueries.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Registry.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

std::string readCommonFilesFolder(Registry& registry, bool ntFamily) {
    char path[MAX_PATH + 1] = {};
    const HRESULT result = SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES_COMMON, nullptr, SHGFP_TYPE_CURRENT, path);
    if (SUCCEEDED(result) && path[0] != '\0') return path;
    if (!ntFamily) {
        const std::string folder =
            readMachineString(registry, "Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir");
        if (!folder.empty()) return folder;
    }
    raiseOSError("SHGetFolderPathA", static_cast<unsigned long>(HRESULT_CODE(result)));
}

} // namespace varnolt::platform::win32
