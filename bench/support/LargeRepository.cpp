/*
 * Builds and finds the benchmark data on disk. The data folder comes from the environment or the
 * temporary folder; repositories of empty workstation files are made once and recognised later by
 * a mark file, and named folders are emptied for comparison runs. It also times one directory
 * listing, with or without per-entry status, in the Cost form that ProgramRun uses. Further
 * helpers place or remove a list file and read repository sizes and run counts from the command
 * line and environment.
 */
#include "support/LargeRepository.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnolt::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompleteMark = "complete.mark";

std::string workstationFile(std::size_t index) {
    char name[32];
    // Two files per workstation: even indexes give the inventory file and odd ones the log, so
    // index 5 gives PC0000002.log and 1,000,000 files cover 500,000 workstations.
    std::snprintf(name, sizeof name, "PC%07zu.%s", index / 2, index % 2 == 0 ? "inv" : "log");
    return name;
}

void createEmptyFile(const std::string& path) {
    // No O_TRUNC or O_EXCL: a file left by an interrupted earlier run is opened again without
    // error, so making a repository can be repeated.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    ::close(fd);
}

double cpuMilliseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // User plus system time of this process, with seconds and microseconds summed separately: 1 s
    // 200000 µs plus 0 s 900000 µs gives 1000 + 1100 = 2100 ms.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace

std::string benchDataFolder() {
    const char* chosen = std::getenv("VARNOLT_BENCH_DATA");
    // An unset variable and an empty one both fall back to the temporary folder.
    const fs::path folder = chosen != nullptr && *chosen != '\0' ? fs::path(chosen)
                                                                 : fs::temp_directory_path() / "varnolt-bench-data";
    fs::create_directories(folder);
    // The trailing '/' lets callers append file and folder names directly.
    return folder.string() + "/";
}

std::string largeRepository(std::size_t files) {
    const std::string folder = benchDataFolder() + "repository-" + std::to_string(files) + "/";
    // The mark sits beside the folder, so that the folder holds the workstation files alone.
    const std::string mark = benchDataFolder() + "repository-" + std::to_string(files) + "." + kCompleteMark;
    // Only the mark decides reuse; it is written after every workstation file, so an interrupted
    // build leaves no mark and is redone in full on the next call.
    if (fs::exists(mark)) return folder;
    std::fprintf(stderr, "making %s (%zu files, once)...\n", folder.c_str(), files);
    fs::create_directories(folder);
    for (std::size_t i = 0; i < files; ++i) createEmptyFile(folder + workstationFile(i));
    createEmptyFile(mark);
    return folder;
}

std::string emptyRepository(const std::string& name) {
    const std::string folder = benchDataFolder() + name + "/";
    // Anything left by an earlier call is deleted before the folder is made again.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

Cost listFolderOnce(const std::string& folder, bool withStatus, std::size_t* entries) {
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBefore = cpuMilliseconds();
    std::size_t count = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) throw std::runtime_error("cannot list " + folder);
    // Every entry readdir returns is counted, '.' and '..' included when they are returned.
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        // With status, an entry whose fstatat fails is skipped and not counted;
        // AT_SYMLINK_NOFOLLOW stats links themselves, as lstat does.
        if (withStatus && ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        ++count;
    }
    ::closedir(dir);
    Cost cost;
    // Both figures cover this process alone: opening, reading and closing the folder.
    cost.cpuMs = cpuMilliseconds() - cpuBefore;
    cost.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (entries != nullptr) *entries = count;
    return cost;
}

void removeFile(const std::string& folder, const std::string& name) {
    std::error_code ignored;
    // The error_code overload keeps a missing file or a failed removal from throwing.
    fs::remove(folder + name, ignored);
}

void placeListFile(const std::string& repository, bool withListFile) {
    if (!withListFile) return removeFile(repository, "Dozuvezad.ini");
    // Lines end in CRLF; the temporary stream is flushed and closed at the end of the statement.
    std::ofstream(repository + "Dozuvezad.ini", std::ios::binary)
        << "[ManualSoftwareCount]\r\nCount=1\r\n[ManualSoftware1]\r\nName=Outil\r\nPath=c:\\outil.exe\r\n";
}

std::vector<std::size_t> sizesFromArguments(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    // strtoul gives 0 for an argument that is not a number.
    for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
    if (sizes.empty()) sizes = {100000, 1000000};
    return sizes;
}

int runsEach(int otherwise) {
    const char* runs = std::getenv("VARNOLT_BENCH_RUNS");
    // Zero, negative or unparsable values give `otherwise`.
    return runs != nullptr && std::atoi(runs) > 0 ? std::atoi(runs) : otherwise;
}

} // namespace varnolt::bench
