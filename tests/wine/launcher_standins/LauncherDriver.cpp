// Works the install launcher's window under Wine as an administrator would, and writes down what
// it sees, one UTF-8 line per event, at the end of a record file that the stand-ins share:
//
//   LauncherDriver.exe <record file> <command>...
//
//   launch:<launcher>   start the launcher; "window <caption>" once its window shows
//   texts               "text <control id> <text>" for each control of the window
//   click:interface     press bInterface; click:server presses bConfigServer
//   answer:ok           wait for the launcher's next message box: "dialog <caption>|<text>", then
//   answer:cancel         press OK or Cancel
//   await:<text>        wait until a line of the record file begins with the text
//   release:<name>      let the stand-in <name> that waits go on
//   sleep:<ms>          wait
//   ping                "ping answered" when the window handles a message within three seconds
//   shot:<file.bmp>     a picture of the window as the screen shows it
//   config:<path>       register the database engine's configuration file (empty: unregister)
//   start:<program>     start a program without waiting for it
//   close               press bClose and wait for the launcher's end: "launcher ended <code>"; a
//                       message box met meanwhile is "unexpected dialog <caption>|<text>", cancelled
#include <windows.h>

#include <string>
#include <vector>

#include "launcher/LauncherControls.h"

namespace {

using namespace varnolt::launcher;

// How long every wait loop gives up after, polled in steps of kTick: 30000 / 50 gives at most 600
// rounds per loop.
constexpr DWORD kPatience = 30000;
constexpr DWORD kTick = 50;

std::wstring recordFile;
// Filled by launch(); its process id picks the launcher's windows and its handle is what
// closeLauncher waits on. It stays zeroed without a launch, so wmain closes its handles only when
// hProcess is set.
PROCESS_INFORMATION launcher{};
// The launcher's main window, found by class; texts, click, ping and shot act on it and so need a
// launch that found it first.
HWND mainWindow = nullptr;
// Process handles kept by start:, waited for and closed only at the end by endStartedPrograms.
std::vector<HANDLE> startedPrograms;

// Two calls: the first, without a buffer, returns the byte count; the second fills a string of
// that size. Empty text returns early, since a zero length makes the first call fail.
std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// The same two-call sizing as utf8; empty text gives size 0 and an empty result.
std::wstring wide(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

// Opens, appends one CRLF-ended line and closes on every call, sharing reads and writes, so no
// handle stays open while other processes append to the same file. A file that cannot be opened
// loses the line without notice.
void record(const std::string& line) {
    const HANDLE file = CreateFileW(recordFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

// Reads in 4 KB chunks until ReadFile gives zero bytes; a missing file gives an empty string.
std::string recordContent() {
    const HANDLE file = CreateFileW(recordFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    CloseHandle(file);
    return content;
}

// The text of a window of another process (WM_GETTEXT reaches its edit controls too).
std::wstring windowText(HWND window) {
    // Each send gives up after 3 s or on a hung window, leaving the count at 0 and so an empty
    // text. The buffer has one extra slot for the terminating null that WM_GETTEXT writes; the
    // copied count leaves it out, so resize drops it.
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 3000, &length);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 3000,
                        &copied);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[64];
    // Names longer than 63 characters are cut; a failed call (0) gives an empty name.
    const int length = GetClassNameW(window, name, 64);
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

bool ownedByLauncher(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == launcher.dwProcessId;
}

// The first visible top-level window of the launcher's process with exactly that class; the
// callback returns FALSE to stop the enumeration there. Null when none matches.
HWND findLauncherWindow(const std::wstring& wantedClass) {
    struct Search {
        const std::wstring* wanted;
        HWND found;
    } search{&wantedClass, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (!IsWindowVisible(window) || !ownedByLauncher(window) || className(window) != *s->wanted) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The message text of a message box: its longest static text.
std::wstring dialogMessage(HWND dialog) {
    std::wstring longest;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
            auto* best = reinterpret_cast<std::wstring*>(data);
            // Only Static controls count, compared without case; one that shows an icon has no
            // text and never wins.
            if (_wcsicmp(className(child).c_str(), L"Static") != 0) return TRUE;
            const std::wstring text = windowText(child);
            if (text.size() > best->size()) *best = text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&longest));
    return longest;
}

// "caption|message", the form recorded after "dialog " and "unexpected dialog ".
std::string describeDialog(HWND dialog) { return utf8(windowText(dialog)) + "|" + utf8(dialogMessage(dialog)); }

// The launcher's message box once it shows its text.
HWND waitForDialog() {
    for (DWORD waited = 0; waited < kPatience; waited += kTick) {
        // "#32770" is the dialog window class that message boxes use. A box is taken only once its
        // message is non-empty, so one caught before its text is set is polled again; null after
        // kPatience.
        const HWND dialog = findLauncherWindow(L"#32770");
        if (dialog != nullptr && !dialogMessage(dialog).empty()) return dialog;
        Sleep(kTick);
    }
    return nullptr;
}

void launch(const std::string& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The path is quoted so spaces keep it one argument; CreateProcessW may write into this
    // buffer, hence a mutable string.
    std::wstring commandLine = L"\"" + wide(path) + L"\"";
    if (!CreateProcessW(wide(path).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &launcher)) {
        record("cannot launch " + path);
        return;
    }
    for (DWORD waited = 0; waited < kPatience; waited += kTick) {
        mainWindow = findLauncherWindow(kMainInstallClassName);
        if (mainWindow != nullptr) {
            // Leaves time for the window to paint.
            Sleep(300); // let it paint
            record("window " + utf8(windowText(mainWindow)));
            return;
        }
        // The wait on the process doubles as the poll's pause and ends the loop early when the
        // launcher exits without a window; a message box or "no window" is recorded then.
        if (WaitForSingleObject(launcher.hProcess, kTick) == WAIT_OBJECT_0) break;
    }
    if (const HWND dialog = findLauncherWindow(L"#32770")) record("dialog " + describeDialog(dialog));
    else record("no window");
}

void recordTexts() {
    // Seven lines in this order; a control that is missing gives an empty text, as GetDlgItem then
    // returns null.
    for (const int id : {kIdInterfaceGroup, kIdInterfaceMemo, kIdInterfaceButton, kIdConfigServerGroup,
                         kIdConfigServerMemo, kIdConfigServerButton, kIdCloseButton})
        record("text " + std::to_string(id) + " " + utf8(windowText(GetDlgItem(mainWindow, id))));
}

void click(int id) {
    // Posted, not sent, so the driver does not block while the launcher handles the click, for
    // instance while it shows a modal message box that answer: must then find.
    PostMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(mainWindow, id)));
}

void answer(bool ok) {
    const HWND dialog = waitForDialog();
    if (dialog == nullptr) {
        record("no dialog");
        return;
    }
    record("dialog " + describeDialog(dialog));
    // WM_COMMAND with IDOK or IDCANCEL closes a message box as its button would.
    PostMessageW(dialog, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    record(ok ? "answer ok" : "answer cancel");
    // Waits until the box is gone so the next command cannot find it again.
    for (DWORD waited = 0; waited < kPatience && IsWindow(dialog); waited += kTick) Sleep(kTick);
}

void await(const std::string& prefix) {
    for (DWORD waited = 0; waited < kPatience; waited += kTick) {
        // Both the content and the wanted text start with a newline, so only a line start matches,
        // the first line included: "await:done" matches "done 1" but not "not done".
        std::string content(1, '\n');
        content += recordContent();
        std::string line(1, '\n');
        line += prefix;
        if (content.find(line) != std::string::npos) return;
        Sleep(kTick);
    }
    // After a timeout the line is recorded and the remaining commands still run.
    record("await timeout " + prefix);
}

void release(const std::string& name) {
    // The signal is the empty file "<record file>.<name>.release" itself; CREATE_ALWAYS lets a
    // second release succeed too.
    const HANDLE file = CreateFileW((recordFile + L"." + wide(name) + L".release").c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

void ping() {
    DWORD_PTR result = 0;
    // WM_NULL does nothing; an answer within 3 s only shows that the window's thread is handling
    // messages.
    const bool answered = SendMessageTimeoutW(mainWindow, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
    record(answered ? "ping answered" : "ping unanswered");
}

bool writeBitmap(const std::wstring& path, HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A positive height asks for bottom-up rows, the order a BMP file stores.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Rows are padded to a multiple of 4 bytes: a width of 101 pixels gives 303 bytes, rounded up
    // to 304.
    const DWORD rowSize = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    std::vector<BYTE> pixels(rowSize * static_cast<DWORD>(height));
    if (!GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS))
        return false;
    BITMAPFILEHEADER fileHeader{};
    // "BM", the BMP signature, read little-endian; the pixels follow both headers directly, as
    // 24-bit pixels use no palette.
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
    fileHeader.bfSize = fileHeader.bfOffBits + static_cast<DWORD>(pixels.size());
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(file, &fileHeader, sizeof fileHeader, &written, nullptr);
    WriteFile(file, &header, sizeof header, &written, nullptr);
    WriteFile(file, pixels.data(), static_cast<DWORD>(pixels.size()), &written, nullptr);
    CloseHandle(file);
    return true;
}

void screenshot(const std::string& path) {
    // The capture copies the screen, not the window, so the window is brought forward, fully
    // repainted and given 500 ms before copying.
    SetForegroundWindow(mainWindow);
    RedrawWindow(mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(500);
    RECT frame;
    GetWindowRect(mainWindow, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // The window's screen rectangle, frame and caption included.
    BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    // The bitmap is deselected before GetDIBits reads it, which requires that it not be selected
    // into a DC.
    SelectObject(memory, old);
    const bool written = writeBitmap(wide(path), memory, bitmap, width, height);
    record(written ? "shot " + std::to_string(width) + "x" + std::to_string(height) : "shot failed");
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

void registerEngine(const std::string& configFile) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Borland\\Database Engine", 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        record("cannot register the engine");
        return;
    }
    // An empty path deletes only the value; the key, created if absent, stays.
    if (configFile.empty()) {
        RegDeleteValueW(key, L"CONFIGFILE01");
    } else {
        const std::wstring value = wide(configFile);
        // The size in bytes counts the terminating null.
        RegSetValueExW(key, L"CONFIGFILE01", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
}

void start(const std::string& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + wide(path) + L"\"";
    if (!CreateProcessW(wide(path).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        record("cannot start " + path);
        return;
    }
    CloseHandle(process.hThread);
    startedPrograms.push_back(process.hProcess);
}

void closeLauncher() {
    // The click is posted, so the loop below waits for the process to end.
    click(kIdCloseButton);
    for (DWORD waited = 0; waited < kPatience; waited += kTick) {
        if (WaitForSingleObject(launcher.hProcess, kTick) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(launcher.hProcess, &code);
            record("launcher ended " + std::to_string(code));
            return;
        }
        // Any message box met while waiting is recorded and cancelled, then given 200 ms to go, so
        // it cannot hold up the close.
        if (const HWND dialog = findLauncherWindow(L"#32770")) {
            record("unexpected dialog " + describeDialog(dialog));
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            Sleep(200);
        }
    }
    record("launcher still running");
    // After kPatience the launcher is forced to end with code 9.
    TerminateProcess(launcher.hProcess, 9);
}

void endStartedPrograms() {
    for (const HANDLE process : startedPrograms) {
        // Each started program gets 10 s to end on its own before it is terminated.
        if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) TerminateProcess(process, 9);
        CloseHandle(process);
    }
}

// Wine draws the windows' frames and captions itself, so that the screen shows them without a
// window manager.
void letWineDrawFrames() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    // "N" with its terminating null is two wide characters; failing to set it is ignored.
    RegSetValueExW(key, L"Decorated", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"), 2 * sizeof(wchar_t));
    RegCloseKey(key);
}

void run(const std::string& command) {
    // Split at the first colon: "shot:C:\a.bmp" gives verb "shot" and value "C:\a.bmp"; without a
    // colon the value is empty. For click any value but "interface" presses the server button, for
    // answer any value but "ok" cancels.
    const std::size_t colon = command.find(':');
    const std::string verb = command.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : command.substr(colon + 1);
    if (verb == "launch") launch(value);
    else if (verb == "texts") recordTexts();
    else if (verb == "click") click(value == "interface" ? kIdInterfaceButton : kIdConfigServerButton);
    else if (verb == "answer") answer(value == "ok");
    else if (verb == "await") await(value);
    else if (verb == "release") release(value);
    else if (verb == "sleep") Sleep(static_cast<DWORD>(std::stoul(value)));
    else if (verb == "ping") ping();
    else if (verb == "shot") screenshot(value);
    else if (verb == "config") registerEngine(value);
    else if (verb == "start") start(value);
    else if (verb == "close") closeLauncher();
    else record("unknown command " + command);
}

} // namespace

// Returns 2 without a record file, otherwise 0 whatever the commands recorded. Frames are set
// before any command, so a launcher started later draws them; commands then run in order, each to
// its end.
int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    recordFile = argv[1];
    letWineDrawFrames();
    for (int i = 2; i < argc; ++i) run(utf8(argv[i]));
    endStartedPrograms();
    if (launcher.hProcess != nullptr) {
        CloseHandle(launcher.hProcess);
        CloseHandle(launcher.hThread);
    }
    return 0;
}
