#include "WizardTestSupport.h"

#include <filesystem>
#include <sys/stat.h>

namespace varnolt::wizard::test {

bool exists(const std::string& path) { return std::filesystem::exists(path); }

bool ownerCanWrite(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

} // namespace varnolt::wizard::test
