// Network cards and modems: the pack's adapters and devices, and on the 95/98/Me family the class
// keys of the registry when the pack finds none.
#include "agent/facts/PackText.h"
#include "agent/facts/netint.h"
#include "shared/Cp1252.h"

namespace varnolt::agent {
namespace {

const char* const kModemClassKey = "\\System\\CurrentControlSet\\Services\\Class\\Modem\\";
const char* const kNetClassKey = "\\System\\CurrentControlSet\\Services\\Class\\Net\\";

void addRecordToWorkstationLog(CensusContext& ctx, const std::string& key, const std::string& message) {
    ctx.AddWorkstationLogRecord(key, ctx.Run.VersionStamp + message);
}

// One "DriverDesc" line per subkey of a class key that opens; a missing value gives an empty line.
TextList listClassDriverDescriptions(platform::Platform& platform, const std::string& classKeyPath) {
    TextList descriptions;
    auto& registry = platform.registry();
    const auto classKey = registry.OpenKeyReadOnly(classKeyPath);
    if (!classKey) return descriptions;
    for (const std::string& subKeyName : classKey->SubKeyNames()) {
        if (const auto subKey = registry.OpenKeyReadOnly(classKeyPath + subKeyName))
            descriptions.push_back(trimText(subKey->ReadString("DriverDesc")));
    }
    return descriptions;
}

} // namespace

TextList ListModems(CensusContext& ctx) {
    TextList modems;
    try {
        const auto& devices = ctx.Pack.Devices;
        const int count = devices.DeviceCount();
        for (int i = 0; i < count; ++i) {
            const platform::TDevice device = devices.Device(i);
            // The device name rule: the friendly name unless it is empty, else the description;
            // trimmed either way.
            if (sameText(device.ClassName, "Modem")) modems.push_back(deviceName(device));
        }
    } catch (...) {
        modems.clear();
        addRecordToWorkstationLog(ctx, "ErrModems", " Erreur lors de la recherche de modems");
    }
    return modems;
}

TextList ListNetworkCards(CensusContext& ctx) {
    TextList cards;
    try {
        const auto& network = ctx.Pack.Network;
        for (const std::string& adapter : network.PhysicalAdapters()) cards.push_back(trimText(adapter));
        for (const std::string& adapter : network.VirtualAdapters()) cards.push_back(trimText(adapter));
    } catch (...) {
        // What was listed before the failure stays.
        addRecordToWorkstationLog(ctx, "ErrNetCard", " Erreur lors de la recherche des cartes r\xE9seaux");
    }
    return cards;
}

TextList ListModems9x(CensusContext& ctx) {
    TextList modems = ListModems(ctx);
    if (modems.empty()) modems = listClassDriverDescriptions(ctx.Platform, kModemClassKey);
    return modems;
}

TextList ListNetworkCards9x(CensusContext& ctx) {
    TextList cards = ListNetworkCards(ctx);
    if (cards.empty()) cards = listClassDriverDescriptions(ctx.Platform, kNetClassKey);
    return cards;
}

} // namespace varnolt::agent
