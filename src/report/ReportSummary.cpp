/*
 * Counts the overview's figures as each machine, damaged file and orphan log arrives, so memory
 * grows with distinct values, not machines. Totals per site, per OS label and per software title
 * are kept in maps. RAM, total disk and free-disk share go into bucketed distributions found by
 * ascending bounds, with a trailing bucket for absent figures. Antivirus state and the failure
 * kinds are plain counters indexed by enum value, so each key array must keep the order of its
 * enum.
 */
#include "report/ReportSummary.h"

#include <algorithm>

#include "shared/Cp1252.h"

namespace varnolt::report {
namespace {

// Upper bounds (exclusive) of the buckets; the last bucket takes everything above, and one more
// bucket ("unknownBucket") takes machines whose inventory holds no figure.
constexpr std::array<std::int64_t, 6> kRamBoundsMB{256, 512, 1024, 2048, 4096, 8192};
// One key per bucket plus the unknown one: 6 bounds give 7 numeric buckets, plus "unknownBucket",
// which makes 8.
constexpr std::array<std::string_view, 8> kRamKeys{"ramUnder256", "ram256", "ram512", "ram1G",
                                                   "ram2G", "ram4G", "ram8G", "unknownBucket"};
constexpr std::array<std::int64_t, 5> kDiskBoundsMB{10000, 40000, 100000, 250000, 500000};
constexpr std::array<std::string_view, 7> kDiskKeys{"disk10G", "disk40G", "disk100G", "disk250G",
                                                    "disk500G", "disk1T", "unknownBucket"};
constexpr std::array<std::int64_t, 3> kFreePercentBounds{10, 25, 50};
constexpr std::array<std::string_view, 5> kFreeKeys{"free10", "free25", "free50", "free100", "unknownBucket"};
constexpr std::array<std::string_view, 4> kAntivirusKeys{"avNone", "avCurrent", "avOutdated", "avAgeUnknown"};
constexpr std::array<std::string_view, 4> kFailureKeys{"problemErrors", "unchangedMachines",
                                                       "problemNoInventory", "damagedFiles"};
// Indices into kFailureKeys; the two orders must stay matched.
enum FailureBucket : std::size_t { kWithErrors, kUnchanged, kOrphanLog, kDamaged };

// Counts start at zero, one per key. State distributions pass no bounds.
template <std::size_t N, std::size_t B = 0>
Distribution distributionOf(const std::array<std::string_view, N>& keys, const std::array<std::int64_t, B>& bounds = {}) {
    return Distribution{std::vector<std::string_view>(keys.begin(), keys.end()), std::vector<std::int64_t>(N, 0),
                        std::vector<std::int64_t>(bounds.begin(), bounds.end())};
}

// The bucket of a value among ascending bounds; the unknown bucket (after the last) when absent.
template <std::size_t N>
std::size_t bucketOf(const std::optional<std::int64_t>& value, const std::array<std::int64_t, N>& bounds) {
    // N+1 is the unknown bucket's index, past the N+1 numeric buckets. Example: RamMB 3000 passes
    // 256, 512, 1024 and 2048, giving bucket 4 ("ram2G"). 8192 or more gives 6 ("ram8G"), and
    // absent gives 7.
    if (!value) return N + 1;
    std::size_t bucket = 0;
    while (bucket < N && *value >= bounds[bucket]) ++bucket;
    return bucket;
}

// Integer division truncates. Free 30000 of 120000 gives 25, which is not below 25, so it falls in
// bucket 2 ("free50"). A zero or negative total gives unknown.
std::optional<std::int64_t> freePercent(const Machine& machine) {
    if (!machine.DiskTotalMB || !machine.DiskFreeMB || *machine.DiskTotalMB <= 0) return std::nullopt;
    return *machine.DiskFreeMB * 100 / *machine.DiskTotalMB;
}

} // namespace

ReportSummary::ReportSummary()
    : ram_(distributionOf(kRamKeys, kRamBoundsMB)),
      diskTotal_(distributionOf(kDiskKeys, kDiskBoundsMB)),
      diskFree_(distributionOf(kFreeKeys, kFreePercentBounds)),
      antivirus_(distributionOf(kAntivirusKeys)),
      failures_(distributionOf(kFailureKeys)) {}

std::string_view ReportSummary::AntivirusKey(AntivirusState state) {
    // Uses the enum's value as the index, so kAntivirusKeys must follow None, Current, Outdated,
    // AgeUnknown.
    return kAntivirusKeys[static_cast<std::size_t>(state)];
}

void ReportSummary::AddMachine(const Machine& machine, const MachineProblems& problems) {
    ++machines_;
    ++bySite_[machine.Site];
    ++operatingSystems_[OsLabel(machine)];
    // A title listed twice on one machine counts that machine once.
    std::vector<const std::string*> titles;
    // Sorts pointers rather than copies of the titles. Empty titles are never counted.
    titles.reserve(machine.Software.size());
    for (const std::string& title : machine.Software)
        if (!title.empty()) titles.push_back(&title);
    std::sort(titles.begin(), titles.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    titles.erase(std::unique(titles.begin(), titles.end(), [](const std::string* a, const std::string* b) { return *a == *b; }),
                 titles.end());
    for (const std::string* title : titles) ++software_[*title];
    ram_.Add(bucketOf(machine.RamMB, kRamBoundsMB));
    diskTotal_.Add(bucketOf(machine.DiskTotalMB, kDiskBoundsMB));
    diskFree_.Add(bucketOf(freePercent(machine), kFreePercentBounds));
    antivirus_.Add(static_cast<std::size_t>(problems.Antivirus));
    // A machine can count under both errors and unchanged.
    if (problems.ErrorRecords) failures_.Add(kWithErrors);
    if (problems.Unchanged) failures_.Add(kUnchanged);
}

void ReportSummary::AddDamaged(const DamagedFile&) {
    ++damaged_;
    failures_.Add(kDamaged);
}

void ReportSummary::AddOrphanLog(const OrphanLog&) {
    ++orphanLogs_;
    failures_.Add(kOrphanLog);
}

std::string OsLabel(const Machine& machine) {
    const std::string name = trimText(machine.OsName);
    const std::string servicePack = trimText(machine.ServicePack);
    // When either part is empty the two are joined without a space; when both are empty the label
    // is "".
    if (name.empty() || servicePack.empty()) return name + servicePack;
    return name + " " + servicePack;
}

} // namespace varnolt::report
