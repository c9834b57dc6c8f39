#pragma once
// What the report knows about one repository: its machines (one per inventory file), the files it
// could not read, the error records of the workstations, and the thresholds that make a problem.
// Texts are Windows-1252, as everywhere inside the system; the outputs convert them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnolt::report {

using TextList = std::vector<std::string>;

// Days since 1970-01-01 (UTC); dates in the report are whole days.
using DayNumber = std::int64_t;

// One record of a workstation's error log: the failed step's key and the recorded text.
struct ErrorRecord {
    std::string Key;
    std::string Text;
};

// What the software titles tell about an antivirus.
struct AntivirusFacts {
    std::string Product;                  // the title that named it; empty: no known antivirus
    std::optional<DayNumber> Definitions; // the definitions date, when a title carries it
};

enum class AntivirusState {
    None,       // no known antivirus among the software titles
    Current,    // definitions dated within the threshold
    Outdated,   // definitions older than the threshold
    AgeUnknown, // an antivirus whose titles carry no definitions date
};

// One workstation as the report shows it. Numbers that the inventory leaves empty or unreadable
// are absent (nullopt), never zero.
struct Machine {
    std::string Site;      // label of the repository folder it came from
    std::string FileName;  // the inventory file's name ("PC01.inv")
    std::string Name;      // workstation name (header line 1)
    std::string User;
    std::string OsName;
    std::string ServicePack;
    std::string Cpu;
    std::optional<std::int64_t> CpuSpeedMHz;
    std::optional<std::int64_t> RamMB;
    std::optional<std::int64_t> DiskTotalMB; // all fixed drives together
    std::optional<std::int64_t> DiskFreeMB;
    TextList IPAddresses;
    TextList MACAddresses;
    TextList Software;
    std::int64_t ChangedSeconds = 0; // the inventory file's time stamp (seconds since 1970, UTC)
    AntivirusFacts Antivirus;
    std::vector<ErrorRecord> Errors;
    std::string Comment; // from the repository tables, when one ties to this workstation
    std::string Group;   // group path ("DOMAIN / Compta"), when one ties to this workstation
    // Every block of the inventory file, split into lines ([0] is the header block).
    std::vector<TextList> Blocks;
};

// A file of a repository that could not be read as what its name says.
struct DamagedFile {
    std::string Site;
    std::string FileName;
    std::string Reason;
};

// A workstation that left an error log but no readable inventory file.
struct OrphanLog {
    std::string Site;
    std::string Name;
    std::vector<ErrorRecord> Errors;
};

struct Thresholds {
    int DefinitionsMaxAgeDays = 30;
    int UnchangedMaxDays = 90;
};

// The problems of one machine, by the thresholds in force on the report's day.
struct MachineProblems {
    AntivirusState Antivirus = AntivirusState::None;
    std::optional<std::int64_t> DefinitionsAgeDays;
    std::int64_t UnchangedDays = 0;
    bool Unchanged = false;
    bool ErrorRecords = false;
    bool NoAntivirus() const { return Antivirus == AntivirusState::None; }
    bool OutdatedDefinitions() const { return Antivirus == AntivirusState::Outdated; }
    bool Any() const { return NoAntivirus() || OutdatedDefinitions() || Unchanged || ErrorRecords; }
};

} // namespace varnolt::report
