#pragma once
// The C library's date and time formats (strftime conversions: "%d/%m/%Y", "%T") written as the
// pictures that Windows regional settings use ("dd/MM/yyyy", "HH:mm:ss"), which the inventory's
// readers know.
#include <string>
#include <string_view>

namespace varnolt::platform::linuxbackend {

// The whole format as a picture; time-zone conversions (%Z, %z) are left out. Literal letters are
// quoted ('de'), so that no reader takes them for picture letters.
std::string windowsPicture(std::string_view format);

// Only the date part of a date-and-time format ("%a %d %b %Y %T %Z" -> "ddd dd MMM yyyy"): the time
// conversions and the separators that only served them are left out.
std::string windowsDatePicture(std::string_view format);

} // namespace varnolt::platform::linuxbackend
