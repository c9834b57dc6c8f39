#pragma once
// The system's dates and times as TDateTime values.
#include "shared/DateTime.h"

struct _SYSTEMTIME;
struct _FILETIME;

namespace varnolt::platform::win32 {

TDateTime systemTimeToDateTime(const _SYSTEMTIME& time);
// A file time (UTC) as local date and time.
TDateTime fileTimeToLocalDateTime(const _FILETIME& time);
// GetLocalTime.
TDateTime localNow();

} // namespace varnolt::platform::win32
