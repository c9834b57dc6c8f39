#include "WizardTestSupport.h"

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace varnolt::wizard::test {

bool exists(const std::string& path) { return std::filesystem::exists(path); }

bool ownerCanWrite(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

bool waitForFile(const std::string& path) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!exists(path)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace varnolt::wizard::test
