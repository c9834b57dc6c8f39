// HostFiles.h on POSIX systems.
#include "shared/host/HostFiles.h"

#include "shared/Errors.h"
#include "shared/FileErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnolt::host {
namespace {

std::string reason(int error) { return errnoReason(error); }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; returns 0 or the errno value of a failed close.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

EntryKind kindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return EntryKind::File;
    if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
    if (S_ISLNK(info.st_mode)) return EntryKind::Link;
    return EntryKind::Other;
}

EntryFacts factsOf(const struct stat& info) {
    const EntryKind kind = kindOf(info);
    return {kind, kind == EntryKind::File ? static_cast<std::uint64_t>(info.st_size) : 0,
            static_cast<std::int64_t>(info.st_mtime)};
}

// Locks the freshly created temporary file for as long as it is written, so that
// RemoveStaleTemporaries leaves it alone. False when a cleaner removed it between its creation and
// the lock (it is then no longer linked).
bool lockFresh(int fd) {
    struct stat info {};
    return ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

// A fresh temporary file for `target`, created exclusively and never through a link, and locked.
// Returns its descriptor and name; -1 with errno set when it cannot be created.
int createTemporary(const std::string& target, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = TemporaryNameFor(target);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return fd;
        if (fd >= 0 && lockFresh(fd)) return fd;
        if (fd >= 0) ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Writes all of `data`; a write that stops short (file too large, disk full) is an error. Returns 0
// or an errno value.
int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return ENOSPC;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Flushes and closes the finished temporary file. Returns 0 or an errno value.
int finish(Descriptor& file) {
    const int synced = ::fsync(file.get()) == 0 ? 0 : errno;
    const int closed = file.close();
    return synced != 0 ? synced : closed;
}

// Gives `written` the name `target` unless an entry holds that name already (then EEXIST).
// Returns 0 or an errno value.
int renameWithoutReplacing(const std::string& written, const std::string& target) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, written.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // A hard link fails the same way on a taken name.
    if (::link(written.c_str(), target.c_str()) == 0) {
        ::unlink(written.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return errno;
    if (EntryAt(target).Kind != EntryKind::Missing) return EEXIST;
    return ::rename(written.c_str(), target.c_str()) == 0 ? 0 : errno;
}

int takeName(const std::string& written, const std::string& target, CopyTarget mode) {
    if (mode == CopyTarget::KeepExisting) return renameWithoutReplacing(written, target);
    return ::rename(written.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// Moves up to `count` bytes; the kernel copies them when it can, a buffer does otherwise.
// Returns the bytes moved (0 at the end of the source) or -1 with errno set.
ssize_t copyChunk(int from, int to, std::size_t count, std::vector<char>& buffer, bool& kernelCopy) {
#ifdef __linux__
    if (kernelCopy) {
        const ssize_t moved = ::copy_file_range(from, nullptr, to, nullptr, count, 0);
        if (moved >= 0) return moved;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return -1;
        kernelCopy = false;
    }
#endif
    kernelCopy = false;
    buffer.resize(count);
    ssize_t got = 0;
    do got = ::read(from, buffer.data(), count);
    while (got < 0 && errno == EINTR);
    if (got <= 0) return got;
    const int error = writeAll(to, buffer.data(), static_cast<std::size_t>(got));
    if (error != 0) {
        errno = error;
        return -1;
    }
    return got;
}

// Writes the whole source into `to`, reporting each chunk. Returns 0 or an errno value.
int copyContents(int from, int to, std::uint64_t size, std::uint64_t chunkSize, const CopyProgress& progress) {
    std::vector<char> buffer;
    bool kernelCopy = true;
    std::uint64_t transferred = 0;
    for (;;) {
        const ssize_t moved = copyChunk(from, to, static_cast<std::size_t>(chunkSize), buffer, kernelCopy);
        if (moved < 0) return errno;
        if (moved == 0) return 0;
        transferred += static_cast<std::uint64_t>(moved);
        if (progress) progress(size, transferred);
    }
}

[[noreturn]] void failCopy(const std::string& source, const std::string& target, int error) {
    throw EOSError(source + " -> " + target + ": " + reason(error));
}

} // namespace

EntryFacts EntryAt(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::lstat(path.c_str(), &info) != 0) return {};
    return factsOf(info);
}

EntryFacts TargetAt(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return {};
    return factsOf(info);
}

namespace {

// Hands `visit` the folder's open descriptor and each name ("." and ".." left out).
template <typename Visit>
void WalkFolder(const std::string& folder, Visit visit) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const int folderFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") visit(folderFd, entry->d_name);
    }
    ::closedir(dir);
}

// The entries of a folder whose names the test keeps, each with the facts of what it names (links
// not followed); entries gone between the listing and their status are left out.
template <typename NameTest>
std::vector<FolderEntry> EntriesWhere(const std::string& folder, NameTest keeps) {
    std::vector<FolderEntry> entries;
    WalkFolder(folder, [&](int folderFd, const char* name) {
        struct stat info {};
        if (!keeps(std::string_view(name)) || ::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
        FolderEntry listed;
        static_cast<EntryFacts&>(listed) = factsOf(info);
        listed.Name = name;
        entries.push_back(std::move(listed));
    });
    return entries;
}

} // namespace

void ForEachNameIn(const std::string& folder, const std::function<void(std::string_view)>& visit) {
    WalkFolder(folder, [&](int, const char* name) { visit(name); });
}

std::vector<FolderEntry> ListFolder(const std::string& folder) {
    return EntriesWhere(folder, [](std::string_view) { return true; });
}

std::vector<FolderEntry> TemporariesIn(const std::string& folder, const std::vector<std::string>& targetNames) {
    return EntriesWhere(folder, [&](std::string_view name) {
        return std::any_of(targetNames.begin(), targetNames.end(),
                           [&](const std::string& target) { return IsTemporaryNameOf(name, target); });
    });
}

void WriteWholeFile(const std::string& path, std::string_view content) {
    if (path.empty()) throw EFCreateError("Cannot create file \"\". " + reason(ENOENT));
    if (EntryAt(path).Kind == EntryKind::Folder) throw EFCreateError("Cannot create file \"" + path + "\". " + reason(EISDIR));
    std::string temporary;
    Descriptor file(createTemporary(path, 0666, temporary));
    if (file.get() < 0) throw EFCreateError("Cannot create file \"" + path + "\". " + reason(errno));
    int error = writeAll(file.get(), content.data(), content.size());
    const int finished = finish(file);
    if (error == 0) error = finished;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw EWriteError("Cannot write file \"" + path + "\". " + reason(error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        throw EWriteError("Cannot replace file \"" + path + "\". " + reason(error));
    }
}

void CopyWholeFile(const std::string& source, const std::string& target, CopyTarget mode,
                   const CopyProgress& progress, std::uint64_t chunkSize) {
    if (chunkSize == 0) chunkSize = 1 << 20;
    Descriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (from.get() < 0) failCopy(source, target, errno);
    struct stat info {};
    if (::fstat(from.get(), &info) != 0) failCopy(source, target, errno);
    if (!S_ISREG(info.st_mode)) failCopy(source, target, EISDIR);
    if (mode == CopyTarget::KeepExisting && EntryAt(target).Kind != EntryKind::Missing) failCopy(source, target, EEXIST);

    std::string temporary;
    Descriptor to(createTemporary(target, 0600, temporary));
    if (to.get() < 0) failCopy(source, target, errno);
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (progress) progress(size, 0);
    int error = copyContents(from.get(), to.get(), size, chunkSize, progress);
    if (error == 0 && ::fchmod(to.get(), info.st_mode & 07777) != 0) error = errno;
    const int finished = finish(to);
    if (error == 0) error = finished;
    if (error == 0) error = takeName(temporary, target, mode);
    if (error != 0) {
        ::unlink(temporary.c_str());
        failCopy(source, target, error);
    }
}

bool CreateFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (::mkdir(folder.c_str(), 0777) == 0) return true;
    struct stat info {};
    return errno == EEXIST && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    throw EOSError(path + ": " + reason(errno));
}

void ClearReadOnly(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) != 0) return;
    if (::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) != 0) throw EOSError(path + ": " + reason(errno));
}

bool RemoveUnlessHeldOpen(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return false;
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool IsHeldOpen(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return errno != ENOENT;
    return ::flock(file.get(), LOCK_EX | LOCK_NB) != 0;
}

} // namespace varnolt::host
