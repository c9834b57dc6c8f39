/* A database engine library of our own for the launcher's tests: it initialises and shuts down
 * without error (both entry points answer 0). */
#include <windows.h>

__declspec(dllexport) WORD WINAPI DbiInit(void* environment) {
    (void)environment;
    return 0;
}

__declspec(dllexport) WORD WINAPI DbiExit(void) { return 0; }
