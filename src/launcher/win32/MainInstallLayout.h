#pragma once
// Where the controls of the launcher's window sit, and their creation.
#include <windows.h>

namespace varnolt::launcher::win32 {

inline constexpr int kClientWidth = 480;
inline constexpr int kClientHeight = 448;

struct MainInstallControls {
    HWND gbInterface = nullptr;
    HWND memoInterface = nullptr;
    HWND bInterface = nullptr;
    HWND gbConfigServer = nullptr;
    HWND memoConfigServer = nullptr;
    HWND bConfigServer = nullptr;
    HWND bClose = nullptr;
};

// The controls, with empty texts, in `parent`; `font` for their texts, `groupFont` for the group
// boxes' titles.
MainInstallControls createMainInstallControls(HWND parent, HFONT font, HFONT groupFont);

// The area of the picture and of the coloured line beneath it.
RECT bannerArea();
RECT accentLineArea();

} // namespace varnolt::launcher::win32
