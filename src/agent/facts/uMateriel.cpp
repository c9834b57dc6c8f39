/*
 * Fills the hardware fields of the census record from the pack's objects, with the agent's own
 * probes as fallbacks. Most steps read one pack object and assign one field. CollectFamilySpecific
 * refreshes the machine and processor objects, then runs four sub-steps under their own error
 * keys, choosing NT-family or 95/98/Me readers. The monitor, mouse, keyboard, sound, video and
 * modem steps read the device list that CollectDrives refreshes.
 */
#include "agent/facts/uMateriel.h"

#include <array>
#include <string>

#include "agent/facts/OsFacts.h"
#include "agent/facts/PackText.h"
#include "agent/facts/netint.h"
#include "platform/MemoryTypeNames.h"
#include "shared/Cp1252.h"

namespace varnolt::agent {
namespace {

// Names of the current-memory-type bits of a memory module, bit 0 first.
constexpr std::array<const char*, 11> kModuleTypeBitNames{
    "Other", "Unknown", "Standard", "Fast Page Mode", "EDO", "Parity", "ECC", "SIMM", "DIMM", "Burst EDO", "SDRAM"};

// Joins the names of the set bits in bit order with commas, and ignores bits above 10. Example:
// types 0x0140 has bits 6 and 8 set and gives "ECC,DIMM"; 0 gives an empty text.
std::string moduleTypeNames(std::uint16_t types) {
    std::string names;
    for (std::size_t bit = 0; bit < kModuleTypeBitNames.size(); ++bit) {
        if ((types & (1u << bit)) == 0) continue;
        if (!names.empty()) names += ",";
        names += kModuleTypeBitNames[bit];
    }
    return names;
}

void collectCpuSpeed(CensusContext& ctx) { ctx.Record.CpuSpeed = std::to_string(ctx.Pack.CPU.Frequency()); }

void collectBios(CensusContext& ctx) {
    // ReadBiosFacts trims its own results, while the 95/98/Me readers return untrimmed text, hence
    // the trims below.
    if (ctx.IsNtFamily()) {
        const BiosFacts bios = ReadBiosFacts(ctx);
        ctx.Record.BiosVersion = bios.Version;
        ctx.Record.BiosDate = bios.Date;
    } else {
        ctx.Record.BiosVersion = trimText(ReadBiosVersion9x(ctx));
        ctx.Record.BiosDate = trimText(ReadBiosDate9x(ctx));
    }
}

// The 95/98/Me readers fall back to the registry's class keys only when the NT-family list comes
// back empty.
void collectNetworkCards(CensusContext& ctx) {
    ctx.Record.NetworkCards = ctx.IsNtFamily() ? ListNetworkCards(ctx) : ListNetworkCards9x(ctx);
}

void collectModems(CensusContext& ctx) {
    ctx.Record.Modems = ctx.IsNtFamily() ? ListModems(ctx) : ListModems9x(ctx);
}

// The device index the pack names as sound card, else the first media device with a symbolic link.
std::string soundCardFromDevices(CensusContext& ctx) {
    const auto& devices = ctx.Pack.Devices;
    const int soundCardIndex = ctx.Pack.Media.SoundCardIndex();
    // -1 means the pack names no sound card; a named index whose device has an empty name also
    // falls through to the scan.
    if (soundCardIndex != -1) {
        const std::string name = devices.Device(soundCardIndex).Name;
        if (!name.empty()) return name;
    }
    const int count = devices.DeviceCount();
    for (int i = 0; i < count; ++i) {
        const platform::TDevice device = devices.Device(i);
        if (device.DeviceClass == platform::DeviceClassMedia && !device.SymbolicLink.empty()) return device.Name;
    }
    return {};
}

// Mirror drivers sit in the display class but are not cards; the text is looked for in both the
// friendly name and the description.
bool isRealDisplayDevice(const platform::TDevice& device) {
    return sameText(device.ClassName, "Display") && !containsText(device.FriendlyName, "Mirror Driver") &&
           !containsText(device.Description, "Mirror Driver");
}

void addRamSlot(CensusContext& ctx, const std::string& types, unsigned long size, unsigned long speed) {
    ctx.Record.RamSlotTypes.push_back(trimText(types));
    ctx.Record.RamSlotSizes.push_back(std::to_string(size));
    ctx.Record.RamSlotSpeeds.push_back(std::to_string(speed));
}

} // namespace

void CollectMacAddresses(CensusContext& ctx) {
    ctx.Pack.Network.Refresh();
    ctx.Record.MACAddresses = linesOfTrimmedText(ctx.Pack.Network.MACAddresses());
    // An empty pack list falls back to the interface table, which clears the list first and leaves
    // it empty on any failure.
    if (ctx.Record.MACAddresses.empty()) ListInterfaceMacAddresses(ctx.Platform, ctx.Record.MACAddresses);
}

void CollectFamilySpecific(CensusContext& ctx) {
    // Refreshed outside the guards, so a refresh failure is the step's own; the sub-steps read
    // these objects without refreshing them again.
    ctx.Pack.Machine.Refresh();
    ctx.Pack.CPU.Refresh();
    ctx.Guarded("ErrCpuSpeed", [&] { collectCpuSpeed(ctx); });
    ctx.Guarded("ErrBios", [&] { collectBios(ctx); });
    ctx.Guarded("ErrNetCards", [&] { collectNetworkCards(ctx); });
    ctx.Guarded("ErrModems", [&] { collectModems(ctx); });
}

void CollectMonitors(CensusContext& ctx) { ctx.Record.Monitors = listDevicesOfClass(ctx.Pack.Devices, "Monitor"); }

void CollectSoundCard(CensusContext& ctx) {
    std::string& soundCard = ctx.Record.SoundCard;
    // Cleared first so a failure later in the step leaves no earlier value.
    soundCard.clear();
    ctx.Pack.Media.Refresh();
    soundCard = soundCardFromDevices(ctx);
    if (soundCard.empty()) {
        const TextList waveOut = ctx.Pack.Media.WAVEOut();
        if (!waveOut.empty()) soundCard = waveOut.front();
    }
    soundCard = trimText(soundCard);
}

void CollectVideoCard(CensusContext& ctx) {
    std::string& videoCard = ctx.Record.VideoCard;
    ctx.Pack.Display.Refresh();
    const auto& devices = ctx.Pack.Devices;
    const int count = devices.DeviceCount();
    for (int i = 0; i < count; ++i) {
        const platform::TDevice device = devices.Device(i);
        // Each real display device overwrites the text, so the last match in list order wins;
        // adapter and chipset are tried only after that.
        if (isRealDisplayDevice(device))
            videoCard = device.FriendlyName.empty() ? device.Description : device.FriendlyName;
    }
    if (videoCard.empty()) videoCard = ctx.Pack.Display.Adapter();
    if (videoCard.empty()) videoCard = ctx.Pack.Display.Chipset();
    videoCard = trimText(videoCard);
}

void CollectVideoMemory(CensusContext& ctx) {
    const auto& display = ctx.Pack.Display;
    // Whole mebibytes by integer division: 134217728 bytes gives 128, and anything under 1048576
    // gives 0.
    ctx.Record.VideoMemory = std::to_string(display.Memory() / 1024 / 1024);
    ctx.Record.ScreenResolution = std::to_string(display.HorzRes()) + " x " + std::to_string(display.VertRes());
}

void CollectMainboard(CensusContext& ctx) {
    const auto& machine = ctx.Pack.Machine;
    std::string& mainboard = ctx.Record.Mainboard;
    mainboard = trimText(machine.MainBoardModel());
    // Model "B1", version "2.0" and maker "M" give "B1 2.0 (M)"; with an empty model, " 2.0 (M)"
    // loses its leading space in the final trim.
    appendVersionPart(mainboard, machine.MainBoardVersion());
    appendMakerPart(mainboard, machine.MainBoardManufacturer());
    mainboard = trimText(mainboard);
}

void CollectMainboardSerial(CensusContext& ctx) {
    ctx.Record.MainboardSerial = trimText(ctx.Pack.Machine.MainBoardSerial());
}

void CollectModel(CensusContext& ctx) {
    const auto& machine = ctx.Pack.Machine;
    std::string& model = ctx.Record.Model;
    model = trimText(machine.SystemModel());
    appendVersionPart(model, machine.SystemVersion());
    appendMakerPart(model, machine.SystemManufacturer());
    model = trimText(model);
    // The OEM model is read only when the pack's model, version and maker are all empty.
    if (model.empty()) model = trimText(ReadOemModel(ctx.Platform));
}

void CollectModelSerial(CensusContext& ctx) { ctx.Record.ModelSerial = trimText(ctx.Pack.Machine.SystemSerial()); }

void CollectIPAddresses(CensusContext& ctx) {
    ctx.Record.IPAddresses = linesOfTrimmedText(ctx.Pack.Network.IPAddresses());
}

void CollectGateways(CensusContext& ctx) {
    TextList& gateways = ctx.Record.Gateways;
    // Adapters without a gateway add no entry, so an entry's position need not match its adapter
    // index.
    gateways.clear();
    const auto& network = ctx.Pack.Network;
    const int adapterCount = network.AdapterCount();
    for (int i = 0; i < adapterCount; ++i) {
        // One entry per adapter: several gateways stay together, separated by line breaks.
        const std::string addresses = trimmedListText(network.Adapter(i).Gateway_IPAddress);
        if (!addresses.empty()) gateways.push_back(addresses);
    }
}

void CollectUserName(CensusContext& ctx) {
    std::string& user = ctx.Record.UserName;
    user = trimText(ctx.Pack.Machine.User());
    if (user.empty()) user = trimText(ReadNetworkUserName(ctx.Platform));
}

void CollectMice(CensusContext& ctx) { ctx.Record.Mice = listDevicesOfClass(ctx.Pack.Devices, "Mouse"); }

void CollectKeyboards(CensusContext& ctx) {
    ctx.Record.Keyboards = listDevicesOfClass(ctx.Pack.Devices, "KeyBoard");
}

void CollectRamSlots(CensusContext& ctx) {
    // The three lists are cleared, then grow together with one entry per slot, so they stay
    // parallel.
    ctx.Record.RamSlotTypes.clear();
    ctx.Record.RamSlotSizes.clear();
    ctx.Record.RamSlotSpeeds.clear();
    const auto& machine = ctx.Pack.Machine;
    const auto modules = machine.MemoryModules();
    if (!modules.empty()) {
        for (const auto& module : modules) addRamSlot(ctx, moduleTypeNames(module.Types), module.Size, module.Speed);
        return;
    }
    // Memory devices only when the tables have no memory module at all: the two are never mixed.
    for (const auto& device : machine.MemoryDevices())
        addRamSlot(ctx, std::string(platform::memoryDeviceTypeName(device.Device)), device.Size, device.Speed);
}

} // namespace varnolt::agent
