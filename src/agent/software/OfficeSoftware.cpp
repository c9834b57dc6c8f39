// Microsoft Office: its applications with their Office version, and the Office product key.
#include <algorithm>
#include <array>

#include "agent/software/SoftwareSources.h"
#include "platform/parsers/ProductKey.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/Paths.h"

namespace varnolt::agent {
namespace {

struct OfficeApplication {
    const char* ExecutableName;
    const char* DisplayName;
};

constexpr std::array<OfficeApplication, 8> kOfficeApplications{{
    {"excel.exe", "Excel"},
    {"winword.exe", "Word"},
    {"powerpnt.exe", "PowerPoint"},
    {"msaccess.exe", "Access"},
    {"mspub.exe", "Publisher"},
    {"winproj.exe", "Project"},
    {"visio32.exe", "Visio"},
    {"outlook.exe", "Outlook"},
}};

const char* const kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

bool officeIsRegistered(const TextList& list) {
    return std::any_of(list.begin(), list.end(), [](const std::string& line) {
        return containsText(line, "microsoft") && containsText(line, "office");
    });
}

// The Office name of an application's major file version; empty for any other version.
std::string officeNameOfMajorVersion(std::uint16_t major) {
    switch (major) {
    case 7: return "95";
    case 8: return "97";
    case 9: return "2000";
    case 10: return "XP";
    case 11: return "2003";
    default: return std::string();
    }
}

// The application's file in its App Paths folder. Setups write the folder with or without its final
// backslash; an empty folder leaves the executable name alone.
std::string applicationFileName(const std::string& folder, const char* executableName) {
    return (folder.empty() ? folder : includeTrailingBackslash(folder)) + executableName;
}

// Registered with its folder under App Paths, and that folder holds the executable.
void addOfficeApplication(SoftwareSearch& search, const OfficeApplication& application) {
    const auto key = search.Platform.registry().OpenKeyReadOnly(std::string(kAppPathsKey) + application.ExecutableName);
    if (!key || !key->ValueExists("Path")) return;
    const std::string fileName = applicationFileName(trimText(key->ReadString("Path")), application.ExecutableName);
    auto& files = search.Platform.files();
    if (!files.FileExists(fileName)) return;
    const auto version = files.FileVersionOf(fileName);
    search.OfficeName = version ? officeNameOfMajorVersion(version->Major) : std::string();
    search.List.push_back(std::string("Microsoft Office - ") + application.DisplayName + " " + search.OfficeName);
}

// The registration key of the Office versions that have a product key there.
std::string registrationKeyOf(const std::string& officeName) {
    if (officeName == "XP") return "SOFTWARE\\MICROSOFT\\Office\\10.0\\Registration\\";
    if (officeName == "2003") return "SOFTWARE\\MICROSOFT\\Office\\11.0\\Registration\\";
    return std::string();
}

std::string officeProductKey(SoftwareSearch& search, const std::string& registrationKey) {
    auto& registry = search.Platform.registry();
    const auto registration = registry.OpenKeyReadOnly(registrationKey);
    if (!registration) return std::string();
    const auto products = registration->SubKeyNames();
    // The product is the registration's first subkey; a registration without one ends the software
    // step, as the first entry of an empty list does.
    if (products.empty()) throw Exception("List index out of bounds (0)", "EStringListError");
    const auto product = registry.OpenKeyReadOnly(registrationKey + products.front());
    if (!product) return std::string();
    const auto digitalProductId = product->ReadValue("DigitalProductID");
    if (!digitalProductId || digitalProductId->type != platform::RegType::Binary || digitalProductId->data.empty())
        return std::string();
    return trimText(platform::DecodeProductKey(digitalProductId->data));
}

void addOfficeProductKey(SoftwareSearch& search) {
    const std::string registrationKey = registrationKeyOf(search.OfficeName);
    if (registrationKey.empty()) return;
    const std::string productKey = officeProductKey(search, registrationKey);
    if (!productKey.empty()) search.List.push_back("Microsoft Office Product Key : " + productKey);
}

} // namespace

void AddOfficeComponents(SoftwareSearch& search) {
    if (!officeIsRegistered(search.List)) return;
    for (const OfficeApplication& application : kOfficeApplications) addOfficeApplication(search, application);
    addOfficeProductKey(search);
}

} // namespace varnolt::agent
