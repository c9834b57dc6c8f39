#pragma once
// The figures of the overview, gathered machine by machine: what the report keeps in memory grows
// with the number of distinct values (operating systems, software titles), not with the machines.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "report/ReportSink.h"
#include "report/ReportTypes.h"

namespace varnolt::report {

// A distribution: each bucket's text key (see ReportTexts) with its count, in display order. For a
// distribution of numbers, Bounds holds the ascending limits between the buckets (bucket i takes
// Bounds[i-1] <= value < Bounds[i]) and the last bucket takes the values that are unknown.
struct Distribution {
    std::vector<std::string_view> Keys;
    std::vector<std::int64_t> Counts;
    std::vector<std::int64_t> Bounds;
    void Add(std::size_t bucket) { ++Counts[bucket]; }
};

class ReportSummary : public ReportSink {
public:
    ReportSummary();

    void Begin(const ReportContext&) override {}
    void AddMachine(const Machine& machine, const MachineProblems& problems) override;
    void AddDamaged(const DamagedFile& file) override;
    void AddOrphanLog(const OrphanLog& log) override;
    void Finish(const ReportSummary&) override {}

    std::int64_t Machines() const { return machines_; }
    std::int64_t DamagedFiles() const { return damaged_; }
    std::int64_t OrphanLogs() const { return orphanLogs_; }
    const std::map<std::string, std::int64_t>& MachinesBySite() const { return bySite_; }
    // "OS name service pack" -> machines, and software title -> machines (Windows-1252 texts).
    const std::map<std::string, std::int64_t>& OperatingSystems() const { return operatingSystems_; }
    const std::map<std::string, std::int64_t>& SoftwareTitles() const { return software_; }
    const Distribution& Ram() const { return ram_; }
    const Distribution& DiskTotal() const { return diskTotal_; }
    const Distribution& DiskFree() const { return diskFree_; }
    // Keys "avNone", "avCurrent", "avOutdated", "avAgeUnknown".
    const Distribution& Antivirus() const { return antivirus_; }
    // Keys "problemErrors", "unchangedMachines", "problemNoInventory", "damagedFiles".
    const Distribution& Failures() const { return failures_; }

    // The text key of a state, as the distribution and the outputs name it.
    static std::string_view AntivirusKey(AntivirusState state);

private:
    std::int64_t machines_ = 0;
    std::int64_t damaged_ = 0;
    std::int64_t orphanLogs_ = 0;
    std::map<std::string, std::int64_t> bySite_;
    std::map<std::string, std::int64_t> operatingSystems_;
    std::map<std::string, std::int64_t> software_;
    Distribution ram_;
    Distribution diskTotal_;
    Distribution diskFree_;
    Distribution antivirus_;
    Distribution failures_;
};

// "OS name" and its service pack as one label ("Microsoft Windows XP Professional Service Pack 2").
std::string OsLabel(const Machine& machine);

} // namespace varnolt::report
