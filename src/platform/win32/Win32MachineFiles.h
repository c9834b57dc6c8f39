#pragma once
// The workstation's files are this machine's files: Windows paths go to the ANSI file calls as
// they are.
#include "platform/MachineFiles.h"

namespace varnolt::platform::win32 {

class Win32MachineFiles : public MachineFiles {
public:
    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    std::optional<std::string> ReadWholeFile(const std::string& path) override;
    std::optional<TDateTime> FileAge(const std::string& path) override;
    std::optional<FileVersion> FileVersionOf(const std::string& path) override;
};

} // namespace varnolt::platform::win32
