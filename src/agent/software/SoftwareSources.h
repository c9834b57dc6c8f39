#pragma once
// The sources of the software list, in the order ListSoftware runs them, and the state they
// share while the list is built.
#include <string>

#include "agent/run/CensusContext.h"
#include "agent/run/RunState.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"

namespace varnolt::agent {

struct SoftwareSearch {
    SoftwareSearch(platform::Platform& platform, platform::TSystemInfo& pack, const RunState& run)
        : Platform(platform), Pack(pack), Run(run) {}

    platform::Platform& Platform;
    platform::TSystemInfo& Pack;
    const RunState& Run;

    TextList List;
    // "4.1.6.0" for the McAfee VirusScan Online build 4160; empty unless AddMcAfeeVersions read it.
    std::string McAfeeBuild;
    // "95", "97", "2000", "XP", "2003" or empty: the Office name of the last Office application found.
    std::string OfficeName;

    // True when the list holds an equal text, letter case ignored.
    bool Holds(const std::string& text) const;
    // Adds the text unless the list already holds it (letter case ignored).
    void AddUnlessHeld(const std::string& text);
};

// McAfee SuperDAT and engine versions; the McAfee build text of VirusScan Online.
void AddMcAfeeVersions(SoftwareSearch& search);
// Norton AntiVirus definitions date and subscription days left.
void AddNortonFacts(SoftwareSearch& search);
// One line per antivirus product of the security center, where it answers.
void AddSecurityCenterAntivirus(SoftwareSearch& search);
// "<name> : definitions up to date, enabled" (or "out of date", "disabled") from the product's state.
std::string SecurityCenterLine(const platform::AntiVirusProduct& product);
// The products the agent knows by fixed files, folders and keys (Logibec, Acomba, NetTerm, Notes).
void AddSpecialSoftware(SoftwareSearch& search);
// Uninstall registrations (duplicates kept) and Windows Installer products (not repeated) of the
// machine in each registry view, then the uninstall registrations of the user.
void AddRegisteredSoftware(SoftwareSearch& search);
// Office applications with their Office version, then the Office product key.
void AddOfficeComponents(SoftwareSearch& search);
// The administrator's special-software list beside the agent.
void AddManualSoftware(SoftwareSearch& search);
// The operating system with its edition and service pack, as one line.
void AddOperatingSystem(SoftwareSearch& search);

// The three fields of McAfee VirusScan Online's "SourceDisk" text.
struct McAfeeSourceDisk {
    std::string DatVer;
    std::string EngineVer;
    std::string Build;
};
McAfeeSourceDisk ParseSourceDisk(const std::string& sourceDisk);
// The build text: a '.' after every character but the last ("4160" -> "4.1.6.0").
std::string DottedBuild(const std::string& build);

} // namespace varnolt::agent
