#include "agent/software/uLogiciels.h"

#include <algorithm>
#include <array>

#include "agent/facts/OsFacts.h"
#include "agent/run/CensusContext.h"
#include "agent/software/SoftwareSources.h"
#include "platform/TextOrder.h"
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
    std::string text = TodaysWindowsName(os.OSName(), search.Platform.Version());
    if (search.Run.NtFamily) text = trimText(text + " " + os.OSEdition());
    search.List.push_back(trimText(text + " " + os.CSD()));
}

namespace {

using SoftwareSource = void (*)(SoftwareSearch&);

// The sources in the order they run: the McAfee build text feeds the uninstall entries, and the
// Office components look for Office among the registered software.
constexpr std::array<SoftwareSource, 8> kSoftwareSources{
    AddMcAfeeVersions,     AddNortonFacts,      AddSecurityCenterAntivirus, AddSpecialSoftware,
    AddRegisteredSoftware, AddOfficeComponents, AddManualSoftware,          AddOperatingSystem,
};

} // namespace

SoftwareListing ListSoftware(platform::Platform& platform, platform::TSystemInfo& pack, const RunState& run) {
    SoftwareSearch search(platform, pack, run);
    std::exception_ptr firstFailure;
    for (const SoftwareSource source : kSoftwareSources) {
        // One odd registry key or list file must not cost the programs that the other sources found.
        try {
            source(search);
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    std::stable_sort(search.List.begin(), search.List.end(), [](const std::string& a, const std::string& b) {
        return platform::LocaleCompareText(a, b) < 0;
    });
    return {std::move(search.List), firstFailure};
}

void CollectSoftware(CensusContext& context) {
    SoftwareListing listing = ListSoftware(context.Platform, context.Pack, context.Run);
    context.Record.Software = std::move(listing.Software);
    if (listing.FirstFailure) std::rethrow_exception(listing.FirstFailure);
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
