/*
 * Converts system and file times into TDateTime values. The date and the time of day are encoded
 * separately and then combined, and a part out of range raises EConvertError. File times are
 * shifted from UTC to local time first, and localNow reads GetLocalTime.
 */
#include "platform/win32/Win32Clock.h"

#include "platform/win32/WindowsApi.h"

#include "shared/Errors.h"

namespace varnolt::platform::win32 {

TDateTime systemTimeToDateTime(const SYSTEMTIME& time) {
    TDateTime date = 0, timeOfDay = 0;
    if (!TryEncodeDate(time.wYear, time.wMonth, time.wDay, date) ||
        !TryEncodeTime(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds, timeOfDay))
        throw EConvertError("The system reported a date or time out of range");
    return combineDateTime(date, timeOfDay);
}

TDateTime fileTimeToLocalDateTime(const FILETIME& time) {
    FILETIME local{};
    SYSTEMTIME parts{};
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &parts))
        throw EConvertError("The file's time cannot be converted to a date");
    return systemTimeToDateTime(parts);
}

TDateTime localNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return systemTimeToDateTime(now);
}

} // namespace varnolt::platform::win32
