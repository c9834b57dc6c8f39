#include "wizard/FileCopy.h"

#include "shared/Errors.h"
#include "shared/Paths.h"
#include "wizard/RepositoryFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace varnolt::wizard {
namespace {

[[noreturn]] void failCopy(const std::string& source, const std::string& target, int error) {
    throw EOSError(displayPath(source) + " -> " + displayPath(target) + ": " + std::strerror(error));
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() { if (fd_ >= 0) ::close(fd_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    int release() { const int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};

// Moves up to `count` bytes; the kernel copies them when it can, a buffer does otherwise.
// Returns the bytes moved (0 at the end of the source) or -1 with errno set.
ssize_t copyChunk(int from, int to, std::size_t count, std::vector<char>& buffer, bool& kernelCopy) {
    if (kernelCopy) {
        const ssize_t moved = ::copy_file_range(from, nullptr, to, nullptr, count, 0);
        if (moved >= 0) return moved;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return -1;
        kernelCopy = false;
    }
    buffer.resize(count);
    const ssize_t got = ::read(from, buffer.data(), count);
    if (got <= 0) return got;
    for (ssize_t written = 0; written < got;) {
        const ssize_t n = ::write(to, buffer.data() + written, static_cast<std::size_t>(got - written));
        if (n < 0) return -1;
        written += n;
    }
    return got;
}

// Writes the whole source into `to`, reporting each chunk. Returns 0 or an errno value.
int copyContents(int from, int to, std::uint64_t size, std::uint64_t chunkSize, const CopyObserver& observer) {
    std::vector<char> buffer;
    bool kernelCopy = true;
    std::uint64_t transferred = 0;
    for (;;) {
        const ssize_t moved = copyChunk(from, to, static_cast<std::size_t>(chunkSize), buffer, kernelCopy);
        if (moved < 0) return errno;
        if (moved == 0) return 0;
        transferred += static_cast<std::uint64_t>(moved);
        if (observer) observer({CopyNotification::Kind::ChunkFinished, size, transferred});
    }
}

std::string temporaryTargetFor(const std::string& target) {
    return extractFilePath(target) + ".~" + extractFileName(target) + ".copying";
}

bool nameTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Gives the finished file `written` the name `target` unless a file holds that name already (then
// EEXIST). Returns 0 or an errno value.
int renameWithoutReplacing(const std::string& written, const std::string& target) {
    if (::renameat2(AT_FDCWD, written.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without that rename: a hard link fails the same way on a taken name.
    if (::link(written.c_str(), target.c_str()) == 0) {
        ::unlink(written.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return errno;
    // Nor hard links: the name is checked, then taken.
    if (nameTaken(target)) return EEXIST;
    return ::rename(written.c_str(), target.c_str()) == 0 ? 0 : errno;
}

} // namespace

void copyFileWithProgress(const std::string& source, const std::string& target, CopyMode mode,
                          const CopyObserver& observer, std::uint64_t chunkSize) {
    if (chunkSize == 0) chunkSize = 1 << 20;
    FileHandle from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (from.get() < 0) failCopy(source, target, errno);
    struct stat info {};
    if (::fstat(from.get(), &info) != 0) failCopy(source, target, errno);
    if (!S_ISREG(info.st_mode)) failCopy(source, target, EISDIR);

    // Both modes write beside the target and give the file its name once it is whole, so that an
    // interrupted copy never leaves a half file under the target's name (a half table in NetDB would
    // pass for the repository's own and never be copied again).
    const bool overwrite = mode == CopyMode::Overwrite;
    if (!overwrite && nameTaken(target)) failCopy(source, target, EEXIST);
    const std::string written = temporaryTargetFor(target);
    ::unlink(written.c_str());  // the leftover of a copy cut off earlier, which may be read-only
    FileHandle to(::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (to.get() < 0) failCopy(source, target, errno);

    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (observer) observer({CopyNotification::Kind::StreamStarted, size, 0});
    int error = copyContents(from.get(), to.get(), size, chunkSize, observer);
    if (error == 0 && ::fchmod(to.get(), info.st_mode & 07777) != 0) error = errno;
    if (::close(to.release()) != 0 && error == 0) error = errno;
    if (error == 0)
        error = overwrite ? (::rename(written.c_str(), target.c_str()) == 0 ? 0 : errno)
                          : renameWithoutReplacing(written, target);
    if (error != 0) {
        ::unlink(written.c_str());
        failCopy(source, target, error);
    }
}

} // namespace varnolt::wizard
