// Feeds arbitrary bytes as the special-software list file to both of its readers: the wizard's
// loader and the agent's walk over the listed entries (the shared steps the agent takes: the size
// limit, the literal INI load, the entries that exist). Besides the sanitizers, checks what they
// promise: the agent visits only numbers 1..Count whose section the file names (with or without
// keys), in increasing order; the wizard's rows, saved and loaded again, come back the same.
#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/SoftwareListSections.h"
#include "shared/uMyIniFiles.h"
#include "support/FuzzFiles.h"
#include "wizard/SoftwareListFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using varnolt::wizard::SoftwareListModel;

using varnolt::fuzz::check;

const std::string& folder() {
    static const std::string path = varnolt::fuzz::scratchFolder("varnolt-fuzz-list") + "/";
    return path;
}

void walkAsTheAgentDoes(const std::string& path) {
    try {
        varnolt::RefuseOversizedSoftwareList(path);
        const varnolt::TMemIniFile list(path, varnolt::TIniLoadMode::Literal);
        const int count = varnolt::StrToInt(list.ReadString(varnolt::kSoftwareCountSection, "Count", "0"));
        std::vector<std::string> sections;
        list.ReadSections(sections);
        int previous = 0;
        for (const int number : varnolt::ListedSoftwareEntries(list, count)) {
            check(number > previous && number <= count);
            check(std::any_of(sections.begin(), sections.end(), [&](const std::string& section) {
                return varnolt::sameText(section, varnolt::SoftwareEntrySection(number));
            }));
            previous = number;
            list.ReadString(varnolt::SoftwareEntrySection(number), "Path", "");
        }
    } catch (const varnolt::Exception&) {
    }
}

std::vector<std::pair<std::string, std::string>> sortedRows(const SoftwareListModel& list) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : list.rows()) rows.emplace_back(row.Name, row.Path);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void loadSaveAndLoadAsTheWizardDoes() {
    SoftwareListModel loaded;
    try {
        varnolt::wizard::LoadSoftwareList(loaded, folder(), "Dozuvezad.ini");
    } catch (const varnolt::Exception&) {
        return;
    }
    varnolt::wizard::SaveSoftwareList(loaded, folder(), "Again.ini");
    SoftwareListModel again;
    varnolt::wizard::LoadSoftwareList(again, folder(), "Again.ini");
    check(sortedRows(again) == sortedRows(loaded));
    std::filesystem::remove(folder() + "Again.ini");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = folder() + "Dozuvezad.ini";
    varnolt::fuzz::writeBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    walkAsTheAgentDoes(path);
    loadSaveAndLoadAsTheWizardDoes();
    return 0;
}
