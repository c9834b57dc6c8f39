/*
 * Gives read-only access to files below one root folder: hostPath prefixes each system path with
 * the root, and every reader reports failure with an empty or absent result. MappedFile owns an
 * mmap of a regular file and unmaps it when destroyed or replaced. read grows its buffer as it
 * goes, because files of /proc and /sys report sizes that do not match their content. firstLine,
 * list, linkTarget and resolve build on the same path mapping.
 */
#include "platform/linux/SystemFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace varnolt::platform::linuxbackend {

namespace {

std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string trimBlanks(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return std::string(text.substr(begin, end - begin));
}

} // namespace

MappedFile::MappedFile(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened leaves the object empty.
    if (fd < 0) return;
    struct stat info {};
    // mmap cannot map zero bytes, so empty and non-regular files stay unmapped.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* data = ::mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            data_ = data;
            size_ = std::size_t(info.st_size);
        }
    }
    ::close(fd);
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
}

MappedFile::MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_) {
    // The source is emptied so that its destructor does not unmap the moved region.
    other.data_ = nullptr;
    other.size_ = 0;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // The object's own mapping is released before it takes over the other's.
        if (data_) ::munmap(data_, size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

SystemFiles::SystemFiles(std::string rootFolder) : root_(withoutTrailingSlashes(std::move(rootFolder))) {}

std::string SystemFiles::hostPath(std::string_view systemPath) const {
    std::string path = root_;
    // With root "" and "/proc/cpuinfo" the result is "/proc/cpuinfo"; a path without a leading
    // slash gets one inserted.
    if (systemPath.empty() || systemPath.front() != '/') path += '/';
    path += systemPath;
    return path;
}

std::optional<std::string> SystemFiles::read(std::string_view systemPath, std::size_t limit) const {
    // O_NONBLOCK, together with the file-type check below, keeps a FIFO or device node from
    // blocking the read.
    const int fd = ::open(hostPath(systemPath).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Files of /proc and /sys report a size of 0 or one page: read until the end.
    std::string content;
    // One byte beyond the reported size lets the end be seen without growing the buffer; a
    // reported size of 0 starts at 4096 bytes.
    std::size_t capacity = std::min<std::size_t>(limit, info.st_size > 0 ? std::size_t(info.st_size) + 1 : 4096);
    content.resize(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) {
            if (content.size() >= limit) break;
            // Doubles up to the limit: with a 64 KiB limit, 4096 grows to 8192, 16384, 32768 and
            // 65536, then reading stops and the rest is cut off.
            content.resize(std::min(limit, content.size() * 2));
        }
        const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
        if (got < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        used += std::size_t(got);
    }
    ::close(fd);
    // Shrinks the buffer to the bytes actually read.
    content.resize(used);
    return content;
}

std::string SystemFiles::firstLine(std::string_view systemPath) const {
    const auto content = read(systemPath, 64 * 1024);
    if (!content) return {};
    const std::string_view text(*content);
    // With no newline, the whole content is the line.
    return trimBlanks(text.substr(0, text.find('\n')));
}

std::vector<std::string> SystemFiles::list(std::string_view systemPath) const {
    std::vector<std::string> names;
    DIR* dir = ::opendir(hostPath(systemPath).c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir order is unspecified, so sorting gives callers a fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

bool SystemFiles::exists(std::string_view systemPath) const {
    struct stat info {};
    return ::stat(hostPath(systemPath).c_str(), &info) == 0;
}

bool SystemFiles::isDirectory(std::string_view systemPath) const {
    struct stat info {};
    return ::stat(hostPath(systemPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string SystemFiles::linkTarget(std::string_view systemPath) const {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(hostPath(systemPath).c_str(), buffer, sizeof buffer);
    // readlink adds no terminator, so the returned length builds the string; a path that is not a
    // link gives -1.
    if (length <= 0) return {};
    return std::string(buffer, std::size_t(length));
}

std::string SystemFiles::resolve(std::string_view systemPath) const {
    char buffer[PATH_MAX];
    if (!::realpath(hostPath(systemPath).c_str(), buffer)) return {};
    std::string resolved(buffer);
    if (root_.empty()) return resolved;
    char rootBuffer[PATH_MAX];
    // The root is resolved too, since the root itself may lie behind links.
    if (!::realpath(root_.c_str(), rootBuffer)) return {};
    const std::string realRoot(rootBuffer);
    if (resolved == realRoot) return "/";
    // The slash test rejects a sibling such as "/tmp/rootx" for root "/tmp/root"; paths that
    // resolve outside the root give empty.
    if (resolved.compare(0, realRoot.size(), realRoot) != 0 || resolved[realRoot.size()] != '/') return {};
    // With root "/tmp/root", "/tmp/root/sys/devices/x" gives "/sys/devices/x".
    return resolved.substr(realRoot.size());
}

std::string parentPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // A slash at index 0 means the parent is the top folder, and a path without any slash also
    // gets "/".
    if (slash == std::string_view::npos || slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string baseName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // Without a slash, the whole path is its own base name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace varnolt::platform::linuxbackend
