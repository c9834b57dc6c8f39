// Integer, float, date and time texts.
#include "shared/Convert.h"
#include "shared/DateTime.h"
#include "shared/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace varnolt {
namespace {

// A nullopt value also means StrToIntDef must return its default.
struct IntCase {
    const char* text;
    std::optional<int> value;  // nullopt: not an integer
};

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
    // These cases pin the rules down. Leading spaces are allowed, but not trailing spaces or tabs.
    // Hex is marked by $, x, X, 0x or 0X after an optional sign. Hex reads 32 bits as two's
    // complement, so $FFFFFFFF is -1. Decimal text outside the int range and hex longer than eight
    // digits both fail.
    const IntCase cases[] = {
        {"0", 0}, {"42", 42}, {"  42", 42}, {"+7", 7}, {"-15", -15}, {"007", 7},
        {"$1F", 31}, {"x1f", 31}, {"X1F", 31}, {"0x1F", 31}, {"0X1f", 31}, {"-$10", -16}, {" -0x10", -16},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        {"$7FFFFFFF", 2147483647}, {"$FFFFFFFF", -1}, {"$80000000", std::numeric_limits<int>::min()},
        {"", std::nullopt}, {" ", std::nullopt}, {"-", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt},
        {"12abc", std::nullopt}, {"12 ", std::nullopt}, {"1 2", std::nullopt}, {"\t5", std::nullopt},
        {"--5", std::nullopt}, {"+-5", std::nullopt}, {"$G", std::nullopt}, {"1.0", std::nullopt},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"$100000000", std::nullopt},
        {"yes", std::nullopt},
    };
    for (const auto& c : cases) {
        // The value is checked only on success; what TryStrToInt leaves in it after a failure is
        // not pinned down.
        int value = 12345;
        EXPECT_EQ(TryStrToInt(c.text, value), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_EQ(value, *c.value) << c.text;
        }
        // StrToIntDef must return -99 exactly for the texts where TryStrToInt fails.
        EXPECT_EQ(StrToIntDef(c.text, -99), c.value.value_or(-99)) << c.text;
    }
}

TEST(StrToInt, FailureIsAConversionErrorNamingTheText) {
    try {
        StrToInt("12abc");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12abc' is not a valid integer value");
        EXPECT_EQ(e.className(), "EConvertError");
    }
}

TEST(Float, ReadsAndWritesWithPointSeparator) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"}, {1.5, "1.5"}, {-2, "-2"}, {0.1, "0.1"}, {123.456, "123.456"},
                 {1e15, "1E15"}, {1.5e-7, "1.5E-7"}, {0.0001, "0.0001"}, {1.0 / 3, "0.333333333333333"},
                 {-0.0, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.text);
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(c.text, back)) << c.text;
        // The tolerance scales with the magnitude, so for 0 and -0 it is zero and the read-back
        // must be exact.
        EXPECT_NEAR(back, c.value, std::fabs(c.value) * 1e-14) << c.text;
    }
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FloatToStr(std::nan("")), "NAN");
    // "INF" is rejected on input even though FloatToStr writes it. A failure must leave the out
    // value untouched at 7.
    for (const char* bad : {"", "1,5", "abc", "INF", "nan", "1e", "0x10", "1.5.2", "++1", "1e999"}) {
        double value = 7;
        EXPECT_FALSE(TryStrToFloat(bad, value)) << bad;
        EXPECT_EQ(value, 7);
    }
    double value = 0;
    // Surrounding spaces and a plus sign are accepted for floats, unlike the trailing space that
    // integers reject.
    EXPECT_TRUE(TryStrToFloat(" +2.5E3 ", value));
    EXPECT_EQ(value, 2500);
}

TEST(DateTime, DayCountsFromThe30thOfDecember1899) {
    TDateTime date = -1;
    ASSERT_TRUE(TryEncodeDate(1899, 12, 30, date));
    EXPECT_EQ(date, 0);
    ASSERT_TRUE(TryEncodeDate(2004, 1, 10, date));
    EXPECT_EQ(date, 37996);
    ASSERT_TRUE(TryEncodeDate(1, 1, 1, date));
    EXPECT_EQ(date, -693593);
    // Years follow Gregorian rules: 2000 is a leap year, 1900 is not, and year 0 is rejected.
    EXPECT_FALSE(TryEncodeDate(2003, 2, 29, date));
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, date));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, date));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, date));
    // This is a round trip over the last day of months 1, 2 and 12 across years 1 to 9999. Packing
    // y * 10000 + m * 100 + d compares all three fields in one check.
    for (int year : {1, 1600, 1899, 1900, 2000, 2024, 9999})
        for (int month : {1, 2, 12}) {
            ASSERT_TRUE(TryEncodeDate(year, month, month == 2 ? 28 : 31, date));
            int y = 0, m = 0, d = 0;
            DecodeDate(date, y, m, d);
            EXPECT_EQ(y * 10000 + m * 100 + d, year * 10000 + month * 100 + (month == 2 ? 28 : 31));
        }
}

TEST(DateTime, TextsUseFixedRegionalSettings) {
    TDateTime date = 0, time = 0;
    ASSERT_TRUE(TryEncodeDate(2004, 1, 10, date));
    ASSERT_TRUE(TryEncodeTime(7, 5, 9, 0, time));
    EXPECT_EQ(DateToStr(date), "10/01/2004");
    EXPECT_EQ(TimeToStr(time), "07:05:09");
    EXPECT_EQ(DateTimeToStr(date + time), "10/01/2004 07:05:09");
    EXPECT_EQ(DateTimeToStr(date), "10/01/2004");  // midnight: no time
    // Before 1899 the fraction still adds time of day.
    EXPECT_EQ(DateTimeToStr(-1.25), "29/12/1899 06:00:00");
    EXPECT_EQ(combineDateTime(-1, 0.25), -1.25);

    TDateTime parsed = 0;
    ASSERT_TRUE(TryStrToDateTime("10/01/2004 07:05:09", parsed));
    EXPECT_NEAR(parsed, date + time, 1e-9);
    // Seconds are optional when parsing, and single-digit fields with surrounding spaces are
    // accepted.
    ASSERT_TRUE(TryStrToDateTime("29/12/1899 06:00", parsed));
    EXPECT_NEAR(parsed, -1.25, 1e-9);
    ASSERT_TRUE(TryStrToDate(" 1/2/2003 ", parsed));
    EXPECT_EQ(DateToStr(parsed), "01/02/2003");
    // Milliseconds parse, but TimeToStr drops them rather than rounding: .500 still prints as :59.
    ASSERT_TRUE(TryStrToTime("23:59:59.500", parsed));
    EXPECT_EQ(TimeToStr(parsed), "23:59:59");
    // Rejected dates are ISO order, day 32, month 13, a missing year, trailing text, and 29
    // February in a non-leap year.
    for (const char* bad : {"", "2004-01-10", "32/01/2004", "10/13/2004", "10/01", "10/01/2004x", "29/02/2003"})
        EXPECT_FALSE(TryStrToDate(bad, parsed)) << bad;
    for (const char* bad : {"24:00:00", "12:60", "12", "12:00:00 PM", "1:2:3:4"})
        EXPECT_FALSE(TryStrToTime(bad, parsed)) << bad;
    // The date and the time must be separated, here by a space.
    EXPECT_FALSE(TryStrToDateTime("10/01/200407:05", parsed));
}

} // namespace
} // namespace varnolt
