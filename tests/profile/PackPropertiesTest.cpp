// The pack's property lists (SystemInfo.h): each property is read from its member of machine.json
// into its own field, and a property's read fails under its own name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/SystemInfo.h"
#include "platform/profile/MachineJson.h"
#include "platform/profile/ProfilePlatform.h"
#include "shared/Errors.h"

namespace varnolt::platform::profile {
namespace {

// {"Pack": {"A": {"B": value}}} for the member "A.B".
std::string machineJsonWith(std::string_view member, const std::string& value) {
    // Builds nested objects from a dotted member path. For "A.B" and value "1": the loop adds
    // {"A": and drops "A.", making depth 2. The tail adds {"B": 1}, and two closing braces give
    // {"Pack": {"A": {"B": 1}}}. depth counts the braces opened before the last member's own
    // object.
    std::string json = "{\"Pack\": ";
    std::size_t depth = 1;
    for (std::size_t dot = member.find('.'); dot != std::string_view::npos; dot = member.find('.'), ++depth) {
        json += "{\"" + std::string(member.substr(0, dot)) + "\": ";
        member.remove_prefix(dot + 1);
    }
    json += "{\"" + std::string(member) + "\": " + value + "}";
    return json + std::string(depth, '}');
}

// For each property, loads a JSON holding only that property's value into a fresh platform. It
// then checks every field of the pack, so a property read into the wrong field, or two properties
// sharing one field, fails. The values differ per index and never equal the defaults, so untouched
// fields cannot match by accident.
template <typename Value, std::size_t Count, typename Make>
void expectEachReadIntoItsField(const std::array<PackProperty<Value>, Count>& properties, Make valueFor) {
    for (std::size_t i = 0; i < Count; ++i) {
        const auto& [jsonValue, expected] = valueFor(i);
        ProfilePlatform platform;
        applyMachineJson(machineJsonWith(properties[i].JsonMember, jsonValue), "machine.json", platform);
        // Only this property's field holds the value.
        for (std::size_t other = 0; other < Count; ++other)
            EXPECT_EQ(properties[other].Field(platform.PackData) == expected, other == i)
                << properties[i].JsonMember << " / " << properties[other].JsonMember;
    }
}

TEST(PackProperties, EachIsReadFromItsMemberIntoItsOwnField) {
    expectEachReadIntoItsField(kPackTexts, [](std::size_t i) {
        return std::pair{"\"text " + std::to_string(i) + "\"", "text " + std::to_string(i)};
    });
    expectEachReadIntoItsField(kPackTextLists, [](std::size_t i) {
        return std::pair{"[\"entry " + std::to_string(i) + "\"]", std::vector<std::string>{"entry " + std::to_string(i)}};
    });
    // 1000 + i stays non-zero and distinct per property, so only the written field can equal it.
    const auto number = [](std::size_t i) { return std::pair{std::to_string(1000 + i), 1000 + i}; };
    expectEachReadIntoItsField(kPackUnsigned32, [&](std::size_t i) {
        return std::pair{number(i).first, static_cast<std::uint32_t>(number(i).second)};
    });
    expectEachReadIntoItsField(kPackSigned32, [&](std::size_t i) {
        return std::pair{number(i).first, static_cast<std::int32_t>(number(i).second)};
    });
    expectEachReadIntoItsField(kPackUnsigned64, [&](std::size_t i) {
        return std::pair{number(i).first, static_cast<std::uint64_t>(number(i).second)};
    });
}

// A failure keyed "Section.Property" makes only that property's getter throw. Its sibling in the
// same section still reads.
TEST(PackProperties, AFailureNamedAfterAPropertyMakesItsReadFail) {
    ProfilePlatform platform;
    platform.Failures["Machine.SystemSerial"] = {"EOSError", "Access is denied"};
    platform.Failures["Display.Memory"] = {"EOSError", "Access is denied"};
    TSystemInfo pack(platform.systemInfo());
    EXPECT_THROW(pack.Machine.SystemSerial(), Exception);
    EXPECT_NO_THROW(pack.Machine.SystemModel());
    EXPECT_THROW(pack.Display.Memory(), Exception);
    EXPECT_NO_THROW(pack.Display.HorzRes());
}

} // namespace
} // namespace varnolt::platform::profile
