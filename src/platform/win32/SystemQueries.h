#pragma once
// The platform's single queries, each through its Windows call in its own source file.
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace varnolt::platform::win32 {

// ComputerName.cpp: GetComputerNameA with room for 15 characters. Raises EOSError.
std::string readComputerName();
// ExecutableFile.cpp: GetModuleFileNameA of the running program.
std::string readExecutablePath();
// CommonFilesFolder.cpp: SHGetFolderPathA(CSIDL_PROGRAM_FILES_COMMON); on the 95/98/Me family the
// registry's "CommonFilesDir" when the shell gives nothing. Raises EOSError.
std::string readCommonFilesFolder(Registry& registry, bool ntFamily);
// NetworkUser.cpp: WNetGetUserA for the current connection; nullopt when the provider answers with
// an error.
std::optional<std::string> readNetworkUserName();
// InterfaceTable.cpp: GetIfTable, unsorted. Raises EOSError.
std::vector<InterfaceRow> readInterfaceTable();
// Shares.cpp: NetShareEnum at level 2 (the level with paths). Raises EOSError.
std::vector<ShareEntry> readShares();
// NetworkResources.cpp: the disk resources of the network neighbourhood (WNetOpenEnumA). Raises EOSError.
std::vector<NetworkResource> readNetworkResources();
// Printers.cpp: EnumPrintersA of the local and connected printers; on the 95/98/Me family one entry
// for each port of a local printer ("%s on %s"). Raises EOSError.
std::vector<std::string> readPrinters(bool ntFamily);
// SecurityCenter.cpp: the antivirus products of WMI's security center namespace; nullopt when
// neither namespace answers.
std::optional<std::vector<AntiVirusProduct>> readSecurityCenterAntiVirus();

} // namespace varnolt::platform::win32
