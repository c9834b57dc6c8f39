#pragma once
// Dates and times as the system stores them, and their texts.
//
// TDateTime is a double: the whole part counts days since 30/12/1899, the fraction is the time of
// day (0.5 is noon). Before 1899 the whole part is negative and the fraction still adds time of day
// in magnitude (-1.25 is 29/12/1899 06:00:00).
//
// Fixed regional settings (the host's locale is never consulted):
//   short date format dd/MM/yyyy with '/' as the date separator,
//   long time format hh:mm:ss (24 hours) with ':' as the time separator.
// Reading accepts one or two digits for day, month, hour, minute and second, one to four digits for
// the year taken as written (year 1 to 9999), optional seconds, and optional milliseconds after a
// '.'; the date-time form is a date, blanks, then a time. Surrounding blanks are allowed.
#include <string>
#include <string_view>

namespace varnolt {

using TDateTime = double;

// Builds a date; false when the parts are out of range.
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// Builds a time of day; false when the parts are out of range.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
// Joins a date and a time of day the way TDateTime counts (see above).
TDateTime combineDateTime(TDateTime date, TDateTime time);

std::string DateToStr(TDateTime value);     // "dd/MM/yyyy"
std::string TimeToStr(TDateTime value);     // "hh:mm:ss"
// Date, then a blank and the time unless the time is exactly midnight.
std::string DateTimeToStr(TDateTime value);

bool TryStrToDate(std::string_view text, TDateTime& value);
bool TryStrToTime(std::string_view text, TDateTime& value);
bool TryStrToDateTime(std::string_view text, TDateTime& value);

} // namespace varnolt
