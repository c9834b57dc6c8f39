#pragma once
// The wizard's command-line mode:
//   ServerWizard --prepare <folder> [--import <previous-version folder>] [--yes]
//   ServerWizard --script [--share SERVER SHARE | --map PATH] [--mac] [--optimise] [--lang fr|en]
//   ServerWizard --help
// Arguments arrive as the host gives them (UTF-8 on Linux); paths stay host paths.
#include <optional>
#include <string>
#include <vector>

namespace varnolt::serverwizard {

enum class Command { None, Help, Prepare, Script };

struct CommandLineOptions {
    Command command = Command::None;
    // --prepare
    std::string repository;
    std::optional<std::string> importFolder;
    bool yes = false;
    // --script
    std::optional<std::pair<std::string, std::string>> share;  // SERVER, SHARE
    std::optional<std::string> mappedPath;
    bool mac = false;
    bool optimise = false;
    std::optional<int> languageCode;  // --lang fr|en
};

struct ParseResult {
    CommandLineOptions options;
    std::string error;  // empty when the arguments made sense
};

ParseResult parseCommandLine(const std::vector<std::string>& arguments);

} // namespace varnolt::serverwizard
