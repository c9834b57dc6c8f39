#pragma once
// The Windows headers, always after the platform interfaces: those name the version query's
// platform identifiers (VER_PLATFORM_WIN32_NT, ...) as constants, which the Windows headers then
// define as macros of the same values.
#include "platform/Platform.h"

#include <winsock2.h>
#include <windows.h>
