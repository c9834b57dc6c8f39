#pragma once
// The system-information pack: sub-objects (Network, Devices, CPU, Machine with its SMBIOS and BIOS
// parts, Media, Display, OperatingSystem, Memory, Disk, Storage) whose data a refresh re-reads
// whole. The census reads them through TSystemInfo; a backend (profile, Linux, Win32) fills them
// through SystemInfoSource.
//
// Every property read first asks the source whether it may be read, so a recorded machine can make
// one property fail ("OperatingSystem.TimeZone"); nested records use the leaf name under their
// sub-object ("Machine.MainBoardSerial", "OperatingSystem.ShortDateFormat", "Network.AdapterCount").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt::platform {

// One entry of the device list.
struct TDevice {
    std::string Name; // friendly name, or description when there is none
    std::string ClassName;
    std::string FriendlyName;
    std::string Description;
    int DeviceClass = 0;
    std::string SymbolicLink;
};
// The member MEDIA of the pack's device class enumeration.
inline constexpr int DeviceClassMedia = 30;

// One TCP/IP adapter.
struct TAdapter {
    std::vector<std::string> Gateway_IPAddress;
};

// SMBIOS memory module information (type 6).
struct TSMBIOS_MemoryModule {
    std::uint32_t Size = 0;  // MB
    std::uint16_t Speed = 0; // ns
    std::uint16_t Types = 0; // current memory type bits 0 to 10
};

// SMBIOS memory device (type 17).
// Size and speed are 32-bit: modules of 64 GiB and more carry their size in the structure's extended
// size field, which 16 bits cannot hold.
struct TSMBIOS_MemoryDevice {
    std::uint32_t Size = 0;  // MB
    std::uint32_t Speed = 0; // MT/s
    std::uint8_t Device = 0; // index into the memory type names
};

enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CDROM, RamDisk };

struct DriveInfo {
    char Letter = 0; // upper case
    DriveType Type = DriveType::Unknown;
    std::uint64_t Capacity = 0; // bytes
    std::uint64_t FreeSpace = 0; // bytes
    std::string FileSystem;
    std::string UniversalName; // UNC path of a network drive, or the local form when none is known
};

struct PhysicalDisk {
    std::string Model; // vendor and model as joined by the pack
    std::uint64_t Size = 0; // bytes
    std::string SerialNumber;
};

// Everything the pack holds, one member per sub-object.
struct SystemInfoData {
    struct NetworkData {
        std::vector<std::string> MACAddresses;
        std::vector<std::string> IPAddresses;
        std::vector<TAdapter> Adapters; // the TCP/IP part
        std::vector<std::string> PhysicalAdapters;
        std::vector<std::string> VirtualAdapters;
    } Network;
    std::vector<TDevice> Devices;
    struct CpuData {
        std::uint32_t Frequency = 0; // MHz
        std::string VendorName;
        std::string CPUName;
        std::string MarketingName;
        int CPUCount = 0;
    } CPU;
    struct MachineData {
        std::string User;
        struct BiosData {
            std::string NameString;
            std::string Date;
        } BIOS;
        struct SmbiosData {
            std::string BIOSVendor, BIOSVersion;
            std::string MainBoardModel, MainBoardVersion, MainBoardManufacturer, MainBoardSerial;
            std::string SystemModel, SystemVersion, SystemManufacturer, SystemSerial;
            std::vector<TSMBIOS_MemoryModule> MemoryModules;
            std::vector<TSMBIOS_MemoryDevice> MemoryDevices;
        } SMBIOS;
    } Machine;
    struct MediaData {
        int SoundCardIndex = -1;
        std::vector<std::string> WAVEOut;
    } Media;
    struct DisplayData {
        std::string Adapter, Chipset;
        std::uint32_t Memory = 0; // bytes, as the system's 32-bit unsigned value
        std::int32_t HorzRes = 0, VertRes = 0;
    } Display;
    struct OperatingSystemData {
        std::string OSName, OSEdition, CSD;
        std::string ProductID, ProductKey, RegisteredUser, RegisteredOrg;
        std::string TimeZone; // display name
        struct LocaleData {
            std::string FullCountryCode, FullLocalizeLanguage, InternationalMonetarySymbol;
            std::string ShortDateFormat, LongDateFormat, TimeFormat;
        } LocaleInfo;
    } OperatingSystem;
    struct MemoryData {
        std::uint64_t PhysicalTotal = 0; // bytes
    } Memory;
    std::vector<DriveInfo> Drives;      // the Disk sub-object
    std::vector<PhysicalDisk> Storage;  // the Storage sub-object
};

enum class PackPart { Network, Devices, CPU, Machine, Media, Display, OperatingSystem, Memory, Disk, Storage };
// "Network", "Devices", ... as failure names use them.
std::string_view packPartName(PackPart part);

// What a backend provides: refreshes, and a check before every property read.
class SystemInfoSource {
public:
    virtual ~SystemInfoSource() = default;
    // Re-reads one sub-object into `data` (its member only). Raises on failure.
    virtual void Refresh(PackPart part, SystemInfoData& data) = 0;
    // Called before reading `part`.`property`; raises to make that read fail.
    virtual void BeforeRead(PackPart part, std::string_view property) { (void)part; (void)property; }
};

class TSystemInfo;

// Base of the sub-object views: refresh and guarded reads.
class PackSubObject {
public:
    PackSubObject(TSystemInfo& pack, PackPart part) : pack_(pack), part_(part) {}
    void Refresh();

protected:
    const SystemInfoData& data(std::string_view property) const;

private:
    TSystemInfo& pack_;
    PackPart part_;
};

class TNetworkInfo : public PackSubObject {
public:
    explicit TNetworkInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Network) {}
    std::vector<std::string> MACAddresses() const { return data("MACAddresses").Network.MACAddresses; }
    std::vector<std::string> IPAddresses() const { return data("IPAddresses").Network.IPAddresses; }
    std::uint16_t AdapterCount() const { return static_cast<std::uint16_t>(data("AdapterCount").Network.Adapters.size()); }
    TAdapter Adapter(int index) const;
    std::vector<std::string> PhysicalAdapters() const { return data("PhysicalAdapters").Network.PhysicalAdapters; }
    std::vector<std::string> VirtualAdapters() const { return data("VirtualAdapters").Network.VirtualAdapters; }
};

class TDevicesInfo : public PackSubObject {
public:
    explicit TDevicesInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Devices) {}
    int DeviceCount() const { return static_cast<int>(data("DeviceCount").Devices.size()); }
    // An index outside the list gives a record whose fields are all empty.
    TDevice Device(int index) const;
};

class TCPUInfo : public PackSubObject {
public:
    explicit TCPUInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::CPU) {}
    std::uint32_t Frequency() const { return data("Frequency").CPU.Frequency; }
    std::string VendorName() const { return data("VendorName").CPU.VendorName; }
    std::string CPUName() const { return data("CPUName").CPU.CPUName; }
    std::string MarketingName() const { return data("MarketingName").CPU.MarketingName; }
    int CPUCount() const { return data("CPUCount").CPU.CPUCount; }
};

class TMachineInfo : public PackSubObject {
public:
    explicit TMachineInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Machine) {}
    std::string User() const { return data("User").Machine.User; }
    std::string BIOSNameString() const { return data("NameString").Machine.BIOS.NameString; }
    std::string BIOSDate() const { return data("Date").Machine.BIOS.Date; }
    const SystemInfoData::MachineData::SmbiosData& SMBIOS(std::string_view property) const {
        return data(property).Machine.SMBIOS;
    }
    std::string BIOSVendor() const { return SMBIOS("BIOSVendor").BIOSVendor; }
    std::string BIOSVersion() const { return SMBIOS("BIOSVersion").BIOSVersion; }
    std::string MainBoardModel() const { return SMBIOS("MainBoardModel").MainBoardModel; }
    std::string MainBoardVersion() const { return SMBIOS("MainBoardVersion").MainBoardVersion; }
    std::string MainBoardManufacturer() const { return SMBIOS("MainBoardManufacturer").MainBoardManufacturer; }
    std::string MainBoardSerial() const { return SMBIOS("MainBoardSerial").MainBoardSerial; }
    std::string SystemModel() const { return SMBIOS("SystemModel").SystemModel; }
    std::string SystemVersion() const { return SMBIOS("SystemVersion").SystemVersion; }
    std::string SystemManufacturer() const { return SMBIOS("SystemManufacturer").SystemManufacturer; }
    std::string SystemSerial() const { return SMBIOS("SystemSerial").SystemSerial; }
    std::vector<TSMBIOS_MemoryModule> MemoryModules() const { return SMBIOS("MemoryModules").MemoryModules; }
    std::vector<TSMBIOS_MemoryDevice> MemoryDevices() const { return SMBIOS("MemoryDevices").MemoryDevices; }
};

class TMediaInfo : public PackSubObject {
public:
    explicit TMediaInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Media) {}
    int SoundCardIndex() const { return data("SoundCardIndex").Media.SoundCardIndex; }
    std::vector<std::string> WAVEOut() const { return data("WAVEOut").Media.WAVEOut; }
};

class TDisplayInfo : public PackSubObject {
public:
    explicit TDisplayInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Display) {}
    std::string Adapter() const { return data("Adapter").Display.Adapter; }
    std::string Chipset() const { return data("Chipset").Display.Chipset; }
    std::uint32_t Memory() const { return data("Memory").Display.Memory; }
    std::int32_t HorzRes() const { return data("HorzRes").Display.HorzRes; }
    std::int32_t VertRes() const { return data("VertRes").Display.VertRes; }
};

class TOperatingSystemInfo : public PackSubObject {
public:
    explicit TOperatingSystemInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::OperatingSystem) {}
    using Os = SystemInfoData::OperatingSystemData;
    std::string OSName() const { return os("OSName").OSName; }
    std::string OSEdition() const { return os("OSEdition").OSEdition; }
    std::string CSD() const { return os("CSD").CSD; }
    std::string ProductID() const { return os("ProductID").ProductID; }
    std::string ProductKey() const { return os("ProductKey").ProductKey; }
    std::string RegisteredUser() const { return os("RegisteredUser").RegisteredUser; }
    std::string RegisteredOrg() const { return os("RegisteredOrg").RegisteredOrg; }
    std::string TimeZone() const { return os("TimeZone").TimeZone; }
    std::string FullCountryCode() const { return os("FullCountryCode").LocaleInfo.FullCountryCode; }
    std::string FullLocalizeLanguage() const { return os("FullLocalizeLanguage").LocaleInfo.FullLocalizeLanguage; }
    std::string InternationalMonetarySymbol() const {
        return os("InternationalMonetarySymbol").LocaleInfo.InternationalMonetarySymbol;
    }
    std::string ShortDateFormat() const { return os("ShortDateFormat").LocaleInfo.ShortDateFormat; }
    std::string LongDateFormat() const { return os("LongDateFormat").LocaleInfo.LongDateFormat; }
    std::string TimeFormat() const { return os("TimeFormat").LocaleInfo.TimeFormat; }

private:
    const Os& os(std::string_view property) const { return data(property).OperatingSystem; }
};

class TMemoryInfo : public PackSubObject {
public:
    explicit TMemoryInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Memory) {}
    std::uint64_t PhysicalTotal() const { return data("PhysicalTotal").Memory.PhysicalTotal; }
};

class TDiskInfo : public PackSubObject {
public:
    explicit TDiskInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Disk) {}
    // The letters of the available drives, in order ("ACDZ").
    std::string AvailableDisks() const;
    // The facts of one drive ("C:"); a letter that is not available gives Type Unknown.
    DriveInfo Drive(std::string_view drive) const;
};

class TStorageInfo : public PackSubObject {
public:
    explicit TStorageInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Storage) {}
    std::vector<PhysicalDisk> PhysicalDevices() const { return data("PhysicalDevices").Storage; }
};

// The pack as the agent's main form owns it. Data starts empty; each sub-object is filled by its
// Refresh.
class TSystemInfo {
public:
    explicit TSystemInfo(SystemInfoSource& source) : source_(source) {}
    TSystemInfo(const TSystemInfo&) = delete;
    TSystemInfo& operator=(const TSystemInfo&) = delete;

    TNetworkInfo Network{*this};
    TDevicesInfo Devices{*this};
    TCPUInfo CPU{*this};
    TMachineInfo Machine{*this};
    TMediaInfo Media{*this};
    TDisplayInfo Display{*this};
    TOperatingSystemInfo OperatingSystem{*this};
    TMemoryInfo Memory{*this};
    TDiskInfo Disk{*this};
    TStorageInfo Storage{*this};

private:
    friend class PackSubObject;
    SystemInfoSource& source_;
    SystemInfoData data_;
};

} // namespace varnolt::platform
