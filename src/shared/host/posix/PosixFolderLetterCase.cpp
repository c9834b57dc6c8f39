// FolderIgnoresLetterCase (FolderLetterCase.h) on POSIX systems: the folder's case-folding attribute
// and the file system it lives on, as Linux reports them.
#include "shared/host/FolderLetterCase.h"

#include <fstream>
#include <iterator>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace varnolt::host {

#ifdef __linux__
namespace {

// This owns one folder descriptor, which is -1 when the open failed, and closes it once. Copying
// is deleted so that no two owners close it.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& folder)
        : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder() { if (fd_ >= 0) ::close(fd_); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool hasCaseFoldingAttribute(int folder) {
    int flags = 0; // the kernel reads and writes an int, whatever the request's declared size
    // A failed ioctl, for example on a file system without these flags, counts as no attribute.
    return ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL) != 0;
}

FileSystemFamily familyOf(int folder) {
    struct statfs info {};
    // When statfs fails, the folder is taken to be on no special family.
    if (::fstatfs(folder, &info) != 0) return FileSystemFamily::Other;
    switch (static_cast<unsigned long>(info.f_type)) {
    case MSDOS_SUPER_MAGIC: return FileSystemFamily::Fat; // vfat and msdos
    case EXFAT_SUPER_MAGIC: return FileSystemFamily::ExFat;
    default: return FileSystemFamily::Other;
    }
}

std::string superOptionsOf(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) != 0) return {};
    std::ifstream table("/proc/self/mountinfo", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()};
    // The mount table is matched by the folder's device numbers. A failed fstat yields empty
    // options.
    return SuperOptionsOfDevice(text, major(info.st_dev), minor(info.st_dev));
}

} // namespace

bool FolderIgnoresLetterCase(const std::string& folder) {
    const OpenFolder opened(folder);
    // A folder that cannot be opened is treated as case-sensitive.
    if (opened.get() < 0) return false;
    FolderCaseFacts facts;
    facts.CaseFoldingAttribute = hasCaseFoldingAttribute(opened.get());
    facts.Family = familyOf(opened.get());
    // Mount options are read only for FAT, the one family here whose answer depends on them.
    if (facts.Family == FileSystemFamily::Fat) facts.SuperOptions = superOptionsOf(opened.get());
    return IgnoresLetterCase(facts);
}
#else
// Other POSIX systems are always treated as case-sensitive.
bool FolderIgnoresLetterCase(const std::string&) { return false; }
#endif

} // namespace varnolt::host
