#pragma once
// The machine: SMBIOS from the firmware's structure table (/sys/firmware/dmi/tables/DMI, readable
// by root only), else the texts that the kernel publishes to every user (/sys/class/dmi/id, where
// serial numbers are root-only too); and the logged-on user.
#include <cstdint>
#include <string>

#include "platform/SystemInfo.h"
#include "platform/linux/HostQueries.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

// Machine.SMBIOS and Machine.BIOS (NameString stays empty: PCs publish no BIOS name string
// besides SMBIOS). User is left alone.
void readSmbios(const SystemFiles& files, SystemInfoData::MachineData& machine);

// The login user of this session: the utmp entry of the process's terminal, else the user who
// started the process; Windows-1252.
std::string readLoginUser(const SystemFiles& files, HostQueries& queries);

// Installed memory in bytes: the sum of the SMBIOS memory devices when the table is readable and
// sizes them, else MemTotal of /proc/meminfo (which leaves out what the kernel and firmware keep).
std::uint64_t readPhysicalMemory(const SystemFiles& files);

} // namespace varnolt::platform::linuxbackend
