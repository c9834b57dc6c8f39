// Special software: the products the agent knows by fixed tests, and the administrator's list of
// special software kept beside the agent.
#include <algorithm>

#include "agent/software/SoftwareSources.h"
#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Paths.h"
#include "shared/SoftwareListSections.h"
#include "shared/uMyIniFiles.h"

namespace varnolt::agent {
namespace {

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
    const std::string path = manualSoftwareListPath(search);
    RefuseOversizedSoftwareList(path);
    const TMemIniFile list(path, TIniLoadMode::Literal);
    const int count = StrToInt(list.ReadString(kSoftwareCountSection, "Count", "0"));
    auto& files = search.Platform.files();
    for (const int number : ListedSoftwareEntries(list, count)) {
        const std::string section = SoftwareEntrySection(number);
        if (anyListedPathExists(files, list.ReadString(section, "Path", "")))
            search.AddUnlessHeld(list.ReadString(section, "Name", ""));
    }
}

} // namespace varnolt::agent
