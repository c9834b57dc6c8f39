#pragma once
// An output of the report (page, CSV, JSON). The reader hands every machine to each output as soon
// as it is read, so no output needs the whole repository in memory; the summary comes last.
#include <string>
#include <vector>

#include "report/ReportTypes.h"

namespace varnolt::report {

class ReportSummary;

// What every output needs to know about the run.
struct ReportContext {
    std::vector<std::string> Sites; // site labels, in the order of the folders given
    Thresholds Limits;
    DayNumber Today = 0;
    std::int64_t GeneratedSeconds = 0; // when the report was made (seconds since 1970, UTC)
};

class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void Begin(const ReportContext& context) = 0;
    virtual void AddMachine(const Machine& machine, const MachineProblems& problems) = 0;
    virtual void AddDamaged(const DamagedFile& file) = 0;
    virtual void AddOrphanLog(const OrphanLog& log) = 0;
    // The last call: the overview's figures. Raises EWriteError when the output cannot be written.
    virtual void Finish(const ReportSummary& summary) = 0;
};

} // namespace varnolt::report
