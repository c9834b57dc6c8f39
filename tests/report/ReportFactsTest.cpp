// The facts the report takes from an inventory: numbers, dates, antivirus.
#include <gtest/gtest.h>

#include "report/AntivirusFacts.h"
#include "report/Dates.h"
#include "report/InventoryFacts.h"

namespace varnolt::report {
namespace {

TEST(ReportFacts, WholeNumbersAreDecimalWithBlanksAroundAndNothingElse) {
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {{"512", 512}, {" 40000 ", 40000}, {"", std::nullopt}, {"Non disponible", std::nullopt},
                 {"12abc", std::nullopt}, {"-8", -8}, {"9999999999", 9999999999LL}};
    // Blanks around the digits are accepted, and so is a leading minus. 9999999999 is beyond 32
    // bits and is kept whole in int64. An empty text or trailing letters give no value.
    for (const auto& c : cases) EXPECT_EQ(WholeNumber(c.text), c.value) << c.text;
}

TEST(ReportFacts, DatesReadAndWriteAsWholeDays) {
    // Day numbers count days since 1970-01-01, which is day 0.
    EXPECT_EQ(DayOf(1970, 1, 1), 0);
    EXPECT_EQ(ParseDate("2004-02-29"), DayOf(2004, 2, 29));
    EXPECT_EQ(ParseDate("2003/12/15", '/'), DayOf(2003, 12, 15));
    // 30 February does not exist, so the parse gives no day.
    EXPECT_EQ(ParseDate("2003-2-30"), std::nullopt);
    EXPECT_EQ(ParseDate("//", '/'), std::nullopt);
    // Any character after the date rejects it.
    EXPECT_EQ(ParseDate("2004-01-01x"), std::nullopt);
    EXPECT_EQ(IsoDate(*DayOf(2004, 1, 9)), "2004-01-09");
    // 86400 + 3661 seconds is one day plus 1 h 1 min 1 s.
    EXPECT_EQ(IsoDateTime(86400 + 3661), "1970-01-02T01:01:01Z");
    // A negative time falls on the previous day, one second before midnight.
    EXPECT_EQ(IsoDateTime(-1), "1969-12-31T23:59:59Z");
}

TEST(ReportFacts, AntivirusIsFoundByItsTitlesAndDefinitionsDate) {
    const struct {
        TextList software;
        std::string product;
        std::optional<DayNumber> definitions;
    } cases[] = {
        {{"WinZip", "Microsoft Office 2003"}, "", std::nullopt},
        {{"Norton AntiVirus 2004", "Norton Current Virus Defs 2004/05/20"}, "Norton AntiVirus 2004", DayOf(2004, 5, 20)},
        // The newest of several definitions dates counts; a date the census could not read is none.
        {{"Norton Current Virus Defs 2004/01/02", "Norton Current Virus Defs //", "Norton Current Virus Defs 2004/03/01"},
         "Norton Current Virus Defs 2004/01/02", DayOf(2004, 3, 1)},
        {{"McAfee Engine 4.2.40", "McAfee SuperDAT 4.0.4321", "McAfee VirusScan 4.1.6.0"}, "McAfee VirusScan 4.1.6.0", std::nullopt},
        {{"Sophos Anti-Virus", "WinZip"}, "Sophos Anti-Virus", std::nullopt},
        {{"clamav 1.0.7"}, "clamav 1.0.7", std::nullopt},
    };
    for (const auto& c : cases) {
        const AntivirusFacts facts = FindAntivirus(c.software);
        EXPECT_EQ(facts.Product, c.product) << c.software[0];
        EXPECT_EQ(facts.Definitions, c.definitions) << c.software[0];
    }
}

TEST(ReportFacts, AntivirusStateByDefinitionsAge) {
    const DayNumber today = *DayOf(2004, 6, 1);
    const struct {
        AntivirusFacts facts;
        int maxAge;
        AntivirusState state;
    } cases[] = {
        {{"", std::nullopt}, 30, AntivirusState::None},
        {{"McAfee VirusScan", std::nullopt}, 30, AntivirusState::AgeUnknown},
        {{"Norton AntiVirus", today - 30}, 30, AntivirusState::Current},
        {{"Norton AntiVirus", today - 31}, 30, AntivirusState::Outdated},
        {{"Norton AntiVirus", today - 31}, 60, AntivirusState::Current},
        {{"Norton AntiVirus", today}, 0, AntivirusState::Current},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AntivirusStateOn(c.facts, today, c.maxAge), c.state) << c.facts.Product << " " << c.maxAge;
}

} // namespace
} // namespace varnolt::report
