/*
 * Converts between calendar dates and day numbers counted from 1970-01-01 with std::chrono's civil
 * calendar, parses fixed-form date texts, and formats ISO dates and UTC date-times. ParseDate
 * reads the fields with readNumber and skip and leaves the calendar check to DayOf.
 */
#include "report/Dates.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace varnolt::report {
namespace {

// Takes at most maxDigits leading digits and consumes them; with no digit the text is left as it
// was. Example: "2003/12" with 4 reads 2003 and leaves "/12".
bool readNumber(std::string_view& text, int& value, std::size_t maxDigits) {
    std::size_t digits = 0;
    while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return false;
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return true;
}

bool skip(std::string_view& text, char separator) {
    if (text.empty() || text.front() != separator) return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

std::optional<DayNumber> DayOf(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // date.ok() rejects days past the end of the month, such as 2003-02-29.
    if (month < 1 || month > 12 || day < 1 || !date.ok()) return std::nullopt;
    return sys_days(date).time_since_epoch().count();
}

std::optional<DayNumber> ParseDate(std::string_view text, char separator) {
    int year = 0, month = 0, day = 0;
    // Leftover text fails the parse: in "2003/12/155" the day reads "15" and the remaining "5"
    // gives nullopt.
    if (!readNumber(text, year, 4) || !skip(text, separator) || !readNumber(text, month, 2) ||
        !skip(text, separator) || !readNumber(text, day, 2) || !text.empty())
        return std::nullopt;
    return DayOf(year, month, day);
}

std::string IsoDate(DayNumber day) {
    using namespace std::chrono;
    const year_month_day date{sys_days(days(day))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

DayNumber DayOfSeconds(std::int64_t seconds) {
    // Rounds toward minus infinity, so second -1 falls on day -1 (1969-12-31), where plain
    // division would give day 0.
    return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
}

std::string IsoDateTime(std::int64_t seconds) {
    // inDay stays in 0..86399 even for negative seconds: -1 gives 86399, printed as T23:59:59Z.
    const std::int64_t inDay = seconds - DayOfSeconds(seconds) * 86400;
    char time[16];
    std::snprintf(time, sizeof time, "T%02d:%02d:%02dZ", static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return IsoDate(DayOfSeconds(seconds)) + time;
}

DayNumber Today() {
    using namespace std::chrono;
    return floor<days>(system_clock::now()).time_since_epoch().count();
}

} // namespace varnolt::report
