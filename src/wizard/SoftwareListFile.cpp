/*
 * Reads and writes the special-software list as INI sections. Loading clears the model, picks one
 * file by a fixed order of names, adds one row for each listed entry and sorts by name. Saving
 * rewrites the whole file from the rows in display order, numbering the sections from 1. It
 * flattens line breaks so that every value fits on one INI line.
 */
#include "wizard/SoftwareListFile.h"

#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Paths.h"
#include "shared/SoftwareListSections.h"
#include "shared/uMyIniFiles.h"
#include "wizard/RepositoryFiles.h"

namespace varnolt::wizard {
namespace {

// Every run of CR / LF characters becomes one `separator`.
std::string oneLine(const std::string& text, const std::string& separator) {
    std::string out;
    bool inBreak = false;
    for (const char c : text) {
        const bool lineBreak = c == '\r' || c == '\n';
        // A run of breaks gives a single separator: with ";", both "a\r\nb" and "a\n\nb" become
        // "a;b". A break at the start or the end still gives a separator there.
        if (lineBreak && !inBreak) out += separator;
        if (!lineBreak) out += c;
        inBreak = lineBreak;
    }
    return out;
}

} // namespace

std::string agentListFileName(const std::string& wizardFolder) {
    const std::string agentFolder = entryPath(includeTrailingPathDelimiter(wizardFolder), "Dozuvezad") + kPathDelimiter;
    const std::optional<std::string> agent = findFirstFile(agentFolder, "*.exe");
    // With no agent program installed, the name falls back to "Dozuvezad.exe", which gives
    // "Dozuvezad.ini".
    return changeFileExt(agent ? *agent : std::string("Dozuvezad.exe"), ".ini");
}

std::optional<std::string> findSoftwareListFile(const std::string& repository,
                                                const std::string& agentListFileName) {
    // An empty name skips straight to the names of the older generations.
    if (!agentListFileName.empty()) {
        const std::string own = entryPath(repository, agentListFileName);
        if (fileExists(own)) return own;
    }
    // The lists of older generations, looked up by name rather than by listing the repository:
    // "recenseur.ini" comes after "censagent.ini" in a folder's listing order and wins over it.
    for (const char* older : {"recenseur.ini", "censagent.ini"}) {
        const std::string path = entryPath(repository, older);
        if (fileExists(path)) return path;
    }
    return std::nullopt;
}

void LoadSoftwareList(SoftwareListModel& list, const std::string& repository,
                      const std::string& agentListFileName) {
    // The list is cleared first, so a missing file or a read that raises leaves it empty.
    list.clear();
    if (const std::optional<std::string> file = findSoftwareListFile(repository, agentListFileName)) {
        TMemIniFile ini(*file);
        const int count = StrToInt(ini.ReadString(kSoftwareCountSection, "Count", "0"));
        for (const int number : ListedSoftwareEntries(ini, count)) {
            const std::string section = SoftwareEntrySection(number);
            list.add({ini.ReadString(section, "Name", ""), ini.ReadString(section, "Path", "")});
        }
    }
    // This also resets the model's sort state to the name column, ascending.
    list.sort(SoftwareListModel::NameColumn, SortDirection::Ascending);
}

void SaveSoftwareList(const SoftwareListModel& list, const std::string& folder, const std::string& fileName) {
    const std::string path = entryPath(folder, fileName);
    if (list.empty()) {
        if (fileExists(path)) deleteFile(path);
        return;
    }
    TMemIniFile ini(path);
    // Clear drops whatever the existing file held, so only the current rows are written.
    ini.Clear();
    ini.WriteString(kSoftwareCountSection, "Count", std::to_string(list.rowCount()));
    for (int index = 0; index < list.rowCount(); ++index) {
        const SoftwareEntry& entry = list.row(index);
        ini.WriteString(SoftwareEntrySection(index + 1), "Name", oneLine(entry.Name, " "));
        ini.WriteString(SoftwareEntrySection(index + 1), "Path", oneLine(entry.Path, ";"));
    }
    ini.UpdateFile();
}

} // namespace varnolt::wizard
