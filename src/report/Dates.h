#pragma once
// Whole days for the report: dates as day numbers since 1970-01-01 and their ISO texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "report/ReportTypes.h"

namespace varnolt::report {

// Proleptic Gregorian calendar; no range check beyond month 1-12 and a day of that month.
std::optional<DayNumber> DayOf(int year, int month, int day);
// "yyyy<sep>mm<sep>dd" (one or two digits for month and day); nullopt when it is not a date.
std::optional<DayNumber> ParseDate(std::string_view text, char separator = '-');
// "yyyy-mm-dd".
std::string IsoDate(DayNumber day);
// Seconds since 1970 (UTC) to "yyyy-mm-ddThh:mm:ssZ".
std::string IsoDateTime(std::int64_t seconds);
DayNumber DayOfSeconds(std::int64_t seconds);
// Today, by the host's clock (UTC).
DayNumber Today();

} // namespace varnolt::report
