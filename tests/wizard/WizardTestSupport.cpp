/*
 * Small file-system helpers for the wizard tests: a presence check, an owner-write check, and a
 * snapshot of a folder tree for comparing it before and after an action. There is also a bounded
 * wait for a file expected to appear later.
 */
#include "WizardTestSupport.h"

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace varnolt::wizard::test {

bool exists(const std::string& path) { return std::filesystem::exists(path); }

bool ownerCanWrite(const std::string& path) {
    struct stat info {};
    // A failing stat counts as not writable.
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

std::map<std::string, std::string> folderSnapshot(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        // symlink_status describes a link itself rather than its target, so a link is recorded by
        // its target text and never followed.
        const fs::file_status status = entry.symlink_status();
        std::string facts = std::to_string(static_cast<int>(status.type())) + " " +
                            std::to_string(static_cast<unsigned>(status.permissions())) + " ";
        if (fs::is_symlink(status)) facts += fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(status)) facts += readFile(entry.path().string());
        // Keys are paths relative to the folder, so two folders with the same layout and contents
        // give equal snapshots.
        entries[fs::relative(entry.path(), folder).string()] = facts;
    }
    return entries;
}

bool waitForFile(const std::string& path) {
    // Polls every 5 ms and returns false once 20 seconds have passed without the file appearing.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!exists(path)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace varnolt::wizard::test
