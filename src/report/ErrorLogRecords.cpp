#include "report/ErrorLogRecords.h"

#include "shared/uMyIniFiles.h"

namespace varnolt::report {

ErrorLogContent ReadErrorLog(const std::string& path) {
    const TMemIniFile log(path);
    std::vector<std::string> sections;
    log.ReadSections(sections);
    ErrorLogContent content;
    // A log holds one section; a second one (two workstations sharing a base name) is kept too.
    for (const std::string& section : sections) {
        if (content.Workstation.empty()) content.Workstation = section;
        std::vector<std::string> keys;
        log.ReadSection(section, keys);
        for (const std::string& key : keys) content.Records.push_back({key, log.ReadString(section, key, "")});
    }
    return content;
}

} // namespace varnolt::report
