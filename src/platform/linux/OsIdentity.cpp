/*
 * Reads the identity texts from procfs and /etc, each with a fallback file. The computer name and
 * the OperatingSystem items are converted from UTF-8 to Windows-1252, while the kernel release and
 * time zone readers return the raw text.
 */
#include "platform/linux/OsIdentity.h"

#include "platform/linux/TextFields.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

std::string readComputerName(const SystemFiles& files) {
    std::string host = files.firstLine("/proc/sys/kernel/hostname");
    // "(none)" is what the kernel reports when no host name has been set.
    if (host.empty() || host == "(none)") host = files.firstLine("/etc/hostname");
    // Keeps the first label and cuts it to 15 bytes before conversion, so "buildhost01.lab" gives
    // "buildhost01".
    host = host.substr(0, host.find('.'));
    if (host.size() > 15) host.resize(15);
    return ansiUpperCase(utf8ToAnsi(host));
}

std::string readKernelRelease(const SystemFiles& files) { return files.firstLine("/proc/sys/kernel/osrelease"); }

namespace {

std::map<std::string, std::string> readOsRelease(const SystemFiles& files) {
    auto content = files.read("/etc/os-release", 64 * 1024);
    if (!content) content = files.read("/usr/lib/os-release", 64 * 1024);
    return content ? parseAssignments(*content) : std::map<std::string, std::string>{};
}

std::string firstPresent(const std::map<std::string, std::string>& values, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const auto found = values.find(name);
        // A value that is blank once trimmed counts as absent, so the next name is tried. The
        // value returned is trimmed.
        if (found != values.end() && !trimView(found->second).empty()) return std::string(trimView(found->second));
    }
    return {};
}

std::string readMachineId(const SystemFiles& files) {
    std::string id = files.firstLine("/etc/machine-id");
    if (id.empty()) id = files.firstLine("/var/lib/dbus/machine-id");
    return id;
}

} // namespace

std::string readTimeZoneName(const SystemFiles& files) {
    std::string zone = files.firstLine("/etc/timezone");
    if (!zone.empty()) return zone;
    const std::string target = files.linkTarget("/etc/localtime");
    const std::string marker = "zoneinfo/";
    // Uses the last "zoneinfo/" in the link target, so "/usr/share/zoneinfo/Europe/Paris" gives
    // "Europe/Paris"; a relative target works the same way.
    const std::size_t at = target.rfind(marker);
    if (at != std::string::npos) return target.substr(at + marker.size());
    return {};
}

void readOperatingSystem(const SystemFiles& files, SystemInfoData::OperatingSystemData& os) {
    // Reset first so that items with no source stay empty.
    os = {};
    const auto release = readOsRelease(files);
    os.OSName = utf8ToAnsi(firstPresent(release, {"NAME", "ID"}));
    if (os.OSName.empty()) os.OSName = "Linux";
    os.OSEdition = utf8ToAnsi(firstPresent(release, {"VERSION", "VERSION_ID", "BUILD_ID"}));
    const std::string kernel = readKernelRelease(files);
    os.CSD = kernel.empty() ? std::string() : "Linux " + utf8ToAnsi(kernel);
    // The machine id is passed through without conversion.
    os.ProductID = readMachineId(files);
    os.TimeZone = utf8ToAnsi(readTimeZoneName(files));
}

} // namespace varnolt::platform::linuxbackend
