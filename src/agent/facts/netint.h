#pragma once
// The agent's own probes of the registry and the system, with their fallbacks, and the census
// steps built on them.
//
// Steps raise their failures; the run driver guards each under the key beside it. Probes handle
// failures as told beside each: most fall back to empty results (or "Non disponible"); ListModems
// and ListNetworkCards also write their own record into the log named after the workstation name.
#include <string>

#include "agent/run/CensusContext.h"
#include "platform/Platform.h"

namespace varnolt::agent {

inline constexpr const char* kNotAvailable = "Non disponible";
inline constexpr const char* kNotAvailableHyphen = "Non-Disponible";

struct BiosFacts {
    std::string Version;
    std::string Date;
};

// The six lists of the logical drives; the first four and the last two are parallel.
struct LogicalDriveLists {
    TextList DriveRoots, DriveSizes, DriveFreeSpace, DriveFileSystems;
    TextList NetworkDriveRoots, NetworkDrivePaths;
};

// Parallel lists of the physical disks.
struct PhysicalDriveLists {
    TextList Models, Sizes, Serials;
};

// Parallel lists of the shares.
struct ShareLists {
    TextList Names, Paths;
};

// --- Census steps -------------------------------------------------------------------------------
void CollectCpuDescription(CensusContext& ctx);  // "ErrCpu"
void CollectDrives(CensusContext& ctx);          // "ErrDrives": refreshes Devices, then the drives
void CollectPhysicalDrives(CensusContext& ctx);  // "ErrPhysicalDrives"
void CollectShares(CensusContext& ctx);          // "ErrShares"
void CollectPrinters(CensusContext& ctx);        // "ErrPrinter"

// --- Probes -------------------------------------------------------------------------------------
// The computer's NetBIOS name (at most 15 characters); the system's failure propagates.
std::string ReadWorkstationName(platform::Platform& platform);
// The network provider's user; empty when the provider answers with an error or cannot be asked.
std::string ReadNetworkUserName(platform::Platform& platform);
// Replaces `list` by one MAC address per interface that has a physical address ("00-0C-29-1A-2B-3C");
// any failure leaves it empty.
void ListInterfaceMacAddresses(platform::Platform& platform, TextList& list);
// NT family: BIOS vendor and version, and date, with the registry as last resort; any failure gives
// both empty.
BiosFacts ReadBiosFacts(CensusContext& ctx);
// 95/98/Me family: the BIOS version and date, the BIOS area as last resort; "Non disponible" on
// failure.
std::string ReadBiosVersion9x(CensusContext& ctx);
std::string ReadBiosDate9x(CensusContext& ctx);
// "[count ]vendor name"; empty on failure.
std::string ReadCpuDescription(CensusContext& ctx);
// 95/98/Me family: the processor name of the registry; "Non disponible" when the key is missing.
std::string ReadLegacyCpuName(platform::Platform& platform);
// Refreshes the disk object and lists its drives; failures propagate.
LogicalDriveLists ListLogicalDrives(CensusContext& ctx);
// Failures propagate.
PhysicalDriveLists ListPhysicalDrives(CensusContext& ctx);
// NT family: the pack's modem devices. On failure: empty list and the record "ErrModems".
TextList ListModems(CensusContext& ctx);
// 95/98/Me family: ListModems, else the modem class key. Registry failures propagate.
TextList ListModems9x(CensusContext& ctx);
// NT family: the pack's physical then virtual adapters. On failure: what was listed so far and the
// record "ErrNetCard".
TextList ListNetworkCards(CensusContext& ctx);
// 95/98/Me family: ListNetworkCards, else the network class key. Registry failures propagate.
TextList ListNetworkCards9x(CensusContext& ctx);
// The printer names; failures propagate.
TextList ListPrinters(platform::Platform& platform);
// Share names and paths; failures propagate.
ShareLists ListShares(CensusContext& ctx);

} // namespace varnolt::agent
