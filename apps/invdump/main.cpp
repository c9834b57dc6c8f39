// invdump: prints an inventory file (".inv") as labelled text, or as JSON with --json.
// Exit codes: 0 printed, 1 not a valid inventory file, 2 wrong usage or unreadable file.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "InventoryDump.h"
#include "agent/InventoryFileReader.h"
#include "shared/Errors.h"

namespace {

constexpr const char* kUsage = "usage: invdump [--json] FILE.inv\n";

bool readWholeFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (path.empty() && !(arg.size() > 1 && arg.front() == '-')) {
            path = arg;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (path.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::string content;
    if (!readWholeFile(path, content)) {
        std::cerr << "invdump: cannot read " << path << "\n";
        return 2;
    }
    try {
        const auto blocks = varnolt::agent::ParseInventory(content);
        std::cout << (json ? varnolt::invdump::FormatJson(path, blocks) : varnolt::invdump::FormatText(path, blocks));
    } catch (const varnolt::EReadError& e) {
        std::cerr << "invdump: " << path << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
