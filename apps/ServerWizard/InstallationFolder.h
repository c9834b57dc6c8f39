#pragma once
// Where the wizard's installation folder (its language files, version marker, template tables and
// the agents it copies) lies. In the build tree and in an unpacked installation it is the folder of
// the program itself; in an installed prefix the program is in <prefix>/bin and the folder is
// <prefix>/share/varnolt.
#include <string>

namespace varnolt::serverwizard {

// `programFolder` is the folder of the running program, with its final delimiter.
std::string installationFolder(const std::string& programFolder);

} // namespace varnolt::serverwizard
