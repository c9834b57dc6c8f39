/*
 * Implements the Platform interface for a Linux machine. LinuxPlatform owns the file reader rooted
 * at the root folder and the HostQueries, and hands references to them to the hardware names, the
 * system-information source, the package registry and the machine files, which it also owns.
 * Methods with no Linux counterpart return empty or fixed values, or throw.
 */
#include "platform/linux/LinuxPlatform.h"

#include <iostream>
#include <utility>

#include "platform/linux/HardwareNames.h"
#include "platform/linux/HostMachineFiles.h"
#include "platform/linux/LinuxSystemInfo.h"
#include "platform/linux/NetworkFacts.h"
#include "platform/linux/OsIdentity.h"
#include "platform/linux/PackageRegistry.h"
#include "platform/linux/Shares.h"
#include "platform/linux/SystemFiles.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"

namespace varnolt::platform::linuxbackend {

namespace {

// The sockets where a local print server listens.
constexpr const char* kPrintServerSockets[] = {"/run/cups/cups.sock", "/var/run/cups/cups.sock"};

class LinuxPlatform : public Platform {
public:
    // Members are built in declaration order, which this list follows; pack_ keeps references to
    // files_, *queries_ and names_, so these must exist first, and queries must not be null
    // because it is dereferenced here.
    LinuxPlatform(const std::string& rootFolder, std::unique_ptr<HostQueries> queries)
        : files_(rootFolder), queries_(std::move(queries)), names_(files_), pack_(files_, *queries_, names_),
          registry_(files_), machineFiles_(files_) {}

    Registry& registry() override { return registry_; }
    MachineFiles& files() override { return machineFiles_; }
    SystemInfoSource& systemInfo() override { return pack_; }

    std::string ComputerName() override {
        std::string name = readComputerName(files_);
        // An empty host name is raised as an error here rather than given as an empty fact.
        if (name.empty()) throw EOSError("The host name of this machine cannot be read");
        return name;
    }

    // The NT family. 5.2 with the workstation product type is a row of the version table that names
    // no Windows ("WinInconnu"); the pack's OSName names the distribution anyway.
    OsVersion Version() override {
        // The kernel release read under the root folder, converted to ANSI, fills the version's
        // last field.
        return {kPlatformWindowsNt, 5, 2, 0, utf8ToAnsi(readKernelRelease(files_))};
    }
    std::optional<OsVersionEx> VersionEx() override { return OsVersionEx{1, 0}; }

    std::string ExecutablePath() override { return queries_->ExecutablePath(); }
    std::optional<FileVersion> ExecutableVersion() override {
        return FileVersion{VARNOLT_VERSION_MAJOR, VARNOLT_VERSION_MINOR, VARNOLT_VERSION_RELEASE, VARNOLT_VERSION_BUILD};
    }
    // Only records the mode and returns the previous one; nothing else here reads it.
    unsigned ExchangeErrorMode(unsigned mode) override { return std::exchange(errorMode_, mode); }
    void ShowMessage(const std::string& caption, const std::string& text) override {
        // The caption and text are ANSI while the terminal takes UTF-8, hence the conversion.
        std::cout << ansiToUtf8(caption) << "\n" << ansiToUtf8(terminalLines(text)) << std::endl;
    }

    TDateTime Now() override { return queries_->Now(); }
    std::string CommonFilesFolder() override {
        throw EOSError("This system has no folder for common program files");
    }
    std::optional<std::string> NetworkUserName() override { return std::string(); }
    std::vector<InterfaceRow> InterfaceTable() override { return readInterfaceTable(files_); }

    std::vector<std::string> Printers() override {
        // The first socket path that exists under the root decides: its host path goes to the
        // print server query and the names come back converted to ANSI. When it exists but lists
        // nothing, the second path is not tried.
        for (const char* socket : kPrintServerSockets)
            if (files_.exists(socket)) {
                std::vector<std::string> printers;
                for (const std::string& name : queries_->PrinterNames(files_.hostPath(socket)))
                    printers.push_back(utf8ToAnsi(name));
                return printers;
            }
        return {};
    }
    std::vector<ShareEntry> Shares() override { return readShares(files_); }
    std::vector<NetworkResource> NetworkResources() override { return {}; }
    std::string ReadBiosArea(std::uint32_t address) override {
        // The address appears in decimal in the message.
        throw EAccessViolation("Access violation at address " + std::to_string(address) +
                               ": the BIOS area is not mapped on this system");
    }
    // No security center on this system.
    std::optional<std::vector<AntiVirusProduct>> SecurityCenterAntiVirus() override { return std::nullopt; }

private:
    SystemFiles files_;
    std::unique_ptr<HostQueries> queries_;
    HardwareNames names_;
    LinuxSystemInfo pack_;
    PackageRegistry registry_;
    HostMachineFiles machineFiles_;
    unsigned errorMode_ = 0;
};

} // namespace

std::unique_ptr<Platform> CreateLinuxPlatform(const std::string& rootFolder) {
    // Live answers of the running machine.
    return CreateLinuxPlatform(rootFolder, createNativeHostQueries());
}

std::unique_ptr<Platform> CreateLinuxPlatform(const std::string& rootFolder, std::unique_ptr<HostQueries> queries) {
    return std::make_unique<LinuxPlatform>(rootFolder, std::move(queries));
}

} // namespace varnolt::platform::linuxbackend
