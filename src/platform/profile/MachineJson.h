#pragma once
// machine.json of a profile folder: the recorded workstation's facts, in UTF-8 JSON.
//
// Every member is optional: a missing (or null) text is empty, a missing number 0, a missing list
// or object empty. Texts are converted to Windows-1252. Members this reader does not know are
// ignored. The exceptions to "missing is empty":
//   "ExeVersion"        "2.7.0.0"; null = the executable has no version resource; missing = the
//                       version the agent is built with (compiledVersion()).
//   "NetworkUserName"   null = the network provider answers with an error.
//   "Version"           "Extended": false makes the extended version query fail (ProductType and
//                       SuiteMask are then not reported).
//   Pack.Devices[].Name missing = FriendlyName, or Description when that is empty (as the pack
//                       names devices).
//   Pack.Disk.Drives[].UNC  missing or empty = the drive's local form ("Z:").
//   "SecurityCenter"    missing = the security center does not answer; {} = it knows no antivirus.
//   "Architecture"      "x64" = a 64-bit machine (two registry views); "x86" or missing = 32-bit.
// One member is ours, beyond the format's example: "FileTimes" ({"C:\\Program Files\\x.txt":
// "2004-09-20T14:05:00"}), the recorded modification times of workstation files, since a checkout
// of the drives/ folder does not keep them.
// Member names and the layout are those of the profile format (see DESIGN.md): ComputerName,
// Version, ExeVersion, Now ("2004-01-10T12:00:00", local time), CommonFilesFolder, NetworkUserName,
// InterfaceTable ([{"PhysAddr": "00-0C-29-1A-2B-3C"}]), BiosArea ({"FE061": "Award BIOS"}), Pack
// (the system-information pack, one member per sub-object, plus Shares, NetworkResources and
// Printers), Failures ({"Display.Refresh": {"Class": "EOSError", "Message": "Access is denied"}}).
//
// Malformed JSON raises EReadError naming the file and line; a member of the wrong type or out of
// range raises EReadError naming the file and the member ("machine.json: Pack.Display.Memory must be
// ...").
#include <string>
#include <string_view>

namespace varnolt::platform::profile {

class ProfilePlatform;

// Sets every member of the contract in `platform` from the JSON text; `fileName` names the file in
// error messages.
void applyMachineJson(std::string_view json, std::string_view fileName, ProfilePlatform& platform);

} // namespace varnolt::platform::profile
