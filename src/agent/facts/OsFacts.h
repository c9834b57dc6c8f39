#pragma once
// Operating system, registration and regional facts, the installed memory and the OEM model.
//
// The Collect* steps raise their failures; the run driver guards each under the key beside it.
// ReadOsDetails guards each of its eleven items itself and writes one record per failing item into
// the run's log.
#include <string>

#include "agent/run/CensusContext.h"
#include "platform/Platform.h"

namespace varnolt::agent {

// Operating system name and service pack (or sub-release) text.
struct OsNameFacts {
    std::string Name;
    std::string ServicePack;
};

void CollectOsName(CensusContext& ctx);     // "ErrOS"
void CollectOsDetails(CensusContext& ctx);  // "ErrOSInfo"
void CollectRamSize(CensusContext& ctx);    // "ErrRam"

// From the pack's operating-system object; any failure gives both texts empty.
OsNameFacts ReadOsNameFromPack(CensusContext& ctx);
// The decision table over the system's version numbers ("WinInconnu" when nothing matches).
OsNameFacts ReadOsNameFromVersion(platform::Platform& platform);
// The pack's product name as the system is known: Windows 11 (10.0, build 22000 on) keeps
// "Windows 10" in its registry, which becomes "Windows 11"; any other name is returned unchanged.
std::string TodaysWindowsName(const std::string& packName, const platform::OsVersion& version);
// The eleven OS details lines, in their fixed order; a failing item leaves its line empty and adds
// its record ("ErrProductID" ... "ErrTimeFormat") to the run's log.
TextList ReadOsDetails(CensusContext& ctx);
// The product key of the 95/98/Me family's registry; empty when the key or value is missing.
std::string ReadLegacyProductKey(platform::Platform& platform);
// Installed memory in MiB, rounded to the nearest multiple of 8 (halves to the even neighbour).
std::string ReadRamSize(CensusContext& ctx);
// "product (maker)" from the Windows Update OEM data; empty when the key is missing.
std::string ReadOemModel(platform::Platform& platform);

} // namespace varnolt::agent
