/*
 * Answers file questions about this machine through the ANSI file calls. Existence and age come
 * from a single GetFileAttributesExA lookup, which tells files from directories. Reading and
 * version lookup first require an existing file, so a missing path or a directory yields nullopt
 * rather than an error. A failure to open or read an existing file raises EFOpenError or
 * EReadError.
 */
#include "platform/win32/Win32MachineFiles.h"

#include "platform/win32/WindowsApi.h"

#include "platform/win32/FileVersionResource.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32Error.h"
#include "shared/Errors.h"
#include "shared/FileErrors.h"

namespace varnolt::platform::win32 {

namespace {

std::optional<WIN32_FILE_ATTRIBUTE_DATA> attributesOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // An empty path is refused before the call, and any failure of the call, such as a missing
    // path, gives nullopt.
    if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return data;
}

bool isDirectory(const WIN32_FILE_ATTRIBUTE_DATA& data) {
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Closes a file handle on every way out.
struct FileHandle {
    HANDLE handle;
    ~FileHandle() { CloseHandle(handle); }
};

} // namespace

bool Win32MachineFiles::FileExists(const std::string& path) {
    const auto data = attributesOf(path);
    return data && !isDirectory(*data);
}

bool Win32MachineFiles::DirectoryExists(const std::string& path) {
    const auto data = attributesOf(path);
    return data && isDirectory(*data);
}

std::optional<std::string> Win32MachineFiles::ReadWholeFile(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    // Other processes may keep reading and writing the file while it is being read.
    const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw EFOpenError(fileErrorMessage("open", path, windowsErrorReason(GetLastError())));
    const FileHandle closer{handle};
    std::string content;
    char chunk[65536];
    // Reads in 64 KiB chunks until ReadFile reports zero bytes, which marks the end of the file.
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(handle, chunk, sizeof chunk, &read, nullptr))
            throw EReadError(fileErrorMessage("read", path, windowsErrorReason(GetLastError())));
        if (read == 0) break;
        content.append(chunk, read);
    }
    return content;
}

std::optional<TDateTime> Win32MachineFiles::FileAge(const std::string& path) {
    const auto data = attributesOf(path);
    if (!data || isDirectory(*data)) return std::nullopt;
    // Uses the last write time, shifted from UTC to local time.
    return fileTimeToLocalDateTime(data->ftLastWriteTime);
}

std::optional<FileVersion> Win32MachineFiles::FileVersionOf(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    return readFileVersionResource(path);
}

} // namespace varnolt::platform::win32
