/*
 * Draws the launcher's banner with plain GDI calls into the device context the window hands over.
 * It paints a column-by-column colour gradient, an emblem of filled rectangles and pen lines, and
 * the name in a large bold font. Each brush, pen and font is created for one call and deleted
 * before that call returns. Any object selected into the context is put back before deletion.
 */
#include "launcher/win32/Banner.h"

namespace varnolt::launcher::win32 {
namespace {

constexpr COLORREF kBandLeft = RGB(22, 44, 82);
constexpr COLORREF kBandRight = RGB(36, 122, 150);
constexpr COLORREF kEmblem = RGB(255, 255, 255);
constexpr COLORREF kEmblemLink = RGB(150, 205, 222);
constexpr COLORREF kAccent = RGB(240, 138, 36);

BYTE blend(BYTE from, BYTE to, int step, int steps) {
    // Linear step between two channel values: step 0 gives `from`, step steps-1 gives `to`. For a
    // band 3 wide and a channel from 22 to 36, x = 1 gives 22 + 14*1/2 = 29. The divisor never
    // drops below 1, so a one-pixel band does not divide by zero.
    return static_cast<BYTE>(from + (to - from) * step / (steps > 1 ? steps - 1 : 1));
}

void fillRect(HDC dc, const RECT& rect, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void paintGradient(HDC dc, const RECT& area) {
    const int width = area.right - area.left;
    // One one-pixel-wide brush fill per column, so a zero or negative width paints nothing.
    for (int x = 0; x < width; ++x) {
        const COLORREF colour = RGB(blend(GetRValue(kBandLeft), GetRValue(kBandRight), x, width),
                                    blend(GetGValue(kBandLeft), GetGValue(kBandRight), x, width),
                                    blend(GetBValue(kBandLeft), GetBValue(kBandRight), x, width));
        fillRect(dc, {area.left + x, area.top, area.left + x + 1, area.bottom}, colour);
    }
}

// A small screen on a foot, its top left corner at (x, y).
void paintWorkstation(HDC dc, int x, int y) {
    fillRect(dc, {x, y, x + 18, y + 13}, kEmblem);
    fillRect(dc, {x + 2, y + 2, x + 16, y + 11}, kBandLeft);
    fillRect(dc, {x + 7, y + 13, x + 11, y + 16}, kEmblem);
    fillRect(dc, {x + 4, y + 16, x + 14, y + 18}, kEmblem);
}

void paintServer(HDC dc, int x, int y) {
    fillRect(dc, {x, y, x + 20, y + 30}, kEmblem);
    for (int shelf = 0; shelf < 3; ++shelf) fillRect(dc, {x + 3, y + 4 + shelf * 8, x + 17, y + 7 + shelf * 8}, kBandRight);
}

void paintLink(HDC dc, POINT from, POINT to) {
    const HPEN pen = CreatePen(PS_SOLID, 2, kEmblemLink);
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void paintEmblem(HDC dc, int left, int top) {
    const POINT server{left + 46, top + 34};
    const POINT stations[] = {{left, top + 4}, {left + 74, top + 4}, {left, top + 50}};
    // The links are drawn first so that the server and the workstations painted afterwards cover
    // their ends; each link starts at a workstation's point (9, 9) from its corner.
    for (const POINT& station : stations) paintLink(dc, {station.x + 9, station.y + 9}, server);
    paintServer(dc, server.x - 10, server.y - 15);
    for (const POINT& station : stations) paintWorkstation(dc, station.x, station.y);
}

void paintName(HDC dc, const RECT& area) {
    const HFONT font = CreateFontW(-34, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kEmblem);
    RECT text = area;
    DrawTextW(dc, L"Varnolt", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace

void paintBanner(HDC dc, const RECT& area) {
    paintGradient(dc, area);
    paintEmblem(dc, area.left + 22, area.top + 8);
    paintName(dc, {area.left + 132, area.top, area.right - 16, area.bottom});
}

void paintAccentLine(HDC dc, const RECT& area) { fillRect(dc, area, kAccent); }

} // namespace varnolt::launcher::win32
