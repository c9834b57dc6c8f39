#pragma once
// A recorded workstation: every fact the census asks for comes from members that a test sets
// directly or that Load() fills from a profile folder (machine.json, registry.reg, drives/).
//
// Failure injection: Failures maps an operation name to the exception that it raises:
//   "<SubObject>.Refresh"      a refresh of the pack's sub-object ("Display.Refresh");
//   "<SubObject>.<Property>"   one property read ("OperatingSystem.TimeZone", "Machine.MainBoardSerial",
//                              "Network.AdapterCount"; see SystemInfo.h);
//   "ComputerName", "Printers", "Shares", "NetworkResources", "InterfaceTable", "CommonFilesFolder",
//   "NetworkUserName", "SecurityCenter"  those platform queries;
//   "Registry"                 every registry open;
//   "ReadWholeFile"            every read of a workstation file that exists.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/profile/RegistryTree.h"

namespace varnolt::platform::profile {

// The version resource of the agent as built (2.7.0.0): what ExeVersion holds unless told otherwise.
FileVersion compiledVersion();

class ProfilePlatform : public Platform,
                        private SystemInfoSource,
                        private Registry,
                        private MachineFiles {
public:
    ProfilePlatform();

    // The recorded workstation; tests set these members directly. Unless told otherwise it is
    // PC01 under Windows XP Professional SP2, with the agent's own version resource, an empty
    // registry, no files and an empty pack. Load() sets every member from the profile instead.
    std::string ComputerNameValue = "PC01";
    // A 64-bit machine: the 32-bit registry view of SOFTWARE is its "SOFTWARE\Wow6432Node" subtree.
    bool Is64Bit = false;
    OsVersion VersionValue{kPlatformWindowsNt, 5, 1, 2600, "Service Pack 2"};
    std::optional<OsVersionEx> VersionExValue = OsVersionEx{1, 0};
    std::optional<FileVersion> ExeVersion = compiledVersion(); // nullopt = no version resource
    std::string ExePathValue;                // host path of the running executable (default: the real one)
    TDateTime NowValue = 0;
    std::string CommonFilesFolderValue;
    std::optional<std::string> NetworkUserNameValue; // nullopt = the provider answers with an error
    std::vector<InterfaceRow> InterfaceTableValue;
    std::map<std::uint32_t, std::string> BiosArea; // address -> text there (95/98/Me family only)
    SystemInfoData PackData;                 // what each refresh copies into the pack (per sub-object)
    std::vector<std::string> PrinterNames;
    std::vector<ShareEntry> ShareList;
    std::vector<NetworkResource> NetworkResourceList;
    // The security center's antivirus products; nullopt = the security center does not answer.
    std::optional<std::vector<AntiVirusProduct>> SecurityCenterValue;
    std::string DrivesFolder;                // host folder holding <LETTER>/ subfolders; empty = no files
    // Recorded modification times of workstation files (Windows path -> local date-time); they win
    // over the host file's own time, which a checkout does not keep. Paths match as FileExists does.
    std::map<std::string, TDateTime> FileTimes;
    struct Failure {
        std::string ClassName, Message;
    };
    std::map<std::string, Failure> Failures;

    // What ShowMessage was given, in order (it also prints the text on standard output).
    std::vector<std::pair<std::string, std::string>> ShownMessages;
    unsigned ErrorModeValue = 0;

    void AddRegistryKey(const std::string& path);
    // Creates the key when needed.
    void SetRegistryValue(const std::string& keyPath, const std::string& name, RegValue value);
    RegistryTree& registryTree() { return registry_; }
    // HKEY_CURRENT_USER: the hive of the user who runs the census.
    RegistryTree& userRegistryTree() { return userRegistry_; }

    // Reads a profile folder: machine.json (required; see MachineJson.h), registry.reg (optional;
    // see parsers/RegFile.h) and drives/ (optional). File names are found whatever their letter
    // case. Raises EFOpenError naming the folder or file that cannot be read, and EReadError naming
    // the file and line (or member) of a malformed one.
    static std::unique_ptr<ProfilePlatform> Load(const std::string& profileFolder);

    // Platform
    Registry& registry() override { return *this; }
    MachineFiles& files() override { return *this; }
    SystemInfoSource& systemInfo() override { return *this; }
    std::string ComputerName() override;
    OsVersion Version() override { return VersionValue; }
    std::optional<OsVersionEx> VersionEx() override { return VersionExValue; }
    std::string ExecutablePath() override;
    std::optional<FileVersion> ExecutableVersion() override { return ExeVersion; }
    unsigned ExchangeErrorMode(unsigned mode) override;
    void ShowMessage(const std::string& caption, const std::string& text) override;
    TDateTime Now() override { return NowValue; }
    std::string CommonFilesFolder() override;
    std::optional<std::string> NetworkUserName() override;
    std::vector<InterfaceRow> InterfaceTable() override;
    std::vector<std::string> Printers() override;
    std::vector<ShareEntry> Shares() override;
    std::vector<NetworkResource> NetworkResources() override;
    std::string ReadBiosArea(std::uint32_t address) override;
    std::optional<std::vector<AntiVirusProduct>> SecurityCenterAntiVirus() override;

private:
    // Raises the failure recorded under that name, if any.
    void failIfInjected(const std::string& operation) const;
    // The host path of the workstation's regular file at that Windows path; nullopt when none.
    std::optional<std::string> existingFile(const std::string& path) const;

    // SystemInfoSource
    void Refresh(PackPart part, SystemInfoData& data) override;
    void BeforeRead(PackPart part, std::string_view property) override;

    // Registry
    std::unique_ptr<RegistryKey> OpenKey(RegRoot root, RegView view, const std::string& path) override;
    bool HasTwoViews() override { return Is64Bit; }

    // MachineFiles
    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    std::optional<std::string> ReadWholeFile(const std::string& path) override;
    std::optional<TDateTime> FileAge(const std::string& path) override;
    std::optional<FileVersion> FileVersionOf(const std::string& path) override;

    RegistryTree registry_;
    RegistryTree userRegistry_;
};

} // namespace varnolt::platform::profile
