#pragma once
// Who the machine is and which system it runs: computer name, distribution, kernel, machine id,
// time zone. Texts come back in Windows-1252.
#include <string>

#include "platform/SystemInfo.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

// The NetBIOS-style computer name: the first label of the host name, upper case, at most 15
// characters; empty when the host name cannot be read.
std::string readComputerName(const SystemFiles& files);

// OSName (the distribution's NAME), OSEdition (its VERSION, else VERSION_ID, else BUILD_ID) from
// os-release, CSD "Linux <kernel release>"; ProductID the machine id; the time zone; the other
// registration items stay empty (Linux has no product key nor registered owner).
void readOperatingSystem(const SystemFiles& files, SystemInfoData::OperatingSystemData& os);

// The kernel release ("6.1.0-18-amd64"); empty when unreadable.
std::string readKernelRelease(const SystemFiles& files);

// The time zone's name as the system names it ("Europe/Paris"): /etc/timezone, else the zone that
// /etc/localtime links to; empty when none is known.
std::string readTimeZoneName(const SystemFiles& files);

} // namespace varnolt::platform::linuxbackend
