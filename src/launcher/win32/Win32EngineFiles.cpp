/*
 * Answers the engine-file checks from the file system: whether a path names a regular file, the
 * system folder, and a file's version resource through the platform helper.
 */
#include "launcher/win32/Win32LauncherSystem.h"

#include <windows.h>

#include "platform/win32/FileVersionResource.h"

namespace varnolt::launcher::win32 {

bool Win32EngineFiles::FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string Win32EngineFiles::SystemDirectory() {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // Gives empty text when the call fails (0) or the folder does not fit in MAX_PATH.
    return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

std::optional<platform::FileVersion> Win32EngineFiles::FileVersionOf(const std::string& path) {
    return platform::win32::readFileVersionResource(path);
}

} // namespace varnolt::launcher::win32
