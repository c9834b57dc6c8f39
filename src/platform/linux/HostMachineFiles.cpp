/*
 * Implements MachineFiles over the host file system. Every query passes through HostPathOf and
 * then stat, so a path that does not map to the host reads as missing. ReadWholeFile returns
 * nullopt for a missing file but throws for one that is oversized or unreadable; FileVersionOf
 * turns those throws into nullopt.
 */
#include "platform/linux/HostMachineFiles.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/parsers/PeVersion.h"
#include "shared/Cp1252.h"
#include "shared/DateTime.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"

namespace varnolt::platform::linuxbackend {

namespace {

// 512 MiB; a larger file is refused instead of being read into memory.
constexpr std::size_t kLargestReadFile = 512u << 20;

std::optional<struct stat> statOf(const std::optional<std::string>& hostPath) {
    struct stat info {};
    if (!hostPath || ::stat(hostPath->c_str(), &info) != 0) return std::nullopt;
    return info;
}

} // namespace

std::optional<std::string> HostMachineFiles::HostPathOf(const std::string& path) const {
    std::string linuxPath = ansiToUtf8(path);
    std::replace(linuxPath.begin(), linuxPath.end(), '\\', '/');
    // Example: "c:\Opt\run.sh" becomes "/Opt/run.sh" and "C:" alone becomes "/"; the drive letter
    // is compared after ANSI upper-casing.
    if (linuxPath.size() >= 2 && linuxPath[1] == ':') {
        if (ansiUpperChar(linuxPath[0]) != 'C') return std::nullopt;
        linuxPath.erase(0, 2);
        if (linuxPath.empty() || linuxPath.front() != '/') linuxPath.insert(linuxPath.begin(), '/');
    } else if (linuxPath.empty() || linuxPath.front() != '/' || linuxPath.rfind("//", 0) == 0) {
        return std::nullopt; // relative paths and network paths
    }
    // The mapped path is then matched against the host's names whatever their letter case.
    return findFileIgnoringCase(files_.hostPath(linuxPath));
}

bool HostMachineFiles::FileExists(const std::string& path) {
    const auto info = statOf(HostPathOf(path));
    return info && !S_ISDIR(info->st_mode);
}

bool HostMachineFiles::DirectoryExists(const std::string& path) {
    const auto info = statOf(HostPathOf(path));
    return info && S_ISDIR(info->st_mode);
}

std::optional<std::string> HostMachineFiles::ReadWholeFile(const std::string& path) {
    const auto hostPath = HostPathOf(path);
    const auto info = statOf(hostPath);
    if (!info || S_ISDIR(info->st_mode)) return std::nullopt;
    // Missing files and folders give nullopt; only an existing file that is too large or cannot be
    // opened throws.
    if (std::uint64_t(info->st_size) > kLargestReadFile)
        throw EFOpenError("Cannot open file \"" + path + "\". File too large");
    std::ifstream in(*hostPath, std::ios::binary);
    if (!in) throw EFOpenError("Cannot open file \"" + path + "\". Access is denied");
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::optional<TDateTime> HostMachineFiles::FileAge(const std::string& path) {
    const auto info = statOf(HostPathOf(path));
    if (!info) return std::nullopt;
    std::tm local{};
    const std::time_t seconds = info->st_mtim.tv_sec;
    if (!::localtime_r(&seconds, &local)) return std::nullopt;
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date)) return std::nullopt;
    // tm_sec can be 60 for a leap second, so it is capped at 59.
    TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0, time);
    return combineDateTime(date, time);
}

std::optional<FileVersion> HostMachineFiles::FileVersionOf(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const Exception&) {
        return std::nullopt;
    }
    return bytes ? ReadPeFileVersion(*bytes) : std::nullopt;
}

} // namespace varnolt::platform::linuxbackend
