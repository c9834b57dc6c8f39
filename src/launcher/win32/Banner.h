#pragma once
// The picture at the top of the launcher's window and the coloured line beneath it, drawn by the
// window itself: a band fading from night blue to sea blue, an emblem of three workstations linked
// to a server, and the product's name.
#include <windows.h>

namespace varnolt::launcher::win32 {

inline constexpr int kBannerHeight = 84;
inline constexpr int kAccentLineHeight = 3;

void paintBanner(HDC dc, const RECT& area);
void paintAccentLine(HDC dc, const RECT& area);

} // namespace varnolt::launcher::win32
