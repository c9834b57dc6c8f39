#include "agent/facts/OsFacts.h"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "agent/inventory/CensusItems.h"
#include "shared/Cp1252.h"

namespace varnolt::agent {
namespace {

const char* const kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
const char* const kOemInfoKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\OemInfo";
const char* const kOsDetailMessage = " Erreur lors de la recherche des informations du ";

// How one line of the OS details is read.
using OsDetailReader = std::function<std::string(CensusContext&)>;

std::string readProductKey(CensusContext& ctx) {
    std::string key = trimText(ctx.Pack.OperatingSystem.ProductKey());
    if (key.empty() && !ctx.IsNtFamily()) key = trimText(ReadLegacyProductKey(ctx.Platform));
    return key;
}

// The readers of the OS details lines, in the order of inventory::kOsDetailItems, whose error keys
// guard them ("ErrProductID" ... "ErrTimeFormat").
const std::array<OsDetailReader, inventory::kOsDetailItems.size()>& osDetailReaders() {
    using Os = platform::TOperatingSystemInfo;
    auto trimmed = [](std::string (Os::*property)() const) {
        return [property](CensusContext& ctx) { return trimText((ctx.Pack.OperatingSystem.*property)()); };
    };
    static const std::array<OsDetailReader, inventory::kOsDetailItems.size()> readers{
        [](CensusContext& ctx) { return ctx.Pack.OperatingSystem.ProductID(); },
        readProductKey,
        trimmed(&Os::RegisteredUser),
        trimmed(&Os::RegisteredOrg),
        trimmed(&Os::TimeZone),
        trimmed(&Os::FullCountryCode),
        trimmed(&Os::FullLocalizeLanguage),
        trimmed(&Os::InternationalMonetarySymbol),
        trimmed(&Os::ShortDateFormat),
        trimmed(&Os::LongDateFormat),
        trimmed(&Os::TimeFormat),
    };
    return readers;
}

// Rounds to the nearest whole number, a half to the even neighbour.
double roundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5) return lower + 1;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

} // namespace

void CollectOsName(CensusContext& ctx) {
    OsNameFacts os = ReadOsNameFromPack(ctx);
    if (os.Name.empty()) os = ReadOsNameFromVersion(ctx.Platform);
    ctx.Record.OsName = os.Name;
    ctx.Record.OsServicePack = os.ServicePack;
}

void CollectOsDetails(CensusContext& ctx) { ctx.Record.OsDetails = ReadOsDetails(ctx); }

void CollectRamSize(CensusContext& ctx) { ctx.Record.RamSize = ReadRamSize(ctx); }

OsNameFacts ReadOsNameFromPack(CensusContext& ctx) {
    OsNameFacts os;
    try {
        auto& pack = ctx.Pack.OperatingSystem;
        pack.Refresh();
        os.ServicePack = pack.CSD();
        os.Name = TodaysWindowsName(pack.OSName(), ctx.Platform.Version());
        if (ctx.IsNtFamily()) os.Name = trimText(os.Name + " " + pack.OSEdition());
    } catch (...) {
        // The version table decides instead.
        return {};
    }
    return os;
}

TextList ReadOsDetails(CensusContext& ctx) {
    TextList details;
    for (std::size_t line = 0; line < inventory::kOsDetailItems.size(); ++line) {
        const std::size_t filledBefore = details.size();
        const std::string key(inventory::kOsDetailItems[line].ErrorKey);
        ctx.GuardedWithMessage(key, kOsDetailMessage + key.substr(3),
                               [&] { details.push_back(osDetailReaders()[line](ctx)); });
        // A failing item still occupies its line.
        if (details.size() == filledBefore) details.emplace_back();
    }
    return details;
}

std::string ReadLegacyProductKey(platform::Platform& platform) {
    const auto key = platform.registry().OpenKeyReadOnly(kCurrentVersionKey);
    return key ? trimText(key->ReadString("ProductKey")) : std::string();
}

std::string ReadRamSize(CensusContext& ctx) {
    auto& memory = ctx.Pack.Memory;
    memory.Refresh();
    const double eighths = static_cast<double>(memory.PhysicalTotal()) / 1024 / 1024 / 8;
    const auto megabytes = static_cast<long long>(roundHalfToEven(eighths)) * 8;
    return std::to_string(megabytes);
}

std::string ReadOemModel(platform::Platform& platform) {
    const auto key = platform.registry().OpenKeyReadOnly(kOemInfoKey);
    if (!key) return {};
    std::string model = trimText(key->ReadString("WbemProduct"));
    const std::string maker = trimText(key->ReadString("WbemOem"));
    if (!maker.empty()) model += " (" + maker + ")";
    return model;
}

} // namespace varnolt::agent
