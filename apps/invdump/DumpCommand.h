#pragma once
// invdump's command line: the inventory files named, each a file or a folder whose inventory
// files (".inv", letter case aside) are all printed, in name order.
//   invdump [--json] FILE.inv|FOLDER...    invdump --help    invdump --version
// Text output prints the files one after the other; JSON output is one object for a single file
// named as such, one array of objects for a folder or several names.
#include <iosfwd>
#include <string>
#include <vector>

namespace varnolt::invdump {

inline constexpr int kExitPrinted = 0;     // every file was printed
inline constexpr int kExitNotInventory = 1;  // a file is not a valid inventory file
inline constexpr int kExitUnreadable = 2;  // wrong usage, or a file or folder that cannot be read

// Runs invdump with `arguments` (argv[1..]); returns the exit code. A file that cannot be printed
// is told on `err` with its reason and the others are printed all the same; the exit code is the
// worst outcome.
int runDump(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace varnolt::invdump
