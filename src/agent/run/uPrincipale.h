#pragma once
// The census agent's hidden main form and its run driver: start-up, command line, the workstation's
// identity and output directory, the guarded census steps in their fixed order, the write step, and
// the handler of failures that escape the census.
#include <exception>
#include <string>
#include <vector>

#include "agent/run/CensusContext.h"
#include "agent/run/CensusSteps.h"
#include "agent/run/ExitCodes.h"
#include "agent/run/RunState.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"

namespace varnolt::agent {

inline constexpr const char* kApplicationTitle = "Dozuvezad / Censagent";
// No critical-error box, no general-protection-fault box, no alignment-fault exceptions, no
// open-file error box: probing empty drives must never bring up a system dialog.
inline constexpr unsigned kCensusErrorMode = 0x8007;

// The main form. It is never shown: its creation runs the whole census.
class TfrmInventaire {
public:
    TfrmInventaire(platform::Platform& platform, std::vector<std::string> params, std::string title,
                   std::string versionStamp, CensusProgram program = AgentCensusProgram());
    TfrmInventaire(const TfrmInventaire&) = delete;
    TfrmInventaire& operator=(const TfrmInventaire&) = delete;

    // The creation handler: runs FormActivate under the process-wide failure handler.
    void FormCreate();
    // The census run. Failures outside the steps' guards propagate.
    void FormActivate();

    const RunState& Run() const { return run_; }
    // How the run ended, as the process's exit code reports it.
    AgentExitCode ExitCode() const { return exitCode_; }
    const CensusRecord& Record() const { return record_; }

private:
    // The process-wide failure handler: the record "ErrMain" in the run's log, as far as the run
    // state is known.
    void HandleException(std::exception_ptr failure);
    // Reads the identity and the default output directory; runs the command line. False when the
    // run ends there (help shown or invalid parameter recorded).
    bool StartRun();
    void RunMacStep(CensusContext& context);
    void TakeMacBaseName();
    // Makes `name` the file base name in its safe form (FileBaseName.h). A name that cannot name a
    // file is refused: the run's failure record then goes to ".log" in the current folder.
    void TakeBaseName(const std::string& name);
    // Deletes the previous run's log: output directory, base name in upper case, ".log".
    void DeletePreviousLog();

    platform::Platform& platform_;
    std::vector<std::string> params_;
    std::string title_;
    CensusProgram program_;
    platform::TSystemInfo MSystemInfo;
    CensusRecord record_;
    RunState run_;
    AgentExitCode exitCode_ = AgentExitCode::InventoryInPlace;
};

// The program: sets the title, computes the version stamp, creates the main form (whose creation
// takes the census) and returns the exit code: 0 when the inventory file is in place (or help was
// shown), otherwise the AgentExitCode of the record that ended the run.
int RunCensusAgent(platform::Platform& platform, const std::vector<std::string>& params);

} // namespace varnolt::agent
