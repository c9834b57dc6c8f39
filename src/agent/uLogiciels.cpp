#include "agent/uLogiciels.h"

#include <algorithm>

#include "agent/CensusContext.h"
#include "agent/SoftwareSources.h"
#include "shared/Cp1252.h"
#include "shared/Paths.h"

namespace varnolt::agent {

bool SoftwareSearch::Holds(const std::string& text) const {
    return std::any_of(List.begin(), List.end(), [&](const std::string& line) { return sameText(line, text); });
}

void SoftwareSearch::AddUnlessHeld(const std::string& text) {
    if (!Holds(text)) List.push_back(text);
}

void AddOperatingSystem(SoftwareSearch& search) {
    const auto& os = search.Pack.OperatingSystem;
    std::string text = os.OSName();
    if (search.Run.NtFamily) text = trimText(text + " " + os.OSEdition());
    search.List.push_back(trimText(text + " " + os.CSD()));
}

TextList ListSoftware(platform::Platform& platform, platform::TSystemInfo& pack, const RunState& run) {
    SoftwareSearch search(platform, pack, run);
    AddMcAfeeVersions(search);
    AddNortonFacts(search);
    AddSpecialSoftware(search);
    AddRegisteredSoftware(search);
    AddOfficeComponents(search);
    AddManualSoftware(search);
    AddOperatingSystem(search);
    std::stable_sort(search.List.begin(), search.List.end(),
                     [](const std::string& a, const std::string& b) { return ansiCompareText(a, b) < 0; });
    return std::move(search.List);
}

void CollectSoftware(CensusContext& context) {
    context.Record.Software = ListSoftware(context.Platform, context.Pack, context.Run);
}

namespace {

// On the 95/98/Me family the shell may know nothing of the folder; the registry then names it.
std::string commonFilesFolder9x(platform::Platform& platform) {
    std::string folder;
    try {
        folder = platform.CommonFilesFolder();
    } catch (...) {
        folder.clear();
    }
    if (folder.empty()) {
        if (const auto key = platform.registry().OpenKeyReadOnly("Software\\Microsoft\\Windows\\CurrentVersion"))
            folder = key->ReadString("CommonFilesDir");
    }
    return folder;
}

} // namespace

std::string CommonFilesFolder(platform::Platform& platform, bool ntFamily) {
    try {
        const std::string folder = ntFamily ? platform.CommonFilesFolder() : commonFilesFolder9x(platform);
        return includeTrailingBackslash(folder);
    } catch (...) {
        return std::string();
    }
}

} // namespace varnolt::agent
