// Special software: the products the agent knows by fixed tests, and the administrator's list of
// special software kept beside the agent.
#include <algorithm>

#include "agent/SoftwareSources.h"
#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Paths.h"
#include "shared/uMyIniFiles.h"

namespace varnolt::agent {
namespace {

const char* const kCountSection = "ManualSoftwareCount";
const std::string kEntrySectionPrefix = "ManualSoftware";

bool anyFileExists(platform::MachineFiles& files, std::initializer_list<const char*> paths) {
    return std::any_of(paths.begin(), paths.end(), [&](const char* path) { return files.FileExists(path); });
}

void addLotusNotes(SoftwareSearch& search) {
    auto& files = search.Platform.files();
    if (search.Platform.registry().OpenKeyReadOnly("Software\\Lotus\\Notes\\5.0")) {
        search.List.push_back("Lotus Notes R5");
    } else if (anyFileExists(files, {"C:\\Notes\\Data\\desktop5.dsk", "D:\\Notes\\Data\\desktop5.dsk",
                                     "E:\\Notes\\Data\\desktop5.dsk"})) {
        search.List.push_back("Lotus Notes R5");
    } else if (anyFileExists(files, {"C:\\Notes\\Data\\desktop.dsk", "D:\\Notes\\Data\\desktop.dsk",
                                     "E:\\Notes\\Data\\desktop.dsk"})) {
        search.List.push_back("Lotus Notes 4.x");
    }
}

// The special-software list: the agent's own executable name with ".ini", in the output directory.
std::string manualSoftwareListPath(const SoftwareSearch& search) {
    const std::string agentName = extractFileName(search.Platform.ExecutablePath());
    return search.Run.OutputDirectory + changeFileExt(agentName, ".ini");
}

// The number n of a section named "ManualSoftware" + n (as a lookup of that name would find it);
// 0 for any other section.
long long entryNumber(const std::string& section) {
    if (section.size() <= kEntrySectionPrefix.size() || section.size() > kEntrySectionPrefix.size() + 10) return 0;
    if (!sameText(std::string_view(section).substr(0, kEntrySectionPrefix.size()), kEntrySectionPrefix)) return 0;
    const std::string digits = section.substr(kEntrySectionPrefix.size());
    if (digits[0] == '0' || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoll(digits);
}

// The entries 1 to count that the file holds a section for, in increasing order. An entry without
// its section has an empty path and is never present, so only these need a look; a count far beyond
// the file's content then costs nothing.
std::vector<int> listedEntries(const TMemIniFile& list, int count) {
    std::vector<std::string> sections;
    list.ReadSections(sections);
    std::vector<int> numbers;
    for (const std::string& section : sections) {
        const long long number = entryNumber(section);
        if (number >= 1 && number <= count) numbers.push_back(static_cast<int>(number));
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// One part of a Path value names an existing file. The part is tested as written: blanks and
// double quotes stay.
bool namesExistingFile(platform::MachineFiles& files, const std::string& part) {
    return !part.empty() && files.FileExists(part);
}

// The parts of the Path value are tried in order until one names an existing file.
bool anyListedPathExists(platform::MachineFiles& files, std::string paths) {
    bool found = false;
    for (std::size_t semicolon = paths.find(';'); !found && semicolon != std::string::npos;
         semicolon = paths.find(';')) {
        const std::string part = paths.substr(0, semicolon);
        paths.erase(0, semicolon + 1);
        found = namesExistingFile(files, part);
    }
    if (!found && !paths.empty()) found = namesExistingFile(files, paths);
    return found;
}

} // namespace

void AddSpecialSoftware(SoftwareSearch& search) {
    auto& files = search.Platform.files();
    if (files.FileExists("C:\\Logibec\\blgi01\\bin\\pcb1000.exe")) search.List.push_back("SICHELD");
    if (files.FileExists("C:\\fortune\\Acomba.exe")) search.List.push_back("Acomba (Fortune 1000)");
    if (files.DirectoryExists("C:\\Program Files\\NetTerm")) search.List.push_back("NetTerm");
    addLotusNotes(search);
}

void AddManualSoftware(SoftwareSearch& search) {
    const TMemIniFile list(manualSoftwareListPath(search), TIniLoadMode::Literal);
    const int count = StrToInt(list.ReadString(kCountSection, "Count", "0"));
    auto& files = search.Platform.files();
    for (const int number : listedEntries(list, count)) {
        const std::string section = kEntrySectionPrefix + std::to_string(number);
        if (anyListedPathExists(files, list.ReadString(section, "Path", "")))
            search.AddUnlessHeld(list.ReadString(section, "Name", ""));
    }
}

} // namespace varnolt::agent
