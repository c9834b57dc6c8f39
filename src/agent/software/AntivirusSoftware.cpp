// The antivirus sources of the software list: McAfee versions, Norton AntiVirus facts and the
// antivirus products that the security center knows.
#include <cmath>

#include "agent/software/SoftwareSources.h"
#include "agent/software/uLogiciels.h"
#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/Paths.h"
#include "shared/uMyIniFiles.h"

namespace varnolt::agent {
namespace {

const char* const kVirusScanEngineKey = "Software\\Network Associates\\TVD\\SharedComponents\\VirusScan Engine";
const char* const kVirusScanOnlineKey = "Software\\McAfee.com\\VirusScan Online";
const char* const kNortonAppsKey = "SOFTWARE\\Symantec\\InstalledApps";
const char* const kNortonDefinitionsFile = "Symantec Shared\\Virusdefs\\definfo.dat";
const char* const kNortonSessionFile = "navsess.txt";
const char* const kSubscriptionLengthName =
    "Subscriptions.61D460E0-07C0-11d3-A985-00A0244D507A.SUBSCRIPTION_LENGTH";

// Characters `first` (from 1) to first + count - 1 of the text, as far as it reaches.
std::string copyText(const std::string& text, std::size_t first, std::size_t count) {
    if (first < 1 || first > text.size()) return std::string();
    return text.substr(first - 1, count);
}

// The text after `tag` up to the next ','; empty when the tag is missing or no ',' follows it.
std::string taggedField(const std::string& text, const std::string& tag) {
    const std::size_t tagAt = text.find(tag);
    if (tagAt == std::string::npos) return std::string();
    const std::size_t start = tagAt + tag.size();
    const std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) return std::string();
    return text.substr(start, comma - start);
}

// The SuperDAT and engine versions under each engine subkey; true when one was found.
bool addVirusScanEngineVersions(SoftwareSearch& search) {
    auto& registry = search.Platform.registry();
    const auto engines = registry.OpenKeyReadOnly(kVirusScanEngineKey);
    if (!engines) return false;
    bool found = false;
    for (const std::string& name : engines->SubKeyNames()) {
        const auto engine = registry.OpenKeyReadOnly(std::string(kVirusScanEngineKey) + "\\" + name);
        if (!engine) continue;
        if (engine->ValueExists("szDatVersion")) {
            search.List.push_back("McAfee SuperDAT " + engine->ReadString("szDatVersion"));
            found = true;
        }
        if (engine->ValueExists("szEngineVer")) {
            search.List.push_back("McAfee Engine " + engine->ReadString("szEngineVer"));
            found = true;
        }
    }
    return found;
}

void addVirusScanOnlineVersions(SoftwareSearch& search) {
    const auto online = search.Platform.registry().OpenKeyReadOnly(kVirusScanOnlineKey);
    if (!online || !online->ValueExists("SourceDisk")) return;
    const McAfeeSourceDisk fields = ParseSourceDisk(online->ReadString("SourceDisk"));
    search.List.push_back("McAfee SuperDAT " + fields.DatVer);
    search.List.push_back("McAfee Engine " + fields.EngineVer);
    search.McAfeeBuild = DottedBuild(fields.Build);
}

// "Norton Current Virus Defs yyyy/mm/dd" from the definitions file; nothing on any failure.
void addNortonDefinitionsDate(SoftwareSearch& search) {
    try {
        const std::string path =
            CommonFilesFolder(search.Platform, search.Run.NtFamily) + kNortonDefinitionsFile;
        auto& files = search.Platform.files();
        if (!files.FileExists(path)) return;
        const auto content = files.ReadWholeFile(path);
        const TMemIniFile definitions = TMemIniFile::FromText(content.value_or(std::string()), TIniLoadMode::Literal);
        const std::string current = definitions.ReadString("DefDates", "CurDefs", "");
        search.List.push_back("Norton Current Virus Defs " + copyText(current, 1, 4) + "/" + copyText(current, 5, 2) +
                              "/" + copyText(current, 7, 2));
    } catch (...) {
        // The definitions date is a courtesy: a file that cannot be read adds nothing.
    }
}

// The value of the subscription length line of the session file; nullopt without such a line.
std::optional<std::string> subscriptionLength(const std::string& sessionText) {
    for (const std::string& line : splitLines(sessionText)) {
        if (!containsText(line, kSubscriptionLengthName)) continue;
        const std::size_t equals = line.find('=');
        return equals == std::string::npos ? std::string() : line.substr(equals + 1);
    }
    return std::nullopt;
}

void addNortonSubscription(SoftwareSearch& search) {
    std::string folder;
    if (const auto apps = search.Platform.registry().OpenKeyReadOnly(kNortonAppsKey)) folder = apps->ReadString("NAV");
    if (folder.empty()) return;
    const std::string path = includeTrailingBackslash(folder) + kNortonSessionFile;
    auto& files = search.Platform.files();
    if (!files.FileExists(path)) return;
    const auto session = files.ReadWholeFile(path);
    if (!session) throw EFOpenError("Cannot open file \"" + path + "\". The file does not exist");
    const auto length = subscriptionLength(*session);
    if (!length || length->empty()) return;
    int days = 0;
    if (!TryStrToInt(*length, days)) return;
    const auto fileAge = files.FileAge(path);
    if (!fileAge) throw EOSError("Cannot read the date of file \"" + path + "\"");
    const TDateTime today = std::trunc(search.Platform.Now());
    const long long daysLeft = static_cast<long long>(std::trunc(days + *fileAge - today));
    search.List.push_back(daysLeft >= 0 ? "Norton Antivirus subscription : " + std::to_string(daysLeft) + " days left"
                                        : std::string("Norton Antivirus subscription : Expired"));
}

} // namespace

std::string SecurityCenterLine(const platform::AntiVirusProduct& product) {
    const bool enabled = ((product.productState >> 12) & 0xF) == 1;
    const bool upToDate = ((product.productState >> 4) & 0xF) == 0;
    return trimText(product.displayName) + " : definitions " + (upToDate ? "up to date" : "out of date") + ", " +
           (enabled ? "enabled" : "disabled");
}

void AddSecurityCenterAntivirus(SoftwareSearch& search) {
    const auto products = search.Platform.SecurityCenterAntiVirus();
    if (!products) return;
    for (const platform::AntiVirusProduct& product : *products) search.List.push_back(SecurityCenterLine(product));
}

McAfeeSourceDisk ParseSourceDisk(const std::string& sourceDisk) {
    return McAfeeSourceDisk{taggedField(sourceDisk, "DatVer="), taggedField(sourceDisk, "EngineVer="),
                            taggedField(sourceDisk, "Build=")};
}

std::string DottedBuild(const std::string& build) {
    std::string dotted;
    for (std::size_t i = 0; i < build.size(); ++i) {
        if (i > 0) dotted += '.';
        dotted += build[i];
    }
    return dotted;
}

void AddMcAfeeVersions(SoftwareSearch& search) {
    if (!addVirusScanEngineVersions(search)) addVirusScanOnlineVersions(search);
}

void AddNortonFacts(SoftwareSearch& search) {
    addNortonDefinitionsDate(search);
    addNortonSubscription(search);
}

} // namespace varnolt::agent
