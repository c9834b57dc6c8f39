// The step table against what the steps do: each step refreshes exactly the parts of the pack that
// it declares, in that order, and reads no part that it neither refreshes nor declares as read
// after an earlier step; the keys it guards inside come from the census items.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DriverFixtures.h"
#include "agent/run/CensusSteps.h"
#include "agent/run/StepMessages.h"
#include "platform/profile/ProfilePlatform.h"

namespace varnolt::agent {
namespace {

using platform::PackPart;

// The profile's pack, noting which parts are refreshed and read.
class RecordingSource : public platform::SystemInfoSource {
public:
    explicit RecordingSource(platform::SystemInfoSource& recorded) : recorded_(recorded) {}
    void Refresh(PackPart part, platform::SystemInfoData& data) override {
        Refreshed.push_back(part);
        recorded_.Refresh(part, data);
    }
    void BeforeRead(PackPart part, std::string_view property) override {
        Read.insert(part);
        recorded_.BeforeRead(part, property);
    }
    std::vector<PackPart> Refreshed;
    std::set<PackPart> Read;

private:
    platform::SystemInfoSource& recorded_;
};

std::string partNames(const auto& parts) {
    std::string names;
    for (PackPart part : parts) names += std::string(platform::packPartName(part)) + " ";
    return names;
}

// Runs the census steps over a sample profile as the driver does; notes per step what it refreshed
// (in order) and which parts it read.
struct StepTrace {
    std::vector<PackPart> Refreshed;
    std::set<PackPart> Read;
};
std::vector<StepTrace> traceSteps(const std::string& profile) {
    test::ScratchFolder scratch;
    auto recorded = platform::profile::ProfilePlatform::Load(std::string(VARNOLT_PROFILES_DIR) + "/" + profile);
    RecordingSource source(recorded->systemInfo());
    platform::TSystemInfo pack(source);
    CensusRecord record;
    RunState run;
    run.WorkstationName = run.FileBaseName = "PC01";
    run.OutputDirectory = scratch.path() + "/";
    run.NtFamily = recorded->Version().PlatformId == platform::kPlatformWindowsNt;
    CensusContext context(*recorded, pack, record, run);
    std::vector<StepTrace> traces;
    for (const CensusStepDeclaration& step : CensusStepDeclarations()) {
        source.Refreshed.clear();
        source.Read.clear();
        context.Guarded(std::string(step.Key), [&] { step.Run(context); });
        traces.push_back({source.Refreshed, source.Read});
    }
    return traces;
}

TEST(CensusStepTable, EachStepRefreshesAndReadsWhatItDeclares) {
    const auto steps = CensusStepDeclarations();
    std::vector<std::set<PackPart>> readEarlier(steps.size());
    for (const std::string profile : {"xp-workstation", "win98-machine", "win10-workstation", "win11-workstation"}) {
        const std::vector<StepTrace> traces = traceSteps(profile);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(profile + ", " + std::string(steps[i].Key));
            EXPECT_EQ(partNames(traces[i].Refreshed), partNames(steps[i].Refreshes));
            for (PackPart part : traces[i].Read)
                if (!steps[i].Refreshes.Contains(part)) readEarlier[i].insert(part);
        }
    }
    // What a step reads as an earlier step left it is declared, and nothing more.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::set<PackPart> declared(steps[i].ReadsEarlier.begin(), steps[i].ReadsEarlier.end());
        EXPECT_EQ(partNames(readEarlier[i]), partNames(declared)) << steps[i].Key;
    }
}

TEST(CensusStepTable, NestedKeysComeFromTheCensusItems) {
    const std::vector<std::string_view> familySpecific{"ErrCpuSpeed", "ErrBios", "ErrNetCards", "ErrModems"};
    EXPECT_EQ(NestedKeys("ErrOSSpe"), familySpecific);
    const std::vector<std::string_view> osDetails = NestedKeys("ErrOSInfo");
    ASSERT_EQ(osDetails.size(), 11u);
    EXPECT_EQ(osDetails.front(), "ErrProductID");
    EXPECT_EQ(osDetails.back(), "ErrTimeFormat");
    EXPECT_TRUE(NestedKeys("ErrMoni").empty());
}

TEST(CensusStepTable, EveryStepAndEveryKeyItGuardsHasItsMessage) {
    for (const CensusStepDeclaration& step : CensusStepDeclarations()) {
        EXPECT_FALSE(StepMessage(step.Key).empty()) << step.Key;
        // The OS details build their messages from their keys.
        if (step.Key == "ErrOSInfo") continue;
        for (std::string_view key : NestedKeys(step.Key)) EXPECT_FALSE(StepMessage(key).empty()) << key;
    }
}

TEST(CensusStepTable, TheProgramRunsTheDeclarationsInOrder) {
    const CensusProgram program = AgentCensusProgram();
    const auto declared = CensusStepDeclarations();
    ASSERT_EQ(program.Steps.size() + 1, declared.size());
    EXPECT_EQ(program.MacStep.Key, declared.front().Key);
    for (std::size_t i = 0; i < program.Steps.size(); ++i) EXPECT_EQ(program.Steps[i].Key, declared[i + 1].Key);
}

} // namespace
} // namespace varnolt::agent
