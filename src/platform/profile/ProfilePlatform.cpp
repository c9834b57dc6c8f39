/*
 * Answers every platform query from the recorded workstation's members. Each query first consults
 * Failures through failIfInjected under its operation name, then returns the value a test or Load
 * set. Workstation files are resolved with resolveMachinePath below DrivesFolder. Registry opens
 * go to one of two RegistryTree members, and the 32-bit view of a 64-bit machine is redirected to
 * Wow6432Node. A pack refresh copies one sub-object of PackData into the caller's data.
 */
#include "platform/profile/ProfilePlatform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "platform/parsers/PeVersion.h"
#include "platform/profile/HostExecutable.h"
#include "platform/profile/MachinePaths.h"
#include "shared/Cp1252.h"
#include "shared/DateTime.h"
#include "shared/Errors.h"

namespace varnolt::platform::profile {
namespace {

namespace fs = std::filesystem;

// Eight upper-case hex digits with leading zeros: 0xFE061 gives "000FE061".
std::string hexAddress(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", address);
    return text;
}

// A host file time as local date-time value.
TDateTime localDateTime(fs::file_time_type fileTime) {
    // Converts to the system clock. The value is then cut to whole seconds for localtime, and the
    // remainder is kept below as milliseconds.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(fs::file_time_type::clock::to_sys(fileTime));
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(system - std::chrono::system_clock::from_time_t(seconds));
    TDateTime date = 0, time = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    // Clamping the second to 59 keeps a leap second encodable. If either encoding fails, that part
    // stays 0.
    TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(milliseconds.count() % 1000), time);
    return combineDateTime(date, time);
}

// The whole file; nullopt when it cannot be opened or read.
std::optional<std::string> readHostFile(const std::string& hostPath) {
    std::ifstream file(hostPath, std::ios::binary);
    if (!file.is_open()) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return content.str();
}

// The key that the 32-bit view of a 64-bit machine shows at `path`: SOFTWARE's content is that of
// "SOFTWARE\Wow6432Node"; other keys are shared by both views.
std::string wow64Path(std::string_view path) {
    constexpr std::string_view kSoftware = "SOFTWARE", kWow64Node = "Wow6432Node";
    // Leading backslashes are skipped, and the first component is compared with "SOFTWARE"
    // ignoring case. "\Software\Classes" becomes "SOFTWARE\Wow6432Node\Classes".
    const std::size_t start = path.find_first_not_of('\\');
    if (start == std::string_view::npos) return std::string(path);
    const std::size_t end = std::min(path.find('\\', start), path.size());
    if (!sameText(path.substr(start, end - start), kSoftware)) return std::string(path);
    const std::size_t next = path.find_first_not_of('\\', end);
    const std::string_view rest = next == std::string_view::npos ? std::string_view() : path.substr(next);
    // A path already inside Wow6432Node is left as it is, so it is not redirected twice.
    if (sameText(rest.substr(0, std::min(rest.find('\\'), rest.size())), kWow64Node)) return std::string(path);
    std::string redirected(kSoftware);
    redirected.append("\\").append(kWow64Node);
    // Bare "SOFTWARE" becomes "SOFTWARE\Wow6432Node" without a trailing separator.
    if (!rest.empty()) redirected.append("\\").append(rest);
    return redirected;
}

} // namespace

// Built from the version macros given at build time.
FileVersion compiledVersion() {
    return FileVersion{VARNOLT_VERSION_MAJOR, VARNOLT_VERSION_MINOR, VARNOLT_VERSION_RELEASE, VARNOLT_VERSION_BUILD};
}

ProfilePlatform::ProfilePlatform() : ExePathValue(runningExecutablePath()) {}

void ProfilePlatform::AddRegistryKey(const std::string& path) { registry_.AddKey(path); }

void ProfilePlatform::SetRegistryValue(const std::string& keyPath, const std::string& name, RegValue value) {
    registry_.SetValue(keyPath, name, std::move(value));
}

// Raises the exception class recorded under that name, with its message; an unknown name raises
// nothing.
void ProfilePlatform::failIfInjected(const std::string& operation) const {
    const auto found = Failures.find(operation);
    if (found != Failures.end()) throwFailure(found->second.ClassName, found->second.Message);
}

std::string ProfilePlatform::ComputerName() {
    failIfInjected("ComputerName");
    return ComputerNameValue;
}

std::string ProfilePlatform::ExecutablePath() { return ExePathValue; }

// Stores the new mode and returns the previous one.
unsigned ProfilePlatform::ExchangeErrorMode(unsigned mode) { return std::exchange(ErrorModeValue, mode); }

void ProfilePlatform::ShowMessage(const std::string& caption, const std::string& text) {
    // The message is recorded before printing. Off Windows, the Windows-1252 text is converted to
    // UTF-8 for the terminal.
    ShownMessages.emplace_back(caption, text);
#ifdef _WIN32
    std::cout << terminalLines(text) << std::endl; // the console takes ANSI text
#else
    std::cout << ansiToUtf8(terminalLines(text)) << std::endl;
#endif
}

std::string ProfilePlatform::CommonFilesFolder() {
    failIfInjected("CommonFilesFolder");
    return CommonFilesFolderValue;
}

std::optional<std::string> ProfilePlatform::NetworkUserName() {
    failIfInjected("NetworkUserName");
    return NetworkUserNameValue;
}

std::vector<InterfaceRow> ProfilePlatform::InterfaceTable() {
    failIfInjected("InterfaceTable");
    return InterfaceTableValue;
}

std::vector<std::string> ProfilePlatform::Printers() {
    failIfInjected("Printers");
    return PrinterNames;
}

std::vector<ShareEntry> ProfilePlatform::Shares() {
    failIfInjected("Shares");
    return ShareList;
}

std::vector<NetworkResource> ProfilePlatform::NetworkResources() {
    failIfInjected("NetworkResources");
    return NetworkResourceList;
}

std::string ProfilePlatform::ReadBiosArea(std::uint32_t address) {
    const auto found = BiosArea.find(address);
    // A read succeeds only on the 95/98/Me family at a recorded address; anything else raises as
    // an unreadable address would, e.g. "Access violation: read of address 000FE061".
    if (VersionValue.PlatformId != kPlatformWindows9x || found == BiosArea.end())
        throw EAccessViolation("Access violation: read of address " + hexAddress(address));
    const std::size_t nul = found->second.find('\0');
    // The recorded text ends at its first NUL byte, if it holds one.
    return nul == std::string::npos ? found->second : found->second.substr(0, nul);
}

std::optional<std::vector<AntiVirusProduct>> ProfilePlatform::SecurityCenterAntiVirus() {
    failIfInjected("SecurityCenter");
    return SecurityCenterValue;
}

void ProfilePlatform::Refresh(PackPart part, SystemInfoData& data) {
    // The failure name joins the sub-object's name with ".Refresh", e.g. "Display.Refresh". Only
    // the requested sub-object is overwritten.
    failIfInjected(std::string(packPartName(part)) + ".Refresh");
    switch (part) {
    case PackPart::Network: data.Network = PackData.Network; break;
    case PackPart::Devices: data.Devices = PackData.Devices; break;
    case PackPart::CPU: data.CPU = PackData.CPU; break;
    case PackPart::Machine: data.Machine = PackData.Machine; break;
    case PackPart::Media: data.Media = PackData.Media; break;
    case PackPart::Display: data.Display = PackData.Display; break;
    case PackPart::OperatingSystem: data.OperatingSystem = PackData.OperatingSystem; break;
    case PackPart::Memory: data.Memory = PackData.Memory; break;
    // The Disk part fills the Drives member.
    case PackPart::Disk: data.Drives = PackData.Drives; break;
    case PackPart::Storage: data.Storage = PackData.Storage; break;
    }
}

void ProfilePlatform::BeforeRead(PackPart part, std::string_view property) {
    failIfInjected(std::string(packPartName(part)) + "." + std::string(property));
}

std::unique_ptr<RegistryKey> ProfilePlatform::OpenKey(RegRoot root, RegView view, const std::string& path) {
    failIfInjected("Registry");
    // The current user's hive has a single view, so it is never redirected.
    if (root == RegRoot::CurrentUser) return userRegistry_.Open(path);
    const bool redirected = Is64Bit && view == RegView::Bit32;
    return registry_.Open(redirected ? wow64Path(path) : path);
}

std::optional<std::string> ProfilePlatform::existingFile(const std::string& path) const {
    auto found = resolveMachinePath(DrivesFolder, path);
    std::error_code error;
    // Directories are rejected, so a folder never counts as a file.
    if (!found || !fs::is_regular_file(*found, error)) return std::nullopt;
    return found;
}

bool ProfilePlatform::FileExists(const std::string& path) { return existingFile(path).has_value(); }

bool ProfilePlatform::DirectoryExists(const std::string& path) {
    const auto found = resolveMachinePath(DrivesFolder, path);
    std::error_code error;
    return found && fs::is_directory(*found, error);
}

std::optional<std::string> ProfilePlatform::ReadWholeFile(const std::string& path) {
    const auto found = existingFile(path);
    if (!found) return std::nullopt;
    // The injected failure is checked only after the file is found, so a missing file still yields
    // nullopt without raising.
    failIfInjected("ReadWholeFile");
    auto content = readHostFile(*found);
    if (!content) throw EFOpenError("Cannot open file \"" + path + "\". Access is denied");
    return content;
}

std::optional<TDateTime> ProfilePlatform::FileAge(const std::string& path) {
    const auto found = existingFile(path);
    if (!found) return std::nullopt;
    // Each recorded path is resolved and compared by host path. Paths that differ in case,
    // separators or ".." still match, but every entry is resolved on every call.
    for (const auto& [recordedPath, recordedTime] : FileTimes)
        if (existingFile(recordedPath) == found) return recordedTime;
    std::error_code error;
    // Without a recorded time, the host file's own modification time is used.
    const auto time = fs::last_write_time(*found, error);
    if (error) return std::nullopt;
    return localDateTime(time);
}

std::optional<FileVersion> ProfilePlatform::FileVersionOf(const std::string& path) {
    const auto found = existingFile(path);
    if (!found) return std::nullopt;
    // The whole file is read and handed to ReadPeFileVersion. An unreadable file gives nullopt
    // here instead of raising.
    const auto content = readHostFile(*found);
    if (!content) return std::nullopt;
    return ReadPeFileVersion(*content);
}

} // namespace varnolt::platform::profile
