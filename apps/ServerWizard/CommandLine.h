#pragma once
// The wizard's command-line mode:
//   ServerWizard --prepare <folder> [--import <previous-version folder>] [--yes]
//   ServerWizard --script [--share SERVER SHARE | --map PATH] [--mac] [--optimise] [--repository <folder>]
//                         [--lang fr|en]
//   ServerWizard --help | --version
// Arguments arrive as the host gives them (UTF-8 on Linux); paths stay host paths.
#include <optional>
#include <string>
#include <vector>

namespace varnolt::serverwizard {

enum class Command { None, Help, Version, Prepare, Script };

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
    std::optional<std::string> scriptRepository;  // the repository whose agent the lines run
    std::optional<int> languageCode;  // --lang fr|en
};

// What made no sense: the key of its text in section "CommandLine" of the language file, and
// what the text is about (an option, an argument), printed after it.
struct UsageError {
    std::string key;
    std::string subject;
};

struct ParseResult {
    CommandLineOptions options;
    std::optional<UsageError> error;  // none when the arguments made sense
};

ParseResult parseCommandLine(const std::vector<std::string>& arguments);

} // namespace varnolt::serverwizard
