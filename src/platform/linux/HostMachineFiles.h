#pragma once
// The workstation's files named by Windows paths, on a Linux machine: drive C: is the root folder
// ("C:\opt\app\run.sh" is /opt/app/run.sh), a path that starts with "/" is taken as a Linux path,
// backslashes become slashes, and names match whatever their letter case (as on Windows). Other
// drive letters and network paths hold nothing.
#include <optional>
#include <string>

#include "platform/MachineFiles.h"
#include "platform/linux/SystemFiles.h"

namespace varnolt::platform::linuxbackend {

class HostMachineFiles : public MachineFiles {
public:
    explicit HostMachineFiles(const SystemFiles& files) : files_(files) {}

    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    std::optional<std::string> ReadWholeFile(const std::string& path) override;
    std::optional<TDateTime> FileAge(const std::string& path) override;
    std::optional<FileVersion> FileVersionOf(const std::string& path) override;

    // The host path of a workstation path; nullopt when it names nothing on this machine.
    std::optional<std::string> HostPathOf(const std::string& path) const;

private:
    const SystemFiles& files_;
};

} // namespace varnolt::platform::linuxbackend
