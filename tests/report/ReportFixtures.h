#pragma once
// Small repositories for the report's tests: inventory files written by the agent's own encoder,
// error logs, NetDB tables, file time stamps, and a sink that keeps what the reader hands over.
#include <string>
#include <vector>

#include "agent/inventory/CensusRecord.h"
#include "report/ReportSink.h"
#include "report/ReportSummary.h"
#include "support/TempFolder.h"

namespace varnolt::report::testing {

struct SampleMachine {
    SampleMachine(std::string name, std::string os = "Microsoft Windows XP Professional",
                  std::string servicePack = "Service Pack 2", std::string ramMB = "512",
                  std::vector<std::string> software = {})
        : Name(std::move(name)), Os(std::move(os)), ServicePack(std::move(servicePack)), RamMB(std::move(ramMB)),
          Software(std::move(software)) {}
    std::string Name;
    std::string Os;
    std::string ServicePack;
    std::string RamMB;
    std::vector<std::string> Software;
    std::vector<std::string> DriveSizes{"40000"};
    std::vector<std::string> DriveFree{"10000"};
};

// The bytes of an inventory file for the machine.
std::string InventoryBytes(const SampleMachine& machine);
// Writes `<folder>/<fileName>` with the machine's inventory and sets its time stamp to `day`
// (days since 1970) at noon UTC.
void WriteInventory(const std::string& folder, const std::string& fileName, const SampleMachine& machine, DayNumber day);
// An error log as the agent writes it: one section named after the workstation.
void WriteErrorLog(const std::string& folder, const std::string& fileName, const std::string& workstation,
                   const std::vector<ErrorRecord>& records);
// NetDB tables: comments (GUID, text), groups (number, name, parent) and memberships (GUID, number).
struct GroupRow {
    long long Number;
    std::string Name;
    long long Parent;
};
void WriteTables(const std::string& repository, const std::vector<std::pair<std::string, std::string>>& comments,
                 const std::vector<GroupRow>& groups, const std::vector<std::pair<std::string, long long>>& members);

// Keeps everything the reader hands over.
class CollectingSink : public ReportSink {
public:
    void Begin(const ReportContext& context) override { Context = context; }
    void AddMachine(const Machine& machine, const MachineProblems& problems) override {
        Machines.push_back(machine);
        Problems.push_back(problems);
        Summary.AddMachine(machine, problems);
    }
    void AddDamaged(const DamagedFile& file) override {
        Damaged.push_back(file);
        Summary.AddDamaged(file);
    }
    void AddOrphanLog(const OrphanLog& log) override {
        Orphans.push_back(log);
        Summary.AddOrphanLog(log);
    }
    void Finish(const ReportSummary&) override {}
    const Machine& MachineNamed(const std::string& name) const;

    ReportContext Context;
    std::vector<Machine> Machines;
    std::vector<MachineProblems> Problems;
    std::vector<DamagedFile> Damaged;
    std::vector<OrphanLog> Orphans;
    ReportSummary Summary;
};

// A context for day `today` with the default thresholds.
ReportContext ContextOn(DayNumber today);

} // namespace varnolt::report::testing
