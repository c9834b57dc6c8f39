#include "wizard/RepositoryPreparation.h"

#include "shared/Convert.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"
#include "wizard/AgentRun.h"
#include "wizard/LanguageTexts.h"
#include "wizard/RepositoryFiles.h"
#include "wizard/RepositoryState.h"
#include "wizard/SoftwareListFile.h"
#include "wizard/tables/TableFiles.h"
#include "wizard/tables/TreeTableRetirement.h"
#include "wizard/tables/uDMInventaire.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace varnolt::wizard {
namespace {

const char* const kRepositoryFolders[] = {"NetFile", "NetDB", "Client"};

// Ends the run once the progress window is hidden and queued clicks are gone, however it ends.
class ProgressWindowScope {
public:
    explicit ProgressWindowScope(WizardUi& ui) : ui_(ui) {}
    ~ProgressWindowScope() {
        ui_.ProgressHide();
        ui_.FlushMouseInput();
        ui_.ProcessMessages();
    }
    ProgressWindowScope(const ProgressWindowScope&) = delete;
    ProgressWindowScope& operator=(const ProgressWindowScope&) = delete;

private:
    WizardUi& ui_;
};

std::string withoutExtension(const std::string& fileName) { return changeFileExt(fileName, ""); }

void deleteFirstMatch(const std::string& folder, const std::string& mask) {
    if (const std::optional<std::string> name = findFirstFile(folder, mask)) deleteFile(folder + *name);
}

// A link at `name` in `folder` (letter case ignored) whose target does not exist is deleted.
void deleteDanglingLink(const std::string& folder, const std::string& name) {
    const std::string path = findFileIgnoringCase(folder + name);
    if (isLink(path) && !fileExists(path)) deleteFile(path);
}

} // namespace

// ---- progress accounting -------------------------------------------------------------------

void CopyProgressAccount::start(std::uint64_t total) {
    total_ = total;
    done_ = 0;
    current_ = 0;
    position_ = 0;
}

void CopyProgressAccount::nextFile() {
    done_ += current_;
    current_ = 0;
}

std::optional<int> CopyProgressAccount::CopyProgress(const CopyNotification& notification) {
    if (notification.kind == CopyNotification::Kind::StreamStarted) {
        current_ = notification.totalFileSize;
        return std::nullopt;
    }
    if (total_ == 0) return std::nullopt;  // nothing was measured: the bar stays where it is
    const double percent = static_cast<double>(notification.transferred + done_) * 100.0 / static_cast<double>(total_);
    const int position = std::clamp(static_cast<int>(std::nearbyint(percent)), 0, 100);
    if (position == position_) return std::nullopt;
    position_ = position;
    return position;
}

// ---- the run -------------------------------------------------------------------------------

RepositoryPreparation::RepositoryPreparation(PreparationSettings settings, const SoftwareListModel& softwareList,
                                             const WizardTexts& texts, WizardUi& ui)
    : settings_(std::move(settings)), softwareList_(softwareList), texts_(texts), ui_(ui) {
    settings_.repository = includeTrailingPathDelimiter(settings_.repository);
    settings_.wizardFolder = includeTrailingPathDelimiter(settings_.wizardFolder);
}

bool RepositoryPreparation::Run() {
    failure_.clear();
    const FileNameIndexScope oneListingPerFolder;
    try {
        ProgressWindowScope progressWindow(ui_);
        runSteps();
        return true;
    } catch (...) {
        const FailureDescription failure = describeFailure(std::current_exception());
        failure_ = failure.message + " (" + failure.className + ")";
        return false;
    }
}

void RepositoryPreparation::runSteps() {
    refuseLinkedFolders();
    const bool convertTree = treeNeedsConversion();
    deleteStaleControlFiles();
    createFolders();
    progress_.start(measure());
    ui_.ProgressShow(texts_.Text("Progress", "Copie"));
    copyAgent();
    upgradeOlderTables();
    copyTemplateTables();
    retireTreeTable(convertTree);
    copyVersionFile();
    copyClientInstaller();
}

std::string RepositoryPreparation::folder(const std::string& name) const {
    return entryPath(settings_.repository, name) + kPathDelimiter;
}

std::string RepositoryPreparation::agentFolder() const {
    return entryPath(settings_.wizardFolder, "Dozuvezad") + kPathDelimiter;
}

DataModulePaths RepositoryPreparation::dataModulePaths() const {
    return {settings_.repository, settings_.importFolder, settings_.wizardFolder};
}

std::string RepositoryPreparation::parentFolder() const {
    std::string wizard = settings_.wizardFolder;
    while (wizard.size() > 1 && (wizard.back() == '/' || wizard.back() == '\\')) wizard.pop_back();
    return extractFilePath(wizard);
}

// A tree table of a repository without any version marker, or of the 2.4 generation, predates
// the group tables and is converted like any repository below the limit. The decision is taken
// before anything changes, while "Config.ini" still tells the 2.4 generation apart, so that a
// version marker that is no number stops the run before it touches the repository.
bool RepositoryPreparation::treeNeedsConversion() const {
    if (!entryExists(folder("NetDB"), "vtv.db")) return false;
    const std::string version = ReadRepositoryVersion(settings_.repository);
    if (version == "na" || version == "24") return true;
    return StrToInt(version) < TreeConversionLimit;
}

// The folder names are looked up whatever their letter case, as every later step finds them.
void RepositoryPreparation::refuseLinkedFolders() {
    for (const char* name : kRepositoryFolders) {
        const std::string path = findFileIgnoringCase(settings_.repository + name);
        if (!isLink(path)) continue;
        const std::string message =
            displayPath(path) + textOr(texts_, "Msg", "FolderIsLink",
                                       " is a link (a symbolic link or a junction), and a folder of the "
                                       "repository never is one. The preparation stopped before changing anything: "
                                       "remove that link, then prepare the repository again.");
        ui_.Warn(message);
        throw EOSError(message);
    }
}

void RepositoryPreparation::deleteStaleControlFiles() {
    deleteFirstMatch(folder("NetFile"), "*.net");
    deleteFirstMatch(folder("NetDB"), "PARADOX.LCK");
    deleteFirstMatch(folder("NetDB"), "PDOXUSRS.LCK");
}

void RepositoryPreparation::createFolders() {
    for (const char* name : kRepositoryFolders) {
        if (directoryExists(entryPath(settings_.repository, name))) continue;
        if (createDirectory(settings_.repository + name)) continue;
        const std::string message =
            displayPath(settings_.repository) + name + " " + texts_.Text("Msg", "ProblemCreation");
        ui_.Warn(message);
        throw EOSError(message);
    }
}

std::uint64_t RepositoryPreparation::measure() const {
    std::uint64_t total = 0;
    if (const auto agent = findFirstFile(agentFolder(), "*.exe")) total += fileSize(agentFolder() + *agent);
    const std::string templates = entryPath(settings_.wizardFolder, "Tables") + kPathDelimiter;
    for (const std::string& name : listFiles(templates, "*.*"))
        if (!fileExists(entryPath(folder("NetDB"), name))) total += fileSize(templates + name);
    total += fileSize(entryPath(settings_.wizardFolder, "Version.ini"));
    if (const auto client = findFirstFile(parentFolder(), "Client*.exe")) total += fileSize(parentFolder() + *client);
    return total;
}

void RepositoryPreparation::showCopy(const std::string& name) {
    ui_.ProgressFile(displayPath(name) + texts_.Text("Progress", "Vers") + displayPath(settings_.repository));
    ui_.ProcessMessages();
}

void RepositoryPreparation::copyReporting(const std::string& source, const std::string& target, CopyMode mode) {
    copyFileWithProgress(source, target, mode, [this](const CopyNotification& notification) {
        if (const std::optional<int> position = progress_.CopyProgress(notification)) ui_.ProgressPosition(*position);
        if (notification.kind == CopyNotification::Kind::ChunkFinished) ui_.ProcessMessages();
    }, settings_.copyChunkSize);
    ClearReadOnly(target);
}

// ---- step 5: the agent ----------------------------------------------------------------------

void RepositoryPreparation::copyAgent() {
    const std::string agentFileName = copyAgentFile();
    runNativeAgent(agentFileName);
}

// Copies the Windows agent for the workstations, saving the special-software list beside it
// first. A failed copy (the agent may be running from the repository on a workstation) starts
// again from the search for the agent, a bounded number of times.
std::string RepositoryPreparation::copyAgentFile() {
    std::string lastFailure;
    for (int attempt = 1; attempt <= std::max(1, settings_.agentCopyAttempts); ++attempt) {
        const std::optional<std::string> agent = findFirstFile(agentFolder(), "*.exe");
        if (!agent) {
            const std::string message =
                textOr(texts_, "Msg", "AgentAbsent", "The census agent for the workstations is missing: ") +
                displayPath(agentFolder()) + "*.exe";
            ui_.Warn(message);
            throw EFOpenError(message);
        }
        showCopy(*agent);
        SaveSoftwareList(softwareList_, settings_.repository, changeFileExt(*agent, ".ini"));
        try {
            copyReporting(agentFolder() + *agent, entryPath(settings_.repository, *agent), CopyMode::Overwrite);
            return *agent;
        } catch (const Exception& failure) {
            lastFailure = failure.message();
        }
        if (attempt < settings_.agentCopyAttempts) {
            ui_.ProcessMessages();
            std::this_thread::sleep_for(settings_.agentCopyPause);
        }
    }
    const std::string message =
        textOr(texts_, "Msg", "AgentCopyFailed", "The census agent could not be copied into the repository: ") +
        lastFailure;
    ui_.Warn(message);
    throw EOSError(message);
}

// Starts this computer's own census into the repository with the native agent installed beside
// the Windows one ("Dozuvezad" beside "Dozuvezad.exe"). The agent runs by itself: the run neither
// waits for it nor lets it decide the outcome; an agent that cannot even be started is told.
void RepositoryPreparation::runNativeAgent(const std::string& agentFileName) {
    const std::string native = entryPath(agentFolder(), withoutExtension(agentFileName));
    if (!fileExists(native)) {
        const std::string message =
            textOr(texts_, "Msg", "AgentAbsent", "The census agent for the workstations is missing: ") +
            displayPath(native);
        ui_.Warn(message);
        throw EFOpenError(message);
    }
    try {
        startAgentDetached(native, agentArguments(settings_.repository, !settings_.uniqueNames));
    } catch (const Exception& failure) {
        ui_.Warn(textOr(texts_, "Msg", "AgentRunFailed", "The census of this computer failed: ") + failure.message());
    }
}

// ---- steps 6 to 13 --------------------------------------------------------------------------

std::string RepositoryPreparation::tableLeftMessage(const TableFileLeft& left) const {
    if (left.newNameTaken)
        return displayPath(left.oldPath) +
               textOr(texts_, "Msg", "TableNameTaken", " keeps its name, because this file already holds the new name: ") +
               displayPath(left.newPath);
    return displayPath(left.oldPath) + textOr(texts_, "Msg", "TableNotMoved", " could not be renamed to ") +
           displayPath(left.newPath);
}

void RepositoryPreparation::upgradeOlderTables() {
    const std::string tables = folder("NetDB");
    for (const TableFileLeft& left : UpgradeTableNames(settings_.repository)) ui_.Inform(tableLeftMessage(left));
    const std::string config = entryPath(settings_.repository, "Config.ini");
    if (fileExists(config)) deleteFile(config);
    const bool hasKeys = entryExists(tables, "NetKeys.db");
    if (hasKeys && !entryExists(tables, "AuditLic.db")) AddKeyCounter(dataModulePaths(), {"NoAudit"});
    if (hasKeys && !entryExists(tables, "Equipement.DB"))
        AddKeyCounter(dataModulePaths(), {"NoEmplacement", "NoEquip", "NoTypeEquip", "NoTypeEquipChamps"});
    // Without its group counter the tree conversion would file every group without a number.
    if (hasKeys) AddGroupCounter(dataModulePaths());
}

// Template tables go in only where the repository has no table file of that name: existing
// tables are never replaced. A link that leads nowhere holds no table: it is deleted (never
// written through) and the template takes its name. A table that cannot be put in place ends the
// run, unless the reason is that its file arrived there meanwhile.
void RepositoryPreparation::copyTemplateTables() {
    const std::string templates = entryPath(settings_.wizardFolder, "Tables") + kPathDelimiter;
    const std::string tables = folder("NetDB");
    for (const std::string& name : listFiles(templates, "*.*")) {
        if (fileExists(entryPath(tables, name))) continue;
        deleteDanglingLink(tables, name);
        showCopy(name);
        progress_.nextFile();
        try {
            copyReporting(templates + name, entryPath(tables, name), CopyMode::FailIfExists);
        } catch (const Exception&) {
            if (!fileExists(entryPath(tables, name))) throw;
        }
    }
}

// A tree table below the conversion limit is converted all or nothing and kept under a backup
// name; one the repository's generation has converted already is deleted.
void RepositoryPreparation::retireTreeTable(bool convert) {
    const std::string tree = entryPath(folder("NetDB"), kTreeTableName);
    if (!fileExists(tree)) return ForgetFinishedTreeConversion(settings_.repository);
    if (!convert) return deleteFile(tree);
    const TreeTableOutcome outcome = ConvertAndKeepTreeTable(dataModulePaths());
    if (outcome.rowsNotConverted == 0) return;
    ui_.Inform(std::to_string(outcome.rowsNotConverted) +
               textOr(texts_, "Msg", "TreeRowsNotConverted",
                      " rows of the old group tree gave no group and no membership; the old tree is kept in ") +
               displayPath(outcome.backupPath));
}

// The version marker is what tells the next run which generation the repository is: a run that
// could not write it has not completed.
void RepositoryPreparation::copyVersionFile() {
    showCopy("Version.ini");
    progress_.nextFile();
    copyReporting(entryPath(settings_.wizardFolder, "Version.ini"), entryPath(settings_.repository, "Version.ini"),
                  CopyMode::Overwrite);
}

void RepositoryPreparation::copyClientInstaller() {
    const std::optional<std::string> installer = findFirstFile(parentFolder(), "Client*.exe");
    if (!installer) return;
    showCopy(*installer);
    progress_.nextFile();
    copyReporting(parentFolder() + *installer, entryPath(folder("Client"), *installer), CopyMode::Overwrite);
}

bool PrepareRepository(const PreparationSettings& settings, const SoftwareListModel& softwareList,
                       const WizardTexts& texts, WizardUi& ui, std::string* failure) {
    RepositoryPreparation preparation(settings, softwareList, texts, ui);
    const bool ok = preparation.Run();
    if (failure != nullptr) *failure = preparation.failureMessage();
    return ok;
}

} // namespace varnolt::wizard
