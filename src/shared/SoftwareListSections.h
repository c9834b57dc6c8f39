#pragma once
// The special-software list file, which the wizard writes and the agent reads: the section
// "ManualSoftwareCount" (key "Count") and the sections "ManualSoftware1" ... "ManualSoftware<n>"
// (keys "Name" and "Path"). The list file lies in a folder that every workstation can write, so its
// reading must not cost more than its size, whatever "Count" says.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/uMyIniFiles.h"

namespace varnolt {

inline constexpr const char* kSoftwareCountSection = "ManualSoftwareCount";
inline constexpr const char* kSoftwareEntrySection = "ManualSoftware";
// The largest list file the agent reads: some 400,000 entries, far beyond any real list.
inline constexpr std::uint64_t kSoftwareListMaxBytes = std::uint64_t{16} << 20;

// "ManualSoftware" + number.
std::string SoftwareEntrySection(int number);

// The entry numbers 1 to `count` that `list` holds a section for, in increasing order. An entry
// without its section holds nothing, so only these need a look: the cost follows the sections that
// exist, and a huge "Count" costs nothing.
std::vector<int> ListedSoftwareEntries(const TMemIniFile& list, int count);

// Raises EFOpenError ("Cannot open file "<path>". The file is larger than 16 MiB") when the list
// file at the host path `path` (found whatever its letter case) is larger than kSoftwareListMaxBytes.
void RefuseOversizedSoftwareList(const std::string& path);

} // namespace varnolt
