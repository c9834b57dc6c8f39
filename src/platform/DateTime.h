#pragma once
// Dates and times as the system's date-time values: days since 30 December 1899, the fraction
// being the time of day (local time).
namespace varnolt {
using TDateTime = double;
} // namespace varnolt
