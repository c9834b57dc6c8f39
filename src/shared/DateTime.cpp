/*
 * Handles TDateTime as a double whose integer part counts days and whose fraction is the time of
 * day. The encoders build values from calendar fields, and the decoders split them back using
 * 400-, 100-, 4- and 1-year cycles. The string functions read and write dd/mm/yyyy and
 * hh:mm[:ss[.zzz]]. The parsers consume a string_view from its front, so each Try function can
 * demand that nothing is left over.
 */
#include "shared/DateTime.h"

#include "shared/Cp1252.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace varnolt {
namespace {

constexpr double kMillisecondsPerDay = 86400000.0;
// Day number of 31/12/1899 counted from 01/01/0001 as day 1.
constexpr long kDateDelta = 693594;

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads 1..maxDigits decimal digits at the front of `text`.
bool takeNumber(std::string_view& text, std::size_t maxDigits, int& value) {
    std::size_t n = 0;
    value = 0;
    // Reading stops at maxDigits: with "123/" and a limit of 2, day becomes 12 and the next
    // takeChar fails on '3'.
    while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + (text[n++] - '0');
    if (n == 0) return false;
    text.remove_prefix(n);
    return true;
}

bool takeChar(std::string_view& text, char c) {
    if (text.empty() || text[0] != c) return false;
    text.remove_prefix(1);
    return true;
}

bool parseDate(std::string_view& text, TDateTime& value) {
    int day = 0, month = 0, year = 0;
    // Single-digit day and month are accepted, and "1/2/24" means year 24, not 2024.
    return takeNumber(text, 2, day) && takeChar(text, '/') && takeNumber(text, 2, month) &&
           takeChar(text, '/') && takeNumber(text, 4, year) && TryEncodeDate(year, month, day, value);
}

bool parseTime(std::string_view& text, TDateTime& value) {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    if (!takeNumber(text, 2, hour) || !takeChar(text, ':') || !takeNumber(text, 2, minute)) return false;
    if (takeChar(text, ':')) {
        if (!takeNumber(text, 2, second)) return false;
        // Milliseconds are read as digits, not as a fraction: ":05.5" gives 5 ms, not 500 ms.
        if (takeChar(text, '.') && !takeNumber(text, 3, millisecond)) return false;
    }
    return TryEncodeTime(hour, minute, second, millisecond, value);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

std::int64_t millisecondsOfDay(TDateTime value) {
    const double fraction = std::fabs(value - std::trunc(value));
    // fabs handles negative dates, whose fraction is negative. The modulo folds a fraction that
    // rounds up to a full day, such as 0.9999999999, back to 0.
    return static_cast<std::int64_t>(std::llround(fraction * kMillisecondsPerDay)) %
           static_cast<std::int64_t>(kMillisecondsPerDay);
}

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    long days = day;
    for (int m = 1; m < month; ++m) days += daysInMonth(year, m);
    const long y = year - 1;
    // These terms count the days of all earlier years, including their leap days. For 30/12/1899,
    // 364 + 693230 - 693594 gives 0, and 01/01/1900 gives 2.
    days += y * 365 + y / 4 - y / 100 + y / 400;
    date = static_cast<double>(days - kDateDelta);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return false;
    time = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMillisecondsPerDay;
    return true;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    // The 1 subtracted makes the count zero-based. Any value before 01/01/0001 is clamped and
    // decodes as 01/01/0001.
    long days = static_cast<long>(std::trunc(value)) + kDateDelta - 1;  // days since 01/01/0001
    if (days < 0) days = 0;
    // 400-, 100-, 4- and 1-year cycles.
    const long c400 = days / 146097;
    days %= 146097;
    long c100 = days / 36524;
    // The last day of a 400-year cycle yields 4; the cap keeps it on 31/12 of that cycle's leap
    // year. c1 is capped the same way.
    if (c100 == 4) c100 = 3;
    days -= c100 * 36524;
    const long c4 = days / 1461;
    days %= 1461;
    long c1 = days / 365;
    if (c1 == 4) c1 = 3;
    days -= c1 * 365;
    year = static_cast<int>(c400 * 400 + c100 * 100 + c4 * 4 + c1 + 1);
    month = 1;
    while (days >= daysInMonth(year, month)) days -= daysInMonth(year, month++);
    day = static_cast<int>(days) + 1;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    std::int64_t ms = millisecondsOfDay(value);
    millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    second = static_cast<int>(ms % 60);
    ms /= 60;
    minute = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

TDateTime combineDateTime(TDateTime date, TDateTime time) {
    // For negative dates the fraction counts away from zero, so the time is subtracted: day -1 at
    // 06:00 gives -1.25.
    return date < 0 ? date - time : date + time;
}

std::string DateToStr(TDateTime value) {
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", day, month, year);
    return buffer;
}

std::string TimeToStr(TDateTime value) {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    DecodeTime(value, hour, minute, second, millisecond);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
    return buffer;
}

std::string DateTimeToStr(TDateTime value) {
    // A value at exactly midnight prints as the date alone.
    if (millisecondsOfDay(value) == 0) return DateToStr(value);
    return DateToStr(value) + " " + TimeToStr(value);
}

bool TryStrToDate(std::string_view text, TDateTime& value) {
    std::string_view rest = trimmed(text);
    TDateTime date = 0;
    // Any text left after the date, such as a time, is refused.
    if (!parseDate(rest, date) || !rest.empty()) return false;
    value = date;
    return true;
}

bool TryStrToTime(std::string_view text, TDateTime& value) {
    std::string_view rest = trimmed(text);
    TDateTime time = 0;
    if (!parseTime(rest, time) || !rest.empty()) return false;
    value = time;
    return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& value) {
    std::string_view rest = trimmed(text);
    TDateTime date = 0, time = 0;
    if (!parseDate(rest, date)) return false;
    const std::string_view afterDate = rest;
    rest = trimmed(rest);
    if (!rest.empty()) {
        // afterDate is the untrimmed rest, so equal sizes mean no blank was skipped. In
        // "01/02/202410:00" the year takes "2024" and the glued "10:00" is refused.
        if (afterDate.size() == rest.size()) return false;  // no blank between date and time
        if (!parseTime(rest, time) || !rest.empty()) return false;
    }
    value = combineDateTime(date, time);
    return true;
}

} // namespace varnolt
