/*
 * Runs host programs and Wine for the tests, each through runProcess. runProcess spawns the
 * program with the current environment minus display variables plus the caller's changes, and
 * captures standard output and error together in one string. The Wine wrappers add the prefix
 * settings and put the arguments after the Wine program; the path, computer-name and inventory
 * helpers build on them. TempFolder gives each test a fresh folder that is removed with its
 * contents at destruction, and readFileBytes gives an empty string for a missing file, which the
 * status checks rely on.
 */
#include "WineProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/Cp1252.h"

extern char** environ;

namespace varnolt::winetest {

namespace fs = std::filesystem;

namespace {

// A later entry with a name already seen replaces it, entries without '=' are dropped, and the map
// keeps names sorted. Display variables are removed before the changes apply, so a child sees a
// display only when changes set one; an empty value in changes removes the variable.
std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    variables.erase("DISPLAY");
    variables.erase("WAYLAND_DISPLAY");
    for (const auto& [name, value] : changes) {
        if (value.empty()) variables.erase(name);
        else variables[name] = value;
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
    return result;
}

// The pointers point into the texts' buffers, so texts must outlive the result and must not grow;
// the final nullptr ends the list as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

const std::map<std::string, std::string>& wineEnvironment() {
    static const std::map<std::string, std::string> environment{
        {"WINEPREFIX", VARNOLT_WINE_PREFIX}, {"WINEDEBUG", "-all"}, {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
    return environment;
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment) {
    // Copied because the spawn needs writable char pointers into the strings.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = childEnvironment(environment);
    auto argPointers = pointers(arguments);
    auto envPointers = pointers(variables);

    // mkstemp replaces the X's in place, so the template must be a writable array.
    char outputName[] = "/tmp/varnolt-wine-output-XXXXXX";
    const int outputFile = mkstemp(outputName);
    if (outputFile < 0) throw std::runtime_error("cannot create a temporary file");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outputFile, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFile, STDERR_FILENO);
    // Standard input comes from /dev/null, so a child that reads input gets end of file at once.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    const int spawned = posix_spawn(&child, arguments.front().c_str(), &actions, nullptr, argPointers.data(),
                                    envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outputFile);
    ProcessResult result;
    if (spawned == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal gives 128 plus its number, e.g. 137 for signal 9.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.output = readFileBytes(outputName);
    unlink(outputName);
    // On a failed spawn the captured output is replaced by the reason.
    if (spawned != 0) result.output = "cannot start " + arguments.front() + ": " + std::strerror(spawned);
    return result;
}

std::optional<std::string> wineUnavailableReason() {
    const std::string status = readFileBytes(VARNOLT_WINE_STATUS);
    if (status == "ok") return std::nullopt;
    if (status.empty()) return std::string("the Wine prefix was not prepared (run the whole suite: test wine_prefix sets it up)");
    return status;
}

namespace {

ProcessResult runWineWith(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& extra) {
    std::vector<std::string> argv{VARNOLT_WINE_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::map<std::string, std::string> environment = wineEnvironment();
    // map::insert keeps existing keys, so extra cannot override WINEPREFIX, WINEDEBUG or
    // WINEDLLOVERRIDES.
    environment.insert(extra.begin(), extra.end());
    return runProcess(argv, environment);
}

} // namespace

ProcessResult runWine(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment) {
    return runWineWith(arguments, environment);
}

ProcessResult runWindowsAgent(const std::vector<std::string>& arguments, const fs::path& profile) {
    std::vector<std::string> argv{VARNOLT_WINDOWS_AGENT};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (profile.empty()) return runWineWith(argv, {});
    // The profile goes to the agent as a Wine path, whereas runNativeAgent passes the host path.
    return runWineWith(argv, {{"VARNOLT_PROFILE", winePath(profile)}});
}

ProcessResult runNativeAgent(const fs::path& profile, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{VARNOLT_NATIVE_AGENT};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runProcess(argv, {{"VARNOLT_PROFILE", profile.string()}});
}

std::string winePath(const fs::path& hostPath) {
    std::string path = fs::absolute(hostPath).string();
    std::replace(path.begin(), path.end(), '/', '\\');
    // e.g. /tmp/a/b gives Z:\tmp\a\b; a relative path is first made absolute against the current
    // directory.
    return "Z:" + path;
}

std::string wineComputerName() {
    // Computed once per process and kept; only the first line of cmd's output is used, trimmed.
    static const std::string name = [] {
        const ProcessResult result = runWine({"cmd", "/c", "echo", "%COMPUTERNAME%"});
        std::string text = result.output;
        const std::size_t end = text.find_first_of("\r\n");
        return trimText(end == std::string::npos ? text : text.substr(0, end));
    }();
    return name;
}

fs::path wineDriveC() { return fs::path(VARNOLT_WINE_PREFIX) / "drive_c"; }

nlohmann::json dumpInventory(const fs::path& inventoryFile) {
    const ProcessResult result = runProcess({VARNOLT_INVDUMP, "--json", inventoryFile.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // With exceptions off, a parse failure returns a discarded value, which callers check with
    // is_discarded.
    return nlohmann::json::parse(result.output, nullptr, false);
}

std::vector<std::string> blockLines(const nlohmann::json& dump, int number) {
    for (const auto& block : dump.at("blocks"))
        if (block.at("block").get<int>() == number) return block.at("lines").get<std::vector<std::string>>();
    // A missing block is a non-fatal failure with an empty result, so the test goes on.
    ADD_FAILURE() << "no block " << number;
    return {};
}

std::string headerLine(const nlohmann::json& dump, int line) {
    for (const auto& entry : dump.at("header"))
        if (entry.at("line").get<int>() == line) return entry.at("text").get<std::string>();
    ADD_FAILURE() << "no header line " << line;
    return {};
}

TempFolder::TempFolder() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("varnolt-wine-" + std::to_string(random()));
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors are ignored so the destructor never throws.
    fs::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    // Sorted so two folders' listings compare as equal lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace varnolt::winetest
