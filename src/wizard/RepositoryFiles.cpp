#include "wizard/RepositoryFiles.h"

#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnolt::wizard {
namespace {

bool statPath(const std::string& path, struct stat& info) {
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool isRegularEntry(const std::string& folder, const dirent& entry) {
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
    struct stat info {};
    return statPath(folder + entry.d_name, info) && S_ISREG(info.st_mode);
}

bool matchFrom(const std::string& name, std::size_t n, const std::string& mask, std::size_t m) {
    while (m < mask.size()) {
        const char wanted = mask[m];
        if (wanted == '*') {
            while (m < mask.size() && mask[m] == '*') ++m;
            if (m == mask.size()) return true;
            for (std::size_t from = n; from <= name.size(); ++from)
                if (matchFrom(name, from, mask, m)) return true;
            return false;
        }
        if (n == name.size()) return false;
        if (wanted != '?' && ansiUpperChar(wanted) != ansiUpperChar(name[n])) return false;
        ++n;
        ++m;
    }
    return n == name.size();
}

bool ntfsOrder(const std::string& a, const std::string& b) {
    const std::string ua = ansiUpperCase(a);
    const std::string ub = ansiUpperCase(b);
    const int byUpper = ua.compare(ub);
    return byUpper != 0 ? byUpper < 0 : a < b;
}

} // namespace

bool directoryExists(const std::string& path) {
    struct stat info {};
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return statPath(path, info) && !S_ISDIR(info.st_mode);
}

std::uint64_t fileSize(const std::string& path) {
    struct stat info {};
    return statPath(path, info) ? static_cast<std::uint64_t>(info.st_size) : 0;
}

bool matchesMask(const std::string& name, const std::string& mask) {
    if (mask == "*.*") return true;
    return matchFrom(name, 0, mask, 0);
}

std::vector<std::string> listFiles(const std::string& folder, const std::string& mask) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (matchesMask(name, mask) && isRegularEntry(folder, *entry)) names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), ntfsOrder);
    return names;
}

std::optional<std::string> findFirstFile(const std::string& folder, const std::string& mask) {
    std::vector<std::string> names = listFiles(folder, mask);
    if (names.empty()) return std::nullopt;
    return names.front();
}

std::string entryPath(const std::string& folder, const std::string& name) {
    const std::string wanted = folder + name;
    struct stat info {};
    if (statPath(wanted, info)) return wanted;
    const std::string found = findFileIgnoringCase(wanted);
    return !found.empty() && statPath(found, info) ? found : wanted;
}

bool entryExists(const std::string& folder, const std::string& name) {
    struct stat info {};
    return statPath(entryPath(folder, name), info);
}

bool createDirectory(const std::string& path) {
    std::string target = path;
    while (target.size() > 1 && (target.back() == '/' || target.back() == '\\')) target.pop_back();
    return ::mkdir(target.c_str(), 0777) == 0;
}

void deleteFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    throw EOSError(displayPath(path) + ": " + std::strerror(errno));
}

void ClearReadOnly(const std::string& path) {
    struct stat info {};
    if (!statPath(path, info) || (info.st_mode & S_IWUSR) != 0) return;
    if (::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) != 0)
        throw EOSError(displayPath(path) + ": " + std::strerror(errno));
}

std::string displayPath(const std::string& path) { return utf8ToAnsi(path); }

} // namespace varnolt::wizard
