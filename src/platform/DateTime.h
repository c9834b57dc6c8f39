#pragma once
// Dates and times the platform reports: the system's date-time values (see shared/DateTime.h).
#include "shared/DateTime.h"
