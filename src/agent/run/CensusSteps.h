#pragma once
// The census steps of one run, declared once, in the order in which the driver runs them: each
// step's error key, its function, the parts of the pack that it refreshes (in that order) and the
// parts that it reads after an earlier step refreshed them. The order matters beyond the log: the
// monitor step reads the device list that the drive step refreshed, the IP step the network that
// the MAC step refreshed. CensusSteps.cpp checks at compile time that no step reads a part that no
// step before it (or the step itself) refreshed, and that every census item names a step of the
// table; tests/agent_driver/CensusStepsTest.cpp checks the declarations against what the steps do.
//
// The keys that a step guards inside it ("ErrOSSpe": "ErrCpuSpeed", "ErrBios", ...; "ErrOSInfo":
// one per OS detail line) are the error keys of the census items it fills (NestedKeys).
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "agent/run/CensusContext.h"
#include "platform/SystemInfo.h"

namespace varnolt::agent {

// A few parts of the pack, in order.
class PackParts {
public:
    constexpr PackParts() = default;
    constexpr PackParts(std::initializer_list<platform::PackPart> parts) {
        for (platform::PackPart part : parts) parts_[count_++] = part;
    }
    constexpr const platform::PackPart* begin() const { return parts_.data(); }
    constexpr const platform::PackPart* end() const { return parts_.data() + count_; }
    constexpr bool Contains(platform::PackPart part) const {
        for (platform::PackPart listed : *this)
            if (listed == part) return true;
        return false;
    }

private:
    std::array<platform::PackPart, 3> parts_{};
    std::size_t count_ = 0;
};

struct CensusStepDeclaration {
    std::string_view Key; // the error key of its record ("ErrOS")
    void (*Run)(CensusContext&);
    PackParts Refreshes;    // refreshed by the step, in this order
    PackParts ReadsEarlier; // read by the step as an earlier step refreshed them
};

// The MAC step "ErrMAC" (run before the file base name is settled), then the 24 census steps from
// "ErrOS" to "ErrLogi".
std::span<const CensusStepDeclaration> CensusStepDeclarations();

// The keys that the step `stepKey` guards inside it, in the order of the census items.
std::vector<std::string_view> NestedKeys(std::string_view stepKey);

struct CensusStep {
    std::string Key;
    std::function<void(CensusContext&)> Run;
};
using CensusStepTable = std::vector<CensusStep>;

// Everything a census run executes: the MAC step, run before the file base name is settled, and
// the census steps proper.
struct CensusProgram {
    CensusStep MacStep;
    CensusStepTable Steps;
};

// The agent's census, from the declarations.
CensusProgram AgentCensusProgram();

} // namespace varnolt::agent
