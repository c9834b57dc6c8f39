// Loaded into a program (LD_PRELOAD) by the benchmarks, to measure it in folders that fold letter
// case on a host whose kernel offers none (no case-folding support built in): the kernel's answer
// to FS_IOC_GETFLAGS for each folder named in $VARNOLT_BENCH_CASE_FOLDING (paths separated by ':')
// gains the case-folding attribute. Nothing else changes: the program's own code runs as it would
// in such a folder, and every name it uses there as written is one the benchmark made so.
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <linux/fs.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool isNamedFolder(int fd) {
    const char* named = std::getenv("VARNOLT_BENCH_CASE_FOLDING");
    if (named == nullptr) return false;
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    const std::string folder(target, static_cast<std::size_t>(length));
    std::string_view list = named;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (withoutTrailingSlash(std::string(list.substr(0, colon))) == folder) return true;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return false;
}

} // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    using Ioctl = int (*)(int, unsigned long, void*);
    static const Ioctl system = reinterpret_cast<Ioctl>(::dlsym(RTLD_NEXT, "ioctl"));
    const int result = system(fd, request, argument);
    if (result == 0 && request == FS_IOC_GETFLAGS && isNamedFolder(fd)) *static_cast<int*>(argument) |= FS_CASEFOLD_FL;
    return result;
}
