#pragma once
// The system-information pack: sub-objects (Network, Devices, CPU, Machine with its SMBIOS and BIOS
// parts, Media, Display, OperatingSystem, Memory, Disk, Storage) whose data a refresh re-reads
// whole. The census reads them through TSystemInfo; a backend (profile, Linux, Win32) fills them
// through SystemInfoSource.
//
// Every property read first asks the source whether it may be read, so a recorded machine can make
// one property fail ("OperatingSystem.TimeZone"); nested records use the leaf name under their
// sub-object ("Machine.MainBoardSerial", "OperatingSystem.ShortDateFormat", "Network.AdapterCount").
// The properties that hold one value or a list of texts are declared once, in the lists of
// PackProperty below (their field, the name a failure gives them, their member in machine.json);
// the sub-objects' reads and the profile backend's reading of machine.json use these lists.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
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

// ---- The pack's properties, declared once ----------------------------------------------------------

// A property of a sub-object that holds one value or a list of texts: its part and name (a failure
// of its read is "<part>.<Name>"), its member under "Pack" in machine.json, dotted, and its field.
template <typename Value>
struct PackProperty {
    PackPart Part;
    std::string_view Name;
    std::string_view JsonMember;
    Value& (*Field)(SystemInfoData&);
    // machine.json may hold the value as the signed number of the same 32 bits (display memory
    // recorded from 2 GiB on).
    bool SignedBitsAccepted = false;
};

inline constexpr std::array<PackProperty<std::string>, 32> kPackTexts{{
    {PackPart::CPU, "VendorName", "CPU.VendorName", [](SystemInfoData& d) -> auto& { return d.CPU.VendorName; }},
    {PackPart::CPU, "CPUName", "CPU.CPUName", [](SystemInfoData& d) -> auto& { return d.CPU.CPUName; }},
    {PackPart::CPU, "MarketingName", "CPU.MarketingName",
     [](SystemInfoData& d) -> auto& { return d.CPU.MarketingName; }},
    {PackPart::Machine, "User", "Machine.User", [](SystemInfoData& d) -> auto& { return d.Machine.User; }},
    {PackPart::Machine, "NameString", "Machine.BIOS.NameString",
     [](SystemInfoData& d) -> auto& { return d.Machine.BIOS.NameString; }},
    {PackPart::Machine, "Date", "Machine.BIOS.Date", [](SystemInfoData& d) -> auto& { return d.Machine.BIOS.Date; }},
    {PackPart::Machine, "BIOSVendor", "Machine.SMBIOS.BIOSVendor",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.BIOSVendor; }},
    {PackPart::Machine, "BIOSVersion", "Machine.SMBIOS.BIOSVersion",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.BIOSVersion; }},
    {PackPart::Machine, "MainBoardModel", "Machine.SMBIOS.MainBoardModel",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.MainBoardModel; }},
    {PackPart::Machine, "MainBoardVersion", "Machine.SMBIOS.MainBoardVersion",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.MainBoardVersion; }},
    {PackPart::Machine, "MainBoardManufacturer", "Machine.SMBIOS.MainBoardManufacturer",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.MainBoardManufacturer; }},
    {PackPart::Machine, "MainBoardSerial", "Machine.SMBIOS.MainBoardSerial",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.MainBoardSerial; }},
    {PackPart::Machine, "SystemModel", "Machine.SMBIOS.SystemModel",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.SystemModel; }},
    {PackPart::Machine, "SystemVersion", "Machine.SMBIOS.SystemVersion",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.SystemVersion; }},
    {PackPart::Machine, "SystemManufacturer", "Machine.SMBIOS.SystemManufacturer",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.SystemManufacturer; }},
    {PackPart::Machine, "SystemSerial", "Machine.SMBIOS.SystemSerial",
     [](SystemInfoData& d) -> auto& { return d.Machine.SMBIOS.SystemSerial; }},
    {PackPart::Display, "Adapter", "Display.Adapter", [](SystemInfoData& d) -> auto& { return d.Display.Adapter; }},
    {PackPart::Display, "Chipset", "Display.Chipset", [](SystemInfoData& d) -> auto& { return d.Display.Chipset; }},
    {PackPart::OperatingSystem, "OSName", "OperatingSystem.OSName",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.OSName; }},
    {PackPart::OperatingSystem, "OSEdition", "OperatingSystem.OSEdition",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.OSEdition; }},
    {PackPart::OperatingSystem, "CSD", "OperatingSystem.CSD",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.CSD; }},
    {PackPart::OperatingSystem, "ProductID", "OperatingSystem.ProductID",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.ProductID; }},
    {PackPart::OperatingSystem, "ProductKey", "OperatingSystem.ProductKey",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.ProductKey; }},
    {PackPart::OperatingSystem, "RegisteredUser", "OperatingSystem.RegisteredUser",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.RegisteredUser; }},
    {PackPart::OperatingSystem, "RegisteredOrg", "OperatingSystem.RegisteredOrg",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.RegisteredOrg; }},
    {PackPart::OperatingSystem, "TimeZone", "OperatingSystem.TimeZone",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.TimeZone; }},
    {PackPart::OperatingSystem, "FullCountryCode", "OperatingSystem.LocaleInfo.FullCountryCode",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.LocaleInfo.FullCountryCode; }},
    {PackPart::OperatingSystem, "FullLocalizeLanguage", "OperatingSystem.LocaleInfo.FullLocalizeLanguage",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.LocaleInfo.FullLocalizeLanguage; }},
    {PackPart::OperatingSystem, "InternationalMonetarySymbol",
     "OperatingSystem.LocaleInfo.InternationalMonetarySymbol",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.LocaleInfo.InternationalMonetarySymbol; }},
    {PackPart::OperatingSystem, "ShortDateFormat", "OperatingSystem.LocaleInfo.ShortDateFormat",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.LocaleInfo.ShortDateFormat; }},
    {PackPart::OperatingSystem, "LongDateFormat", "OperatingSystem.LocaleInfo.LongDateFormat",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.LocaleInfo.LongDateFormat; }},
    {PackPart::OperatingSystem, "TimeFormat", "OperatingSystem.LocaleInfo.TimeFormat",
     [](SystemInfoData& d) -> auto& { return d.OperatingSystem.LocaleInfo.TimeFormat; }},
}};

inline constexpr std::array<PackProperty<std::vector<std::string>>, 5> kPackTextLists{{
    {PackPart::Network, "MACAddresses", "Network.MACAddresses",
     [](SystemInfoData& d) -> auto& { return d.Network.MACAddresses; }},
    {PackPart::Network, "IPAddresses", "Network.IPAddresses",
     [](SystemInfoData& d) -> auto& { return d.Network.IPAddresses; }},
    {PackPart::Network, "PhysicalAdapters", "Network.PhysicalAdapters",
     [](SystemInfoData& d) -> auto& { return d.Network.PhysicalAdapters; }},
    {PackPart::Network, "VirtualAdapters", "Network.VirtualAdapters",
     [](SystemInfoData& d) -> auto& { return d.Network.VirtualAdapters; }},
    {PackPart::Media, "WAVEOut", "Media.WAVEOut", [](SystemInfoData& d) -> auto& { return d.Media.WAVEOut; }},
}};

inline constexpr std::array<PackProperty<std::uint32_t>, 2> kPackUnsigned32{{
    {PackPart::CPU, "Frequency", "CPU.Frequency", [](SystemInfoData& d) -> auto& { return d.CPU.Frequency; }},
    {PackPart::Display, "Memory", "Display.Memory", [](SystemInfoData& d) -> auto& { return d.Display.Memory; },
     true},
}};

inline constexpr std::array<PackProperty<std::int32_t>, 4> kPackSigned32{{
    {PackPart::CPU, "CPUCount", "CPU.CPUCount", [](SystemInfoData& d) -> auto& { return d.CPU.CPUCount; }},
    {PackPart::Media, "SoundCardIndex", "Media.SoundCardIndex",
     [](SystemInfoData& d) -> auto& { return d.Media.SoundCardIndex; }},
    {PackPart::Display, "HorzRes", "Display.HorzRes", [](SystemInfoData& d) -> auto& { return d.Display.HorzRes; }},
    {PackPart::Display, "VertRes", "Display.VertRes", [](SystemInfoData& d) -> auto& { return d.Display.VertRes; }},
}};

inline constexpr std::array<PackProperty<std::uint64_t>, 1> kPackUnsigned64{{
    {PackPart::Memory, "PhysicalTotal", "Memory.PhysicalTotal",
     [](SystemInfoData& d) -> auto& { return d.Memory.PhysicalTotal; }},
}};

// Each property is listed once: no two share a name in their part, nor a member of machine.json.
template <typename Value, std::size_t Count>
consteval bool ListedOnce(const std::array<PackProperty<Value>, Count>& properties) {
    for (std::size_t i = 0; i < Count; ++i)
        for (std::size_t j = i + 1; j < Count; ++j)
            if ((properties[i].Part == properties[j].Part && properties[i].Name == properties[j].Name) ||
                properties[i].JsonMember == properties[j].JsonMember)
                return false;
    return true;
}
static_assert(ListedOnce(kPackTexts) && ListedOnce(kPackTextLists) && ListedOnce(kPackUnsigned32) &&
              ListedOnce(kPackSigned32) && ListedOnce(kPackUnsigned64));

// The list of the properties whose values are `Value`s.
template <typename Value>
consteval const auto& PropertiesOf() {
    if constexpr (std::is_same_v<Value, std::string>) return kPackTexts;
    else if constexpr (std::is_same_v<Value, std::vector<std::string>>) return kPackTextLists;
    else if constexpr (std::is_same_v<Value, std::uint32_t>) return kPackUnsigned32;
    else if constexpr (std::is_same_v<Value, std::int32_t>) return kPackSigned32;
    else return kPackUnsigned64;
}

// The property `name` of `part`; a property that is not listed stops the build.
template <typename Value>
consteval const PackProperty<Value>& Property(PackPart part, std::string_view name) {
    for (const PackProperty<Value>& property : PropertiesOf<Value>())
        if (property.Part == part && property.Name == name) return property;
    throw "not a property of the pack";
}

class TSystemInfo;

// Base of the sub-object views: refresh and guarded reads.
class PackSubObject {
public:
    PackSubObject(TSystemInfo& pack, PackPart part) : pack_(pack), part_(part) {}
    void Refresh();

protected:
    const SystemInfoData& data(std::string_view property) const;
    template <typename Value>
    Value read(const PackProperty<Value>& property) const;

private:
    TSystemInfo& pack_;
    PackPart part_;
};

class TNetworkInfo : public PackSubObject {
public:
    explicit TNetworkInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Network) {}
    std::vector<std::string> MACAddresses() const {
        return read(Property<std::vector<std::string>>(PackPart::Network, "MACAddresses"));
    }
    std::vector<std::string> IPAddresses() const {
        return read(Property<std::vector<std::string>>(PackPart::Network, "IPAddresses"));
    }
    std::uint16_t AdapterCount() const { return static_cast<std::uint16_t>(data("AdapterCount").Network.Adapters.size()); }
    TAdapter Adapter(int index) const;
    std::vector<std::string> PhysicalAdapters() const {
        return read(Property<std::vector<std::string>>(PackPart::Network, "PhysicalAdapters"));
    }
    std::vector<std::string> VirtualAdapters() const {
        return read(Property<std::vector<std::string>>(PackPart::Network, "VirtualAdapters"));
    }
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
    std::uint32_t Frequency() const { return read(Property<std::uint32_t>(PackPart::CPU, "Frequency")); }
    std::string VendorName() const { return read(Property<std::string>(PackPart::CPU, "VendorName")); }
    std::string CPUName() const { return read(Property<std::string>(PackPart::CPU, "CPUName")); }
    std::string MarketingName() const { return read(Property<std::string>(PackPart::CPU, "MarketingName")); }
    int CPUCount() const { return read(Property<std::int32_t>(PackPart::CPU, "CPUCount")); }
};

class TMachineInfo : public PackSubObject {
public:
    explicit TMachineInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Machine) {}
    std::string User() const { return read(Property<std::string>(PackPart::Machine, "User")); }
    std::string BIOSNameString() const { return read(Property<std::string>(PackPart::Machine, "NameString")); }
    std::string BIOSDate() const { return read(Property<std::string>(PackPart::Machine, "Date")); }
    std::string BIOSVendor() const { return read(Property<std::string>(PackPart::Machine, "BIOSVendor")); }
    std::string BIOSVersion() const { return read(Property<std::string>(PackPart::Machine, "BIOSVersion")); }
    std::string MainBoardModel() const { return read(Property<std::string>(PackPart::Machine, "MainBoardModel")); }
    std::string MainBoardVersion() const { return read(Property<std::string>(PackPart::Machine, "MainBoardVersion")); }
    std::string MainBoardManufacturer() const {
        return read(Property<std::string>(PackPart::Machine, "MainBoardManufacturer"));
    }
    std::string MainBoardSerial() const { return read(Property<std::string>(PackPart::Machine, "MainBoardSerial")); }
    std::string SystemModel() const { return read(Property<std::string>(PackPart::Machine, "SystemModel")); }
    std::string SystemVersion() const { return read(Property<std::string>(PackPart::Machine, "SystemVersion")); }
    std::string SystemManufacturer() const {
        return read(Property<std::string>(PackPart::Machine, "SystemManufacturer"));
    }
    std::string SystemSerial() const { return read(Property<std::string>(PackPart::Machine, "SystemSerial")); }
    std::vector<TSMBIOS_MemoryModule> MemoryModules() const {
        return data("MemoryModules").Machine.SMBIOS.MemoryModules;
    }
    std::vector<TSMBIOS_MemoryDevice> MemoryDevices() const {
        return data("MemoryDevices").Machine.SMBIOS.MemoryDevices;
    }
};

class TMediaInfo : public PackSubObject {
public:
    explicit TMediaInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Media) {}
    int SoundCardIndex() const { return read(Property<std::int32_t>(PackPart::Media, "SoundCardIndex")); }
    std::vector<std::string> WAVEOut() const {
        return read(Property<std::vector<std::string>>(PackPart::Media, "WAVEOut"));
    }
};

class TDisplayInfo : public PackSubObject {
public:
    explicit TDisplayInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Display) {}
    std::string Adapter() const { return read(Property<std::string>(PackPart::Display, "Adapter")); }
    std::string Chipset() const { return read(Property<std::string>(PackPart::Display, "Chipset")); }
    std::uint32_t Memory() const { return read(Property<std::uint32_t>(PackPart::Display, "Memory")); }
    std::int32_t HorzRes() const { return read(Property<std::int32_t>(PackPart::Display, "HorzRes")); }
    std::int32_t VertRes() const { return read(Property<std::int32_t>(PackPart::Display, "VertRes")); }
};

class TOperatingSystemInfo : public PackSubObject {
public:
    explicit TOperatingSystemInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::OperatingSystem) {}
    std::string OSName() const { return read(Property<std::string>(PackPart::OperatingSystem, "OSName")); }
    std::string OSEdition() const { return read(Property<std::string>(PackPart::OperatingSystem, "OSEdition")); }
    std::string CSD() const { return read(Property<std::string>(PackPart::OperatingSystem, "CSD")); }
    std::string ProductID() const { return read(Property<std::string>(PackPart::OperatingSystem, "ProductID")); }
    std::string ProductKey() const { return read(Property<std::string>(PackPart::OperatingSystem, "ProductKey")); }
    std::string RegisteredUser() const {
        return read(Property<std::string>(PackPart::OperatingSystem, "RegisteredUser"));
    }
    std::string RegisteredOrg() const {
        return read(Property<std::string>(PackPart::OperatingSystem, "RegisteredOrg"));
    }
    std::string TimeZone() const { return read(Property<std::string>(PackPart::OperatingSystem, "TimeZone")); }
    std::string FullCountryCode() const {
        return read(Property<std::string>(PackPart::OperatingSystem, "FullCountryCode"));
    }
    std::string FullLocalizeLanguage() const {
        return read(Property<std::string>(PackPart::OperatingSystem, "FullLocalizeLanguage"));
    }
    std::string InternationalMonetarySymbol() const {
        return read(Property<std::string>(PackPart::OperatingSystem, "InternationalMonetarySymbol"));
    }
    std::string ShortDateFormat() const {
        return read(Property<std::string>(PackPart::OperatingSystem, "ShortDateFormat"));
    }
    std::string LongDateFormat() const {
        return read(Property<std::string>(PackPart::OperatingSystem, "LongDateFormat"));
    }
    std::string TimeFormat() const { return read(Property<std::string>(PackPart::OperatingSystem, "TimeFormat")); }
};

class TMemoryInfo : public PackSubObject {
public:
    explicit TMemoryInfo(TSystemInfo& pack) : PackSubObject(pack, PackPart::Memory) {}
    std::uint64_t PhysicalTotal() const { return read(Property<std::uint64_t>(PackPart::Memory, "PhysicalTotal")); }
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

template <typename Value>
Value PackSubObject::read(const PackProperty<Value>& property) const {
    pack_.source_.BeforeRead(part_, property.Name);
    return property.Field(pack_.data_);
}

} // namespace varnolt::platform
