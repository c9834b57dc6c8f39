/*
 * Drives one census run: RunCensusAgent builds the form, whose FormCreate runs FormActivate under
 * a catch-all that records "ErrMain". FormActivate settles the workstation name, output directory
 * and base name from the platform and command line, runs the MAC step, may rename the files after
 * the first MAC address, clears the previous log once, then runs each census step and finally the
 * write step, all guarded.
 */
#include "agent/run/uPrincipale.h"

#include <algorithm>

#include "agent/facts/netint.h"
#include "agent/run/AgentFiles.h"
#include "agent/run/CommandLine.h"
#include "agent/run/ErrorLog.h"
#include "agent/run/FileBaseName.h"
#include "agent/run/HelpText.h"
#include "agent/run/SaveInventory.h"
#include "agent/run/StepMessages.h"
#include "agent/run/VersionStamp.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"
#include "shared/host/HostProcesses.h"

namespace varnolt::agent {
namespace {

// Restores the saved error mode however the census run ends.
class ErrorModeScope {
public:
    // Sets the census error mode and keeps the old one, which the destructor restores even when
    // the run throws.
    ErrorModeScope(platform::Platform& platform, unsigned mode)
        : platform_(platform), saved_(platform.ExchangeErrorMode(mode)) {}
    ~ErrorModeScope() { platform_.ExchangeErrorMode(saved_); }
    ErrorModeScope(const ErrorModeScope&) = delete;
    ErrorModeScope& operator=(const ErrorModeScope&) = delete;

private:
    platform::Platform& platform_;
    unsigned saved_;
};

std::string withoutMacSeparators(std::string address) {
    // e.g. "00:1A:2B:3C:4D:5E" becomes "001A2B3C4D5E", so colon and hyphen forms give the same
    // base name.
    std::erase_if(address, [](char c) { return c == ':' || c == '-'; });
    return address;
}

} // namespace

TfrmInventaire::TfrmInventaire(platform::Platform& platform, std::vector<std::string> params, std::string title,
                               std::string versionStamp, CensusProgram program)
    : platform_(platform), params_(std::move(params)), title_(std::move(title)), program_(std::move(program)),
      MSystemInfo(platform.systemInfo()) {
    run_.VersionStamp = std::move(versionStamp);
}

void TfrmInventaire::FormCreate() {
    host::ReportFileSizeLimitAsWriteError();  // a full disk or quota gives "ErrEcrit", not a killed agent
    try {
        FormActivate();
    } catch (...) {
        // Failures outside the guarded steps land here, such as a name that cannot name a file or
        // a failed ErrParam write.
        exitCode_ = AgentExitCode::RunFailed;
        HandleException(std::current_exception());
    }
}

void TfrmInventaire::FormActivate() {
    ErrorModeScope errorMode(platform_, kCensusErrorMode);
    if (!StartRun()) return;

    CensusContext context(platform_, MSystemInfo, record_, run_);
    RunMacStep(context);
    TakeMacBaseName();
    // When the MAC step failed, it has already deleted the log and written its record there;
    // LogReset keeps that record from being deleted.
    if (!run_.LogReset) DeletePreviousLog();
    run_.LogReset = true;

    // A step's failure is recorded under its key and the loop goes on; later steps read pack parts
    // that earlier ones refreshed, so the order matters.
    for (const CensusStep& step : program_.Steps) context.Guarded(step.Key, [&] { step.Run(context); });
    if (!context.Guarded("ErrEcrit", [&] { SaveInventory(run_, record_); }))
        exitCode_ = AgentExitCode::InventoryNotWritten;
    // The record's lists go with the form; the process ends right after.
}

bool TfrmInventaire::StartRun() {
    run_.WorkstationName = ReadWorkstationName(platform_);
    run_.OutputDirectory = includeTrailingPathDelimiter(extractFilePath(platform_.ExecutablePath()));
    TakeBaseName(run_.WorkstationName);
    run_.MacMode = false;
    run_.NtFamily = platform_.Version().PlatformId == platform::kPlatformWindowsNt;

    switch (ApplyCommandLine(params_, run_)) {
    case CommandLineOutcome::Census:
        return true;
    case CommandLineOutcome::Help:
        platform_.ShowMessage(title_, HelpText());
        return false;
    case CommandLineOutcome::Invalid:
        exitCode_ = AgentExitCode::InvalidParameter;
        // AddErrorRecord throws when the log cannot be written, and FormCreate then records
        // "ErrMain".
        AddErrorRecord(run_.RunLogPath(), run_.WorkstationName, "ErrParam",
                       run_.VersionStamp + std::string(StepMessage("ErrParam")));
        return false;
    }
    return false;
}

void TfrmInventaire::RunMacStep(CensusContext& context) {
    context.Guarded(program_.MacStep.Key, [&] {
        try {
            program_.MacStep.Run(context);
        } catch (...) {
            // The failure's record must be the first of a fresh log.
            DeletePreviousLog();
            run_.LogReset = true;
            // Rethrowing lets Guarded write the ErrMAC record into the log that was just cleared.
            throw;
        }
    });
}

void TfrmInventaire::TakeMacBaseName() {
    if (run_.MacMode && !record_.MACAddresses.empty()) TakeBaseName(withoutMacSeparators(record_.MACAddresses.front()));
}

void TfrmInventaire::TakeBaseName(const std::string& name) {
    if (const std::optional<std::string> safe = SafeFileBaseName(name)) {
        run_.FileBaseName = *safe;
        return;
    }
    // With both cleared, RunLogPath() is just ".log", so the ErrMain record for this throw is not
    // written to a path built from the rejected name.
    run_.OutputDirectory.clear();
    run_.FileBaseName.clear();
    throw EFCreateError("Cannot create file \"" + name + ".inv\". The name cannot name a file");
}

void TfrmInventaire::DeletePreviousLog() {
    DeleteAgentFile(run_.OutputDirectory + ansiUpperCase(run_.FileBaseName) + ".log");
}

void TfrmInventaire::HandleException(std::exception_ptr failure) {
    const FailureDescription described = describeFailure(failure);
    const std::string value =
        run_.VersionStamp + " " + described.message + " Exception Class = " + described.className;
    // The reporting variant leaves the record on standard error when the log cannot take it; there
    // is no step message, only the stamp and the failure.
    AddErrorRecordOrReport(run_.RunLogPath(), run_.WorkstationName, "ErrMain", value);
}

int RunCensusAgent(platform::Platform& platform, const std::vector<std::string>& params) {
    const std::string title = kApplicationTitle;
    const std::string versionStamp = VersionStamp(platform.ExecutableVersion());
    const FileNameIndexScope oneListingPerFolder;
    TfrmInventaire frmInventaire(platform, params, title, versionStamp);
    frmInventaire.FormCreate();
    return ExitCodeValue(frmInventaire.ExitCode());
}

} // namespace varnolt::agent
