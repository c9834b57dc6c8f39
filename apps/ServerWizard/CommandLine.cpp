#include "CommandLine.h"

namespace varnolt::serverwizard {
namespace {

class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
    bool atEnd() const { return next_ >= arguments_.size(); }
    const std::string& take() { return arguments_[next_++]; }
    // The value after an option; false when it is missing or is another option.
    bool takeValue(std::string& value) {
        if (atEnd() || arguments_[next_].rfind("--", 0) == 0) return false;
        value = take();
        return true;
    }

private:
    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
};

bool setCommand(CommandLineOptions& options, Command command, std::string& error) {
    if (options.command != Command::None && options.command != command) {
        error = "--prepare, --script and --help exclude one another";
        return false;
    }
    options.command = command;
    return true;
}

// Reads one option; false (with `error` set) when it is unknown or incomplete.
bool readOption(ArgumentReader& reader, CommandLineOptions& options, std::string& error) {
    const std::string option = reader.take();
    std::string value;
    if (option == "--help" || option == "-h" || option == "-?" || option == "/?")
        return setCommand(options, Command::Help, error);
    if (option == "--prepare") {
        if (!reader.takeValue(options.repository)) return (error = "--prepare needs a folder"), false;
        return setCommand(options, Command::Prepare, error);
    }
    if (option == "--script") return setCommand(options, Command::Script, error);
    if (option == "--import") {
        if (!reader.takeValue(value)) return (error = "--import needs a folder"), false;
        options.importFolder = value;
        return true;
    }
    if (option == "--yes") return (options.yes = true);
    if (option == "--share") {
        std::string server;
        std::string share;
        if (!reader.takeValue(server) || !reader.takeValue(share))
            return (error = "--share needs a server name and a share name"), false;
        options.share = std::make_pair(server, share);
        return true;
    }
    if (option == "--map") {
        if (!reader.takeValue(value)) return (error = "--map needs a path"), false;
        options.mappedPath = value;
        return true;
    }
    if (option == "--mac") return (options.mac = true);
    if (option == "--optimise" || option == "--optimize") return (options.optimise = true);
    if (option == "--lang") {
        if (!reader.takeValue(value) || (value != "fr" && value != "en"))
            return (error = "--lang takes fr or en"), false;
        options.languageCode = value == "en" ? 1 : 0;
        return true;
    }
    error = "unknown argument: " + option;
    return false;
}

std::string checkCombination(const CommandLineOptions& options) {
    const bool prepareOptions = options.importFolder || options.yes;
    const bool scriptOptions = options.share || options.mappedPath || options.mac || options.optimise;
    if (options.command == Command::None) return "--prepare, --script or --help is needed";
    if (options.command == Command::Prepare && scriptOptions) return "these options belong to --script";
    if (options.command == Command::Script && prepareOptions) return "these options belong to --prepare";
    if (options.share && options.mappedPath) return "--share and --map exclude one another";
    return {};
}

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    ArgumentReader reader(arguments);
    while (!reader.atEnd())
        if (!readOption(reader, result.options, result.error)) return result;
    if (result.options.command != Command::Help) result.error = checkCombination(result.options);
    return result;
}

} // namespace varnolt::serverwizard
