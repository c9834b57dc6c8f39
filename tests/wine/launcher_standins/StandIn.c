/* A stand-in for one of the outside programs that the install launcher starts. It appends
 * "<name> start [arguments]" to the record file named by VARNOLT_LAUNCHER_RECORD, then
 *  - as the engine installer (STANDIN_INSTALLS_ENGINE): copies the files of the "Engine" folder
 *    beside it into the system directory and records "<name> installed <count>";
 *  - as a program that uses the engine (STANDIN_USES_ENGINE): loads the engine library and records
 *    "<name> loaded" or "<name> cannot load";
 *  - when its name is in VARNOLT_STANDIN_HOLD (or it uses the engine): waits until the file
 *    "<record file>.<name>.release" exists (at most two minutes);
 * and ends by recording "<name> end". */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static char recordFile[MAX_PATH];

static void record(const char* line) {
    HANDLE file = CreateFileA(recordFile, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line, (DWORD)strlen(line), &written, NULL);
    WriteFile(file, "\r\n", 2, &written, NULL);
    CloseHandle(file);
}

static const char* arguments(void) {
    const char* line = GetCommandLineA();
    int quoted = 0;
    for (; *line != '\0' && (quoted || (*line != ' ' && *line != '\t')); ++line)
        if (*line == '"') quoted = !quoted;
    while (*line == ' ' || *line == '\t') ++line;
    return line;
}

static int held(void) {
#ifdef STANDIN_USES_ENGINE
    return 1;
#else
    char names[512];
    DWORD length = GetEnvironmentVariableA("VARNOLT_STANDIN_HOLD", names, sizeof names);
    return length > 0 && length < sizeof names && strstr(names, STANDIN_NAME) != NULL;
#endif
}

static void waitForRelease(void) {
    char releaseFile[MAX_PATH + 64];
    snprintf(releaseFile, sizeof releaseFile, "%s.%s.release", recordFile, STANDIN_NAME);
    record(STANDIN_NAME " waiting");
    for (int tick = 0; tick < 2400 && GetFileAttributesA(releaseFile) == INVALID_FILE_ATTRIBUTES; ++tick) Sleep(50);
}

#ifdef STANDIN_INSTALLS_ENGINE
static void installEngine(void) {
    char folder[MAX_PATH], pattern[MAX_PATH + 16], systemFolder[MAX_PATH];
    GetModuleFileNameA(NULL, folder, MAX_PATH);
    *strrchr(folder, '\\') = '\0';
    snprintf(pattern, sizeof pattern, "%s\\Engine\\*", folder);
    GetSystemDirectoryA(systemFolder, MAX_PATH);
    int count = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            char source[2 * MAX_PATH], target[2 * MAX_PATH];
            snprintf(source, sizeof source, "%s\\Engine\\%s", folder, found.cFileName);
            snprintf(target, sizeof target, "%s\\%s", systemFolder, found.cFileName);
            if (CopyFileA(source, target, FALSE)) ++count;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    char line[64];
    snprintf(line, sizeof line, STANDIN_NAME " installed %d", count);
    record(line);
}
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    (void)instance, (void)previous, (void)commandLine, (void)show;
    DWORD length = GetEnvironmentVariableA("VARNOLT_LAUNCHER_RECORD", recordFile, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 3;
    char line[1024];
    const char* given = arguments();
    snprintf(line, sizeof line, "%s start%s%s", STANDIN_NAME, *given ? " " : "", given);
    record(line);
#ifdef STANDIN_INSTALLS_ENGINE
    installEngine();
#endif
#ifdef STANDIN_USES_ENGINE
    record(LoadLibraryA("IDAPI32.dll") != NULL ? STANDIN_NAME " loaded" : STANDIN_NAME " cannot load");
#endif
    if (held()) waitForRelease();
    record(STANDIN_NAME " end");
    return 0;
}
