#pragma once
// The processor from /proc/cpuinfo and the cpufreq folder of sysfs: name, vendor short name
// ("Intel", "AMD", ...), number of physical packages and nominal frequency in MHz.
#include "platform/SystemInfo.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

// Frequency: the base frequency that the driver reports, else the highest frequency of cpufreq,
// else "cpu MHz" of the first processor, rounded. Never the current frequency of a scaling driver,
// which changes from one census to the next. CPUCount: the distinct physical ids (1 when the system
// does not tell them); 0 when /proc/cpuinfo cannot be read.
SystemInfoData::CpuData readCpu(const SystemFiles& files);

} // namespace varnolt::platform::linuxbackend
