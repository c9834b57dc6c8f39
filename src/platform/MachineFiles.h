#pragma once
// The files of the workstation under census, named by Windows paths ("C:\Notes\Data\desktop5.dsk").
// The census probes these (antivirus definition files, special software, Office executables); the
// agent's own files (inventory file, log, special-software list) live on the host and are reached
// directly. A native backend passes paths to its own file system; the profile backend maps drive
// letters to its drives/<LETTER>/ folders.
#include <optional>
#include <string>

#include "shared/DateTime.h"
#include "platform/FileVersion.h"

namespace varnolt::platform {

class MachineFiles {
public:
    virtual ~MachineFiles() = default;
    // A regular file (not a folder) exists at that path.
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool DirectoryExists(const std::string& path) = 0;
    // The whole content; nullopt when the file does not exist. Raises EFOpenError when it exists
    // but cannot be read.
    virtual std::optional<std::string> ReadWholeFile(const std::string& path) = 0;
    // Last modification date and time (local); nullopt when the file does not exist.
    virtual std::optional<TDateTime> FileAge(const std::string& path) = 0;
    // The version numbers of the file's version resource; nullopt when the file has none or does
    // not exist.
    virtual std::optional<FileVersion> FileVersionOf(const std::string& path) = 0;
};

} // namespace varnolt::platform
