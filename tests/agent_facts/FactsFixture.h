/*
 * Wires a recorded profile platform, the system information pack built from it, an empty census
 * record and run state into one census context whose logs go to a scratch folder. Tests change the
 * platform's data, refresh the matching pack section where a step needs it, call a collect step on
 * ctx, then inspect record or read the log back through logEntries.
 */
#pragma once
// A census context over a recorded workstation (PC01, NT family, stamp 2700) writing its logs into a
// temporary folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "agent/run/CensusContext.h"
#include "platform/SystemInfo.h"
#include "platform/profile/ProfilePlatform.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "support/TempFolder.h"

namespace varnolt::agent::testing {

class FactsFixture : public ::testing::Test {
protected:
    // Members are built in declaration order, so the platform must come before the pack made from
    // it, and record and run before the context that holds them.
    platform::profile::ProfilePlatform platform;
    platform::TSystemInfo pack{platform.systemInfo()};
    CensusRecord record;
    RunState run;
    CensusContext ctx{platform, pack, record, run};
    varnolt::test::TempFolder scratch{"varnolt-facts"};
    std::filesystem::path folder{scratch.path()};

    void SetUp() override {
        run.WorkstationName = "PC01";
        run.FileBaseName = "PC01";
        run.OutputDirectory = folder.string() + "/";
        run.VersionStamp = "2700";
        run.NtFamily = true;
    }

    // Sets the run flag and the platform version together so both describe the 9x family; the
    // defaults give version 4.10.2222.
    void use9xFamily(std::uint32_t minor = 10, std::uint32_t build = 2222) {
        run.NtFamily = false;
        platform.VersionValue = {platform::kPlatformWindows9x, 4, minor, build, ""};
    }
    // Makes the named platform operation throw the given exception class and message; injecting
    // the same operation again replaces the earlier failure.
    void inject(const std::string& operation, const std::string& className = "EOSError",
                const std::string& message = "Access is denied") {
        platform.Failures[operation] = {className, message};
    }

    // The entries of a log file (key -> value) under the section of the workstation name; empty
    // when the file does not exist.
    std::map<std::string, std::string> logEntries(const std::string& baseName) const {
        std::map<std::string, std::string> entries;
        std::ifstream in(folder / (baseName + ".log"), std::ios::binary);
        if (!in) return entries;
        std::stringstream content;
        content << in.rdbuf();
        bool inSection = false;
        for (const std::string& line : splitLines(content.str())) {
            // Any line starting with '[' opens a section; only entries under exactly "[PC01]"
            // count, and a later duplicate key overwrites an earlier one.
            if (!line.empty() && line.front() == '[') {
                inSection = line == "[" + run.WorkstationName + "]";
                continue;
            }
            const auto eq = line.find('=');
            // Lines without '=' are ignored; the value is everything after the first '='.
            if (inSection && eq != std::string::npos) entries[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return entries;
    }
    std::map<std::string, std::string> runLog() const { return logEntries(run.FileBaseName); }
};

inline platform::TDevice device(std::string className, std::string friendlyName, std::string description = "") {
    platform::TDevice d;
    d.ClassName = std::move(className);
    d.FriendlyName = std::move(friendlyName);
    d.Description = std::move(description);
    // The friendly name, or the description when the friendly name is empty.
    d.Name = d.FriendlyName.empty() ? d.Description : d.FriendlyName;
    return d;
}

} // namespace varnolt::agent::testing
