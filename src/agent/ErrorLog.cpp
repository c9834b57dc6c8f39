#include "agent/ErrorLog.h"

#include "shared/uMyIniFiles.h"

namespace varnolt::agent {

void AddErrorRecord(const std::string& logPath, const std::string& section, const std::string& key,
                    const std::string& value) {
    TMemIniFile log(logPath);
    log.WriteString(section, key, value);
    log.UpdateFile();
}

std::string FormatFailureRecord(const std::string& versionStamp, const std::string& message,
                                const std::string& failureMessage, const std::string& className) {
    return versionStamp + message + " " + failureMessage + " Exception Class = " + className;
}

} // namespace varnolt::agent
