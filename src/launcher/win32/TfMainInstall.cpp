/*
 * Runs the launcher's main window. The constructor makes the fonts and the white brush and
 * registers the class; Show creates and centres the window; Run pumps messages until the window is
 * destroyed. Creation passes `this` in the creation data, so the static window procedure can
 * forward later messages to the object. A setup button builds an InstallSteps on the spot, with a
 * Win32 starter and Win32 dialogs bound to this window, and runs one installation. While it runs,
 * further clicks are ignored and a close request waits.
 */
#include "launcher/win32/TfMainInstall.h"

#include "launcher/LauncherControls.h"
#include "launcher/LauncherStart.h"
#include "launcher/win32/Banner.h"
#include "launcher/win32/MessagePump.h"
#include "launcher/win32/WideText.h"
#include "launcher/win32/Win32LauncherDialogs.h"
#include "launcher/win32/Win32ProgramStarter.h"

namespace varnolt::launcher::win32 {
namespace {

// A frame the user cannot resize or maximise; Show uses it both to size the frame around the
// client area and to create the window.
constexpr DWORD kFixedSingleBorder = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr COLORREF kText = RGB(32, 32, 32);
constexpr COLORREF kGroupTitle = RGB(22, 44, 82);

HFONT createFont(int weight) {
    return CreateFontW(-11, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

void registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kMainInstallClassName;
    RegisterClassExW(&windowClass);
}

void setText(HWND control, const std::string& text) { SetWindowTextW(control, toWide(text).c_str()); }

} // namespace

TfMainInstall::TfMainInstall(HINSTANCE instance, std::string launcherFolder, const TLauncherTexts& texts)
    : instance_(instance), folder_(std::move(launcherFolder)), texts_(texts),
      applicationTitle_(kInitialApplicationTitle) {
    font_ = createFont(FW_NORMAL);
    groupFont_ = createFont(FW_BOLD);
    background_ = CreateSolidBrush(RGB(255, 255, 255));
    registerWindowClass(instance_, windowProc);
}

TfMainInstall::~TfMainInstall() {
    DeleteObject(font_);
    DeleteObject(groupFont_);
    DeleteObject(background_);
}

void TfMainInstall::Show(int showCommand) {
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, kFixedSingleBorder, FALSE, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // windowProc stores the handle during WM_NCCREATE, before CreateWindowExW returns, so window_
    // is already set for ShowWindow below.
    CreateWindowExW(WS_EX_CONTROLPARENT, kMainInstallClassName, toWide(applicationTitle_).c_str(), kFixedSingleBorder,
                    left, top, width, height, nullptr, nullptr, instance_, this);
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(controls_.bInterface);
}

int TfMainInstall::Run() { return runMessageLoop(window_); }

LRESULT CALLBACK TfMainInstall::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // WM_NCCREATE carries the `this` passed to CreateWindowExW, and from here on the object
        // pointer lives in the window's user data. Messages that arrive before it find no pointer
        // and go to DefWindowProcW.
        auto* form = static_cast<TfMainInstall*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TfMainInstall*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form != nullptr ? form->handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TfMainInstall::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // The controls must exist before FormCreate sets their texts; WM_CREATE follows
        // WM_NCCREATE, so window_ is valid here.
        controls_ = createMainInstallControls(window_, font_, groupFont_);
        FormCreate();
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_COMMAND:
        return handleCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // Static and button controls, group box titles included, paint on the white brush with
        // dark text, matching the white class background.
        return colourOf(reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
        FormClose();
        return 0;
    case WM_DESTROY:
        FormDestroy();
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

LRESULT TfMainInstall::handleCommand(int id, int notification) {
    // Focus arriving on either memo is handed on to the first setup button.
    if (notification == EN_SETFOCUS && (id == kIdInterfaceMemo || id == kIdConfigServerMemo)) memoInterfaceEnter();
    if (notification != BN_CLICKED) return 0;
    if (id == kIdInterfaceButton) bInterfaceClick();
    else if (id == kIdConfigServerButton) bConfigServerClick();
    else if (id == kIdCloseButton || id == IDCANCEL) bCloseClick();
    return 0;
}

LRESULT TfMainInstall::colourOf(HDC dc) {
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, kText);
    return reinterpret_cast<LRESULT>(background_);
}

void TfMainInstall::paint() {
    PAINTSTRUCT paintStruct;
    const HDC dc = BeginPaint(window_, &paintStruct);
    paintBanner(dc, bannerArea());
    paintAccentLine(dc, accentLineArea());
    EndPaint(window_, &paintStruct);
}

void TfMainInstall::FormCreate() {
    // Replaces the initial title, so dialogs opened after creation carry the language file's
    // title.
    applicationTitle_ = texts_.text("Title");
    setText(window_, texts_.text("FormCaption"));
    setText(controls_.gbInterface, texts_.text("gbInterface"));
    setText(controls_.memoInterface, texts_.text("memoInterface"));
    setText(controls_.bInterface, texts_.text("bInterface"));
    setText(controls_.gbConfigServer, texts_.text("gbConfigServer"));
    setText(controls_.memoConfigServer, texts_.text("memoConfigServer"));
    setText(controls_.bConfigServer, texts_.text("bConfigServer"));
    setText(controls_.bClose, texts_.text("bClose"));
}

// Cleared on destruction; the quit message posted in WM_DESTROY then ends Run.
void TfMainInstall::FormDestroy() { window_ = nullptr; }

void TfMainInstall::FormClose() {
    // An installation under way finishes first: its outside program is still running.
    if (installationRunning_) closeRequested_ = true;
    else DestroyWindow(window_);
}

void TfMainInstall::bCloseClick() { FormClose(); }

void TfMainInstall::memoInterfaceEnter() { SetFocus(controls_.bInterface); }

void TfMainInstall::bInterfaceClick() { runInstallation(&InstallSteps::InstallGraphicalClient); }

void TfMainInstall::bConfigServerClick() { runInstallation(&InstallSteps::InstallServer); }

void TfMainInstall::runInstallation(void (InstallSteps::*installation)()) {
    // Clicks can still arrive while a setup's program runs, because the wait handles the window's
    // messages; this flag makes them do nothing.
    if (installationRunning_) return; // the handlers are detached until the running one ends
    installationRunning_ = true;
    // The starter and dialogs live only for this installation and are tied to the current window
    // handle.
    Win32ProgramStarter starter(window_);
    Win32LauncherDialogs dialogs(window_, applicationTitle_);
    InstallSteps steps({family_, registry_, processes_, files_, engine_, starter, dialogs}, folder_,
                       [this](std::string_view key) { return texts_.text(key); });
    (steps.*installation)();
    installationRunning_ = false;
    // A close asked for during the installation is carried out now.
    if (closeRequested_) DestroyWindow(window_);
}

} // namespace varnolt::launcher::win32
