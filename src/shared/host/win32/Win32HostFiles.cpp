// HostFiles.h on Windows. Every file this layer creates is opened with CREATE_NEW and
// FILE_FLAG_OPEN_REPARSE_POINT: a name already taken (a planted link or junction included) is never
// opened through.
#include "shared/host/HostFiles.h"

#include "shared/Errors.h"
#include "shared/FileErrors.h"

#include <system_error>
#include <vector>
#include <windows.h>

namespace varnolt::host {
namespace {

std::string reason(DWORD error) { return windowsErrorReason(error); }

// This owns one Win32 handle; INVALID_HANDLE_VALUE marks it empty. Copying is deleted so that the
// handle is closed only once.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { if (valid()) CloseHandle(handle_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now; returns 0 or the error of a failed close.
    DWORD close() {
        const HANDLE handle = handle_;
        // The handle is marked empty before CloseHandle, so the destructor never closes it a
        // second time, even when this close fails.
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) ? 0 : GetLastError();
    }

private:
    HANDLE handle_;
};

EntryKind kindOf(DWORD attributes) {
    if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::Missing;
    // The reparse bit is tested before the directory bit, so a junction or a linked folder is
    // reported as Link, not Folder.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::Other;
    return EntryKind::File;
}

std::int64_t unixSeconds(const FILETIME& time) {
    const std::uint64_t ticks = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // FILETIME counts 100-nanosecond ticks, so dividing by ten million gives whole seconds,
    // rounded down. The subtraction then moves the origin to the Unix epoch.
    return static_cast<std::int64_t>(ticks / 10000000ull) - 11644473600ll;
}

EntryFacts factsOf(DWORD attributes, DWORD sizeHigh, DWORD sizeLow, const FILETIME& written) {
    const EntryKind kind = kindOf(attributes);
    const std::uint64_t size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
    // Only files carry a size; folders, links and devices report 0.
    return {kind, kind == EntryKind::File ? size : 0, unixSeconds(written)};
}

// A fresh temporary file for `target`, created exclusively and never through a reparse point.
HANDLE createTemporary(const std::string& target, std::string& name) {
    // Only a name collision leads to another attempt with a fresh name. Any other failure returns
    // at once, leaving GetLastError for the caller to read. After 8 collisions that error is
    // ERROR_FILE_EXISTS.
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = TemporaryNameFor(target);
        // Share mode 0 keeps the file unopenable by others while it is written.
        // RemoveUnlessHeldOpen and IsHeldOpen rely on this.
        const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Writes all of `data`; a write that stops short is an error. Returns 0 or the error.
DWORD writeAll(HANDLE file, const char* data, std::size_t size) {
    while (size > 0) {
        // Each write is capped at 1 GiB so its size fits a DWORD. For example, 3 GiB of data is
        // written in three calls.
        const DWORD part = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, part, &written, nullptr)) return GetLastError();
        // A successful write of zero bytes would loop forever, so it is reported as a full disk.
        if (written == 0) return ERROR_DISK_FULL;
        data += written;
        size -= written;
    }
    return 0;
}

DWORD finish(Handle& file) {
    // The data is flushed before the name is taken. A flush error is reported in preference to a
    // close error, but the close happens either way.
    const DWORD flushed = FlushFileBuffers(file.get()) ? 0 : GetLastError();
    const DWORD closed = file.close();
    return flushed != 0 ? flushed : closed;
}

DWORD takeName(const std::string& written, const std::string& target, CopyTarget mode) {
    // KeepExisting leaves out REPLACE_EXISTING, so the move fails when the target name is taken.
    // WRITE_THROUGH makes the move return only once it is on disk.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (mode == CopyTarget::Replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExA(written.c_str(), target.c_str(), flags) ? 0 : GetLastError();
}

DWORD copyContents(HANDLE from, HANDLE to, std::uint64_t size, std::uint64_t chunkSize, const CopyProgress& progress) {
    // The buffer is capped at 1 GiB so that its size fits ReadFile's DWORD count.
    std::vector<char> buffer(static_cast<std::size_t>(chunkSize > (1u << 30) ? (1u << 30) : chunkSize));
    std::uint64_t transferred = 0;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return GetLastError();
        // A successful read of zero bytes is the end of the source.
        if (got == 0) return 0;
        if (const DWORD error = writeAll(to, buffer.data(), got)) return error;
        transferred += got;
        if (progress) progress(size, transferred);
    }
}

[[noreturn]] void failCopy(const std::string& source, const std::string& target, DWORD error) {
    throw EOSError(source + " -> " + target + ": " + reason(error));
}

} // namespace

EntryFacts EntryAt(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // These attributes describe the entry itself, so a link is reported as Link rather than as
    // what it points to. An empty path or a failure yields default facts.
    if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return {};
    return factsOf(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
}

EntryFacts TargetAt(const std::string& path) {
    if (path.empty()) return {};
    // Without FILE_FLAG_OPEN_REPARSE_POINT the open follows links. BACKUP_SEMANTICS lets folders
    // be opened, and full sharing avoids blocking anyone else.
    Handle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &info)) return {};
    // The reparse bit is cleared because these facts describe the link's target; kindOf would
    // otherwise call it Link.
    return factsOf(info.dwFileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT), info.nFileSizeHigh,
                   info.nFileSizeLow, info.ftLastWriteTime);
}

std::vector<FolderEntry> ListFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    std::string pattern = folder.empty() ? std::string(".\\") : folder;
    // A trailing separator is added before "*" is appended. An empty folder searches ".\\".
    if (pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((pattern + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return entries;
    do {
        const std::string_view name = found.cFileName;
        if (name == "." || name == "..") continue;
        FolderEntry listed;
        static_cast<EntryFacts&>(listed) =
            factsOf(found.dwFileAttributes, found.nFileSizeHigh, found.nFileSizeLow, found.ftLastWriteTime);
        listed.Name = name;
        entries.push_back(std::move(listed));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return entries;
}

void ForEachNameIn(const std::string& folder, const std::function<void(std::string_view)>& visit) {
    for (const FolderEntry& entry : ListFolder(folder)) visit(entry.Name);
}

// A search by pattern per target: the file system matches the names itself.
std::vector<FolderEntry> TemporariesIn(const std::string& folder, const std::vector<std::string>& targetNames) {
    std::vector<FolderEntry> entries;
    std::string prefix = folder.empty() ? std::string(".\\") : folder;
    if (prefix.back() != '\\' && prefix.back() != '/') prefix += '\\';
    for (const std::string& target : targetNames) {
        WIN32_FIND_DATAA found{};
        // The wildcard "target.*" can also match names such as "a.txt.old", so IsTemporaryNameOf
        // below checks the exact shape.
        const HANDLE search = FindFirstFileA((prefix + target + ".*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            if (!IsTemporaryNameOf(found.cFileName, target)) continue;
            FolderEntry listed;
            static_cast<EntryFacts&>(listed) =
                factsOf(found.dwFileAttributes, found.nFileSizeHigh, found.nFileSizeLow, found.ftLastWriteTime);
            listed.Name = found.cFileName;
            entries.push_back(std::move(listed));
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return entries;
}

void WriteWholeFile(const std::string& path, std::string_view content) {
    if (path.empty()) throw EFCreateError("Cannot create file \"\". " + reason(ERROR_PATH_NOT_FOUND));
    if (EntryAt(path).Kind == EntryKind::Folder)
        throw EFCreateError("Cannot create file \"" + path + "\". " + reason(ERROR_ACCESS_DENIED));
    std::string temporary;
    Handle file(createTemporary(path, temporary));
    // GetLastError still holds the error left by createTemporary.
    if (!file.valid()) throw EFCreateError("Cannot create file \"" + path + "\". " + reason(GetLastError()));
    DWORD error = writeAll(file.get(), content.data(), content.size());
    // The temporary is always closed. A write error takes precedence over a flush or close error.
    const DWORD finished = finish(file);
    if (error == 0) error = finished;
    if (error != 0) {
        DeleteFileA(temporary.c_str());
        throw EWriteError("Cannot write file \"" + path + "\". " + reason(error));
    }
    // The new content takes the name only after it is flushed and closed, so a failed write leaves
    // any existing file as it was.
    if (const DWORD renameError = takeName(temporary, path, CopyTarget::Replace)) {
        DeleteFileA(temporary.c_str());
        throw EWriteError("Cannot replace file \"" + path + "\". " + reason(renameError));
    }
}

void CopyWholeFile(const std::string& source, const std::string& target, CopyTarget mode,
                   const CopyProgress& progress, std::uint64_t chunkSize) {
    // A chunkSize of 0 means 1 MiB.
    if (chunkSize == 0) chunkSize = 1 << 20;
    // While the copy runs, others may still read the source, but an open for writing is refused.
    Handle from(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!from.valid()) failCopy(source, target, GetLastError());
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(from.get(), &size)) failCopy(source, target, GetLastError());
    // This check avoids copying at all when the target exists. takeName still refuses a name taken
    // during the copy.
    if (mode == CopyTarget::KeepExisting && EntryAt(target).Kind != EntryKind::Missing) failCopy(source, target, ERROR_FILE_EXISTS);

    std::string temporary;
    Handle to(createTemporary(target, temporary));
    if (!to.valid()) failCopy(source, target, GetLastError());
    const auto total = static_cast<std::uint64_t>(size.QuadPart);
    if (progress) progress(total, 0);
    DWORD error = copyContents(from.get(), to.get(), total, chunkSize, progress);
    const DWORD finished = finish(to);
    if (error == 0) error = finished;
    const DWORD attributes = GetFileAttributesA(source.c_str());
    // A read-only source gives a read-only copy. It is set after the handle is closed and replaces
    // the temporary's other attributes.
    if (error == 0 && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_READONLY))
        error = GetLastError();
    if (error == 0) error = takeName(temporary, target, mode);
    if (error != 0) {
        // DeleteFileA fails on a read-only file, so that attribute is cleared first.
        SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(temporary.c_str());
        failCopy(source, target, error);
    }
}

bool CreateFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    if (CreateDirectoryA(folder.c_str(), nullptr)) return true;
    // A folder that already exists, or a link to one, counts as success; TargetAt follows links.
    return TargetAt(folder).Kind == EntryKind::Folder;
}

void RemoveFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    const bool linkedFolder = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    // A linked folder is a directory entry, so it needs RemoveDirectoryA; this removes the link
    // and leaves its target alone.
    const BOOL removed = linkedFolder ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str());
    const DWORD error = removed ? 0 : GetLastError();
    // An entry that vanished after the attribute check is not an error.
    if (error != 0 && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        throw EOSError(path + ": " + reason(error));
}

void ClearReadOnly(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Nothing is done when the entry is missing or already writable.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return;
    if (!SetFileAttributesA(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)))
        throw EOSError(path + ": " + reason(GetLastError()));
}

bool RemoveUnlessHeldOpen(const std::string& path) {
    // A file being written is open without sharing: deleting it fails.
    return EntryAt(path).Kind == EntryKind::File && DeleteFileA(path.c_str());
}

bool IsHeldOpen(const std::string& path) {
    Handle file(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (file.valid()) return false;
    const DWORD error = GetLastError();
    // An exclusive open fails while anyone else holds the file. A file that is missing, or whose
    // path is missing, is not held, while any other failure, such as a sharing violation, counts
    // as held.
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

} // namespace varnolt::host
