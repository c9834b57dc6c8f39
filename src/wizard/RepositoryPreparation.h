#pragma once
// The preparation run of a repository R from the wizard's installation folder W: the folders
// "NetFile", "NetDB" and "Client", the census agent and its special-software list, the upkeep of
// tables of older generations, the template tables, the version marker and the client installer
// (the first "Client*.exe" in W's parent folder P). The native agent in W + "Dozuvezad" is started
// once against R and left to run, so that this computer's own inventory lands there.
//
// A link (or junction) that stands at one of the three folder names stops the run before its first
// step: every workstation can plant one there, and the run would follow it with its copies, its
// deletions and its tables.
//
// Any failure ends the run with false; what has been done stays done, and running again is safe.
// The progress window is hidden at the end in every case.
#include "wizard/FileCopy.h"
#include "wizard/SoftwareList.h"
#include "wizard/WizardTexts.h"
#include "wizard/WizardUi.h"
#include "wizard/tables/TableFiles.h"
#include "wizard/tables/uDMInventaire.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace varnolt::wizard {

// Below this repository version, the old tree table "vtv.db" is converted before it is deleted.
inline constexpr int TreeConversionLimit = 2490;

struct PreparationSettings {
    std::string repository;                  // R, ending with a delimiter
    std::string wizardFolder;                // W, ending with a delimiter
    std::string importFolder;                // Q: the previous version's folder (may be empty)
    bool uniqueNames = true;                 // rbUnique: the agent runs without "/Mac"
    int agentCopyAttempts = 5;               // bound on the attempts to copy the agent
    std::chrono::milliseconds agentCopyPause{1000};   // between two attempts
    std::uint64_t copyChunkSize = 1 << 20;   // progress is reported after every chunk
};

// The byte counters of one run and the bar position they give.
class CopyProgressAccount {
public:
    void start(std::uint64_t total);
    // Before each copy after the agent's: the file just finished counts as done.
    void nextFile();
    // The copy routine's notification; returns the new bar position when it changed.
    std::optional<int> CopyProgress(const CopyNotification& notification);

    std::uint64_t total() const { return total_; }
    std::uint64_t done() const { return done_; }
    std::uint64_t current() const { return current_; }

private:
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    std::uint64_t current_ = 0;
    int position_ = 0;
};

class RepositoryPreparation {
public:
    RepositoryPreparation(PreparationSettings settings, const SoftwareListModel& softwareList,
                          const WizardTexts& texts, WizardUi& ui);

    // PrepareRepository: true when the run completed.
    bool Run();
    // Why the last run ended with false (message and failure class); empty after success.
    const std::string& failureMessage() const { return failure_; }

private:
    void runSteps();
    void refuseLinkedFolders();
    void deleteStaleControlFiles();
    void createFolders();
    std::uint64_t measure() const;
    void copyAgent();
    std::string copyAgentFile();
    void runNativeAgent(const std::string& agentFileName);
    void upgradeOlderTables();
    std::string tableLeftMessage(const TableFileLeft& left) const;
    void copyTemplateTables();
    void retireTreeTable(bool convert);
    void copyVersionFile();
    void copyClientInstaller();
    bool treeNeedsConversion() const;
    void showCopy(const std::string& name);
    void copyReporting(const std::string& source, const std::string& target, CopyMode mode);

    std::string folder(const std::string& name) const;
    std::string agentFolder() const;
    std::string parentFolder() const;
    DataModulePaths dataModulePaths() const;

    PreparationSettings settings_;
    const SoftwareListModel& softwareList_;
    const WizardTexts& texts_;
    WizardUi& ui_;
    CopyProgressAccount progress_;
    std::string failure_;
};

// The preparation run in one call.
bool PrepareRepository(const PreparationSettings& settings, const SoftwareListModel& softwareList,
                       const WizardTexts& texts, WizardUi& ui, std::string* failure = nullptr);

} // namespace varnolt::wizard
