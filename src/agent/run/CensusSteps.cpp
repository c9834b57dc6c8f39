/*
 * Holds the census step table in run order and checks two rules about it at compile time: each
 * pack part a step reads was refreshed by that step or an earlier one, and every census item names
 * a step of the table. AgentCensusProgram splits the table into the MAC step, its first row, and
 * the remaining steps, each turned into a runnable key and function. NestedKeys lists, for one
 * step, the error keys of the census items that the step fills.
 */
#include "agent/run/CensusSteps.h"

#include "agent/facts/OsFacts.h"
#include "agent/facts/netint.h"
#include "agent/facts/uMateriel.h"
#include "agent/inventory/CensusItems.h"
#include "agent/software/uLogiciels.h"

namespace varnolt::agent {
namespace {

using enum platform::PackPart;

// The census, in run order. Refreshes: what the step refreshes, in order; ReadsEarlier: what it
// reads as an earlier step left it.
constexpr std::array<CensusStepDeclaration, 25> kCensusSteps{{
    //  key                  function                refreshes          reads as refreshed earlier
    {"ErrMAC",               CollectMacAddresses,    {Network},         {}},
    {"ErrOS",                CollectOsName,          {OperatingSystem}, {}},
    {"ErrOSInfo",            CollectOsDetails,       {},                {OperatingSystem}},
    {"ErrCpu",               CollectCpuDescription,  {CPU},             {}},
    {"ErrDrives",            CollectDrives,          {Devices, Disk},   {}},
    {"ErrPhysicalDrives",    CollectPhysicalDrives,  {Storage},         {}},
    {"ErrOSSpe",             CollectFamilySpecific,  {Machine, CPU},    {Network, Devices}},
    {"ErrMoni",              CollectMonitors,        {},                {Devices}},
    {"ErrSon",               CollectSoundCard,       {Media},           {Devices}},
    {"ErrVideo",             CollectVideoCard,       {Display},         {Devices}},
    {"ErrVidRam",            CollectVideoMemory,     {},                {Display}},
    {"ErrMother",            CollectMainboard,       {},                {Machine}},
    {"ErrSerial",            CollectMainboardSerial, {},                {Machine}},
    {"ErrModel",             CollectModel,           {},                {Machine}},
    {"ErrModelSerial",       CollectModelSerial,     {},                {Machine}},
    {"ErrIP",                CollectIPAddresses,     {},                {Network}},
    {"ErrGate",              CollectGateways,        {},                {Network}},
    {"ErrUser",              CollectUserName,        {},                {Machine}},
    {"ErrSouris",            CollectMice,            {},                {Devices}},
    {"ErrClaviers",          CollectKeyboards,       {},                {Devices}},
    {"ErrShares",            CollectShares,          {},                {}},
    {"ErrRam",               CollectRamSize,         {Memory},          {}},
    {"ErrPrinter",           CollectPrinters,        {},                {}},
    {"ErrSlot",              CollectRamSlots,        {},                {Machine}},
    {"ErrLogi",              CollectSoftware,        {},                {OperatingSystem}},
}};

// No step reads a part that neither it nor a step before it refreshed.
constexpr bool everyReadRefreshedBefore() {
    // For each part a step reads, rows 0 through the step itself are scanned, so a step that
    // refreshes and reads the same part passes; e.g. ErrOSSpe reads Network, refreshed by row 0
    // (ErrMAC), and Devices, refreshed by row 4 (ErrDrives).
    for (std::size_t step = 0; step < kCensusSteps.size(); ++step) {
        for (platform::PackPart part : kCensusSteps[step].ReadsEarlier) {
            bool refreshed = false;
            for (std::size_t earlier = 0; earlier <= step; ++earlier)
                refreshed = refreshed || kCensusSteps[earlier].Refreshes.Contains(part);
            if (!refreshed) return false;
        }
    }
    return true;
}
// Reordering the table so that a read comes before its refresh makes the build fail here.
static_assert(everyReadRefreshedBefore(), "a step reads a part of the pack that no earlier step refreshed");

// A linear match on the key; it can run in constant evaluation because string_view comparison is
// constexpr.
constexpr bool isStep(std::string_view key) {
    for (const CensusStepDeclaration& step : kCensusSteps)
        if (step.Key == key) return true;
    return false;
}

// Every census item is filled by a step of the table.
constexpr bool everyItemFilledByAStep() {
    for (const inventory::HeaderItem& item : inventory::kHeaderItems)
        if (!isStep(item.Step)) return false;
    for (const inventory::ListItem& item : inventory::kListItems)
        if (!isStep(item.Step)) return false;
    // The OS details items share one step key, kOsDetailsStep, which must also be a row of the
    // table.
    return isStep(inventory::kOsDetailsStep);
}
static_assert(everyItemFilledByAStep(), "a census item names a step that the step table does not hold");

// Appends `key` only when the item belongs to `step`, the key differs from the step's own key
// (which already guards the whole step) and it is not yet listed; a linear scan keeps the order in
// which keys are first seen.
void addNestedKey(std::vector<std::string_view>& keys, std::string_view step, std::string_view itemStep,
                  std::string_view key) {
    if (itemStep != step || key == step) return;
    for (std::string_view known : keys)
        if (known == key) return;
    keys.push_back(key);
}

} // namespace

std::span<const CensusStepDeclaration> CensusStepDeclarations() { return kCensusSteps; }

// Header items, then OS detail items, then list items, so keys come out in that order; OS detail
// items name no step of their own and are matched against kOsDetailsStep.
std::vector<std::string_view> NestedKeys(std::string_view stepKey) {
    std::vector<std::string_view> keys;
    for (const inventory::HeaderItem& item : inventory::kHeaderItems)
        addNestedKey(keys, stepKey, item.Step, item.ErrorKey);
    for (const inventory::OsDetailItem& item : inventory::kOsDetailItems)
        addNestedKey(keys, stepKey, inventory::kOsDetailsStep, item.ErrorKey);
    for (const inventory::ListItem& item : inventory::kListItems)
        addNestedKey(keys, stepKey, item.Step, item.ErrorKey);
    return keys;
}

CensusProgram AgentCensusProgram() {
    CensusProgram program;
    // The key is copied into a std::string and the function pointer wrapped in a std::function.
    const auto runnable = [](const CensusStepDeclaration& step) { return CensusStep{std::string(step.Key), step.Run}; };
    // Row 0 must stay the MAC step: it becomes MacStep, which runs before the base name is
    // settled, and subspan(1) keeps it out of Steps.
    program.MacStep = runnable(kCensusSteps.front());
    for (const CensusStepDeclaration& step : std::span(kCensusSteps).subspan(1)) program.Steps.push_back(runnable(step));
    return program;
}

} // namespace varnolt::agent
