// invdump: prints inventory files (".inv") as labelled text, or as JSON with --json.
// Exit codes: 0 printed, 1 not a valid inventory file, 2 wrong usage or unreadable file or folder.
#include "DumpCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    return varnolt::invdump::runDump(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
