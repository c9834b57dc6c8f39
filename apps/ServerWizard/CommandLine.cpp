/*
 * Turns the argument list into CommandLineOptions and at most one usage error. The whole list is
 * first scanned for a valid "--lang", so that an error found early is still told in that language.
 * ArgumentReader then walks the arguments once, and readOption takes each option and its values,
 * stopping at the first error. checkCombination then tests whether the options fit the chosen
 * command; this step is skipped for help and version.
 */
#include "CommandLine.h"

namespace varnolt::serverwizard {
namespace {

// Keeps a reference to the argument vector, so the vector must outlive the reader; next_ is the
// index of the next unread argument.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
    bool atEnd() const { return next_ >= arguments_.size(); }
    const std::string& take() { return arguments_[next_++]; }
    // The value after an option; false when it is missing or is another option.
    bool takeValue(std::string& value) {
        // Only a leading "--" counts as another option, so "--import --yes" fails on --import,
        // while a value such as "-x" or "/tmp" is taken.
        if (atEnd() || arguments_[next_].rfind("--", 0) == 0) return false;
        value = take();
        return true;
    }

private:
    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
};

using Outcome = std::optional<UsageError>;

Outcome setCommand(CommandLineOptions& options, Command command) {
    // Repeating the same command is allowed, for example "--script --script". Two different
    // commands, such as "--help --script", give ErrExclusive.
    if (options.command != Command::None && options.command != command) return UsageError{"ErrExclusive", ""};
    options.command = command;
    return std::nullopt;
}

Outcome missingValue(const std::string& option) { return UsageError{"ErrValue", option}; }

// Reads one option; an error when it is unknown or incomplete.
Outcome readOption(ArgumentReader& reader, CommandLineOptions& options) {
    const std::string option = reader.take();
    std::string value;
    if (option == "--help" || option == "-h" || option == "-?" || option == "/?")
        return setCommand(options, Command::Help);
    if (option == "--version") return setCommand(options, Command::Version);
    if (option == "--prepare") {
        // The folder is stored before the command is set; on ErrExclusive the whole parse stops
        // anyway.
        if (!reader.takeValue(options.repository)) return missingValue(option);
        return setCommand(options, Command::Prepare);
    }
    if (option == "--script") return setCommand(options, Command::Script);
    if (option == "--import") {
        if (!reader.takeValue(value)) return missingValue(option);
        options.importFolder = value;
        return std::nullopt;
    }
    // The comma expression sets the flag and then returns "no error".
    if (option == "--yes") return (options.yes = true), std::nullopt;
    if (option == "--share") {
        std::string server;
        std::string share;
        // Both values are required; when the server is missing, the share is not read, and either
        // gap reports "--share".
        if (!reader.takeValue(server) || !reader.takeValue(share)) return missingValue(option);
        // A later --share replaces an earlier one; the same holds for --map, --import and
        // --repository.
        options.share = std::make_pair(server, share);
        return std::nullopt;
    }
    if (option == "--map") {
        if (!reader.takeValue(value)) return missingValue(option);
        options.mappedPath = value;
        return std::nullopt;
    }
    if (option == "--repository") {
        if (!reader.takeValue(value)) return missingValue(option);
        options.scriptRepository = value;
        return std::nullopt;
    }
    if (option == "--mac") return (options.mac = true), std::nullopt;
    if (option == "--optimise" || option == "--optimize") return (options.optimise = true), std::nullopt;
    if (option == "--lang") {
        // A missing value or anything other than fr or en gives ErrLang with no subject.
        if (!reader.takeValue(value) || (value != "fr" && value != "en")) return UsageError{"ErrLang", ""};
        // fr maps to 0 and en to 1. This overwrites the code requestedLanguage found, so with
        // several --lang the last valid one decides the result.
        options.languageCode = value == "en" ? 1 : 0;
        return std::nullopt;
    }
    return UsageError{"ErrUnknown", option};
}

Outcome checkCombination(const CommandLineOptions& options) {
    // --lang belongs to neither group, so it is accepted with every command.
    const bool prepareOptions = options.importFolder || options.yes;
    const bool scriptOptions =
        options.share || options.mappedPath || options.mac || options.optimise || options.scriptRepository;
    // A line of options without a command, such as "--yes" alone, ends here.
    if (options.command == Command::None) return UsageError{"ErrNoCommand", ""};
    if (options.command == Command::Prepare && scriptOptions)
        return UsageError{"ErrScriptOnly", "--share, --map, --mac, --optimise, --repository"};
    if (options.command == Command::Script && prepareOptions) return UsageError{"ErrPrepareOnly", "--import, --yes"};
    // The share and the mapped path are two ways to reach the repository, so only one may be
    // given.
    if (options.share && options.mappedPath) return UsageError{"ErrShareMap", ""};
    return std::nullopt;
}

// The language asked for anywhere on the line, so that a usage error met before "--lang" is told
// in that language too.
std::optional<int> requestedLanguage(const std::vector<std::string>& arguments) {
    // Stops one short of the end, so a final "--lang" with no value is skipped. An invalid value
    // does not stop the search for a later valid one.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != "--lang") continue;
        if (arguments[i + 1] == "fr") return 0;
        if (arguments[i + 1] == "en") return 1;
    }
    return std::nullopt;
}

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    result.options.languageCode = requestedLanguage(arguments);
    ArgumentReader reader(arguments);
    while (!reader.atEnd())
        if ((result.error = readOption(reader, result.options))) return result;
    // Help and version ignore the other options, so "--help --yes" is not an error.
    if (result.options.command != Command::Help && result.options.command != Command::Version)
        result.error = checkCombination(result.options);
    return result;
}

} // namespace varnolt::serverwizard
