#pragma once
// The system files of the machine under census, every path read relative to one root folder ("/"
// on the machine itself, a recorded tree in tests). Reads never raise: a file that is missing or
// not readable (root only) reads as absent, so every source degrades to "not reported".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt::platform::linuxbackend {

// A regular file mapped read-only into memory: large tables (hardware names, the package database)
// are searched where they lie instead of being copied. Empty when the file cannot be mapped.
class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::string& hostPath);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return data_ != nullptr; }
    std::string_view view() const { return {static_cast<const char*>(data_), size_}; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

class SystemFiles {
public:
    explicit SystemFiles(std::string rootFolder);

    // The host path of an absolute system path ("/proc/cpuinfo" -> "<root>/proc/cpuinfo").
    std::string hostPath(std::string_view systemPath) const;
    const std::string& root() const { return root_; }

    // The file's bytes, at most `limit` of them; nullopt when it cannot be read.
    std::optional<std::string> read(std::string_view systemPath, std::size_t limit = 64u << 20) const;
    // A regular file mapped into memory (not for /proc and /sys, whose sizes are not known).
    MappedFile map(std::string_view systemPath) const { return MappedFile(hostPath(systemPath)); }
    // The first line without its end and trimmed of blanks; empty when unreadable.
    std::string firstLine(std::string_view systemPath) const;
    // The names in a folder, sorted by byte order, without "." and ".."; empty when unreadable.
    std::vector<std::string> list(std::string_view systemPath) const;
    bool exists(std::string_view systemPath) const;
    bool isDirectory(std::string_view systemPath) const;
    // The target of a symbolic link as stored; empty when it is none.
    std::string linkTarget(std::string_view systemPath) const;
    // The system path a link resolves to, within the root ("/sys/class/net/eth0/device" ->
    // "/sys/devices/pci0000:00/0000:00:03.0"); empty when it does not resolve.
    std::string resolve(std::string_view systemPath) const;

private:
    std::string root_; // without trailing slash; empty for "/"
};

// Parent folder of a system path ("/a/b" -> "/a"); "/" stays "/".
std::string parentPath(std::string_view path);
// Last component of a path.
std::string baseName(std::string_view path);

} // namespace varnolt::platform::linuxbackend
