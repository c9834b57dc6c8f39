#pragma once
// The Windows headers of this backend, in the order they need (winsock2.h before windows.h). The
// platform headers define no name that these headers define as a macro, so they may come in any
// order.
#include <winsock2.h>
#include <windows.h>
