#pragma once
// Helpers of the driver's tests: a scratch folder, whole-file reads and writes, and the entries of
// an error log.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/uMyIniFiles.h"
#include "support/TempFolder.h"

namespace varnolt::agent::test {

// A scratch folder whose files the census writes (dir() is the agent's output directory).
class ScratchFolder : public varnolt::test::TempFolder {
public:
    ScratchFolder() : TempFolder("varnolt-driver") {}

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path())) out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

using varnolt::test::readFile;

inline bool fileExists(const std::string& file) { return std::filesystem::is_regular_file(file); }

// Every entry of one section of an INI file, name -> value.
inline std::map<std::string, std::string> logEntries(const std::string& file, const std::string& section) {
    TMemIniFile ini(file);
    std::vector<std::string> names;
    ini.ReadSection(section, names);
    std::map<std::string, std::string> out;
    for (const auto& name : names) out[name] = ini.ReadString(section, name, "");
    return out;
}

// Runs `body` in a child process whose files cannot grow past `bytes` (writes beyond fail with
// EFBIG, as on a full disk) and returns the child's exit code: what `body` returned, or 99 when it
// escaped with an exception, -1 when a signal ended it. `ignoreSignal` false leaves SIGXFSZ as the
// system sets it (it ends the process), as a program starts.
inline int runWithFileSizeLimit(rlim_t bytes, const std::function<int()>& body, bool ignoreSignal = true) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace varnolt::agent::test
