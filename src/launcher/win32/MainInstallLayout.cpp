/*
 * Places the two setup groups and the close button on a fixed 480 by 448 client area, with every
 * position computed at compile time from margins and heights. Each group is a group box holding a
 * read-only multi-line edit and a push button at its lower right. The second group starts 10
 * pixels below the first, and the close button sits at the bottom right corner. Controls carry the
 * identifiers of LauncherControls.h, which is how the window's command handler tells them apart.
 */
#include "launcher/win32/MainInstallLayout.h"

#include "launcher/LauncherControls.h"
#include "launcher/win32/Banner.h"

namespace varnolt::launcher::win32 {
namespace {

constexpr int kMargin = 12;
// Groups start 12 pixels below the accent line: 84 + 3 + 12 = 99.
constexpr int kGroupTop = kBannerHeight + kAccentLineHeight + 12;
constexpr int kGroupWidth = kClientWidth - 2 * kMargin;
constexpr int kButtonHeight = 28;
constexpr int kSetupButtonWidth = 240;
constexpr int kCloseButtonWidth = 96;

struct GroupPlace {
    int top;
    int memoHeight;
    // Title strip 24, memo, gap 8, button 28, bottom padding 12. The first group, with its
    // 56-pixel memo, is 128 high, so the second starts at 99 + 128 + 10 = 237 and, with a 74-pixel
    // memo, ends at 383, above the close button's top at 448 - 12 - 28 = 408.
    constexpr int height() const { return 24 + memoHeight + 8 + kButtonHeight + 12; }
};

constexpr GroupPlace kInterfacePlace{kGroupTop, 56};
constexpr GroupPlace kConfigServerPlace{kInterfacePlace.top + kInterfacePlace.height() + 10, 74};

HWND createControl(HWND parent, const wchar_t* className, DWORD style, int id, RECT place, HFONT font) {
    const HWND control = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                         place.right - place.left, place.bottom - place.top, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    // The font is set without an immediate redraw; the control uses it when it first paints.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

struct GroupControls {
    HWND group, memo, button;
};

GroupControls createGroup(HWND parent, const GroupPlace& place, int groupId, int memoId, int buttonId, HFONT font,
                          HFONT groupFont) {
    const int left = kMargin, right = kMargin + kGroupWidth;
    const int memoTop = place.top + 24;
    const int buttonTop = memoTop + place.memoHeight + 8;
    GroupControls controls{};
    controls.group = createControl(parent, L"BUTTON", BS_GROUPBOX, groupId, {left, place.top, right, place.top + place.height()}, groupFont);
    controls.memo = createControl(parent, L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, memoId,
                                  {left + 14, memoTop, right - 14, memoTop + place.memoHeight}, font);
    controls.button = createControl(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, buttonId,
                                    {right - 14 - kSetupButtonWidth, buttonTop, right - 14, buttonTop + kButtonHeight}, font);
    return controls;
}

} // namespace

MainInstallControls createMainInstallControls(HWND parent, HFONT font, HFONT groupFont) {
    MainInstallControls controls;
    const GroupControls client = createGroup(parent, kInterfacePlace, kIdInterfaceGroup, kIdInterfaceMemo,
                                             kIdInterfaceButton, font, groupFont);
    controls.gbInterface = client.group;
    controls.memoInterface = client.memo;
    controls.bInterface = client.button;
    const GroupControls server = createGroup(parent, kConfigServerPlace, kIdConfigServerGroup, kIdConfigServerMemo,
                                             kIdConfigServerButton, font, groupFont);
    controls.gbConfigServer = server.group;
    controls.memoConfigServer = server.memo;
    controls.bConfigServer = server.button;
    const int closeTop = kClientHeight - kMargin - kButtonHeight;
    controls.bClose = createControl(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, kIdCloseButton,
                                    {kClientWidth - kMargin - kCloseButtonWidth, closeTop, kClientWidth - kMargin,
                                     closeTop + kButtonHeight}, font);
    return controls;
}

RECT bannerArea() { return {0, 0, kClientWidth, kBannerHeight}; }

RECT accentLineArea() { return {0, kBannerHeight, kClientWidth, kBannerHeight + kAccentLineHeight}; }

} // namespace varnolt::launcher::win32
