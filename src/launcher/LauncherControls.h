#pragma once
// The identifiers of the launcher window's controls and its window class name: the window builds
// its controls with them, and programs that drive the window (its tests) find the controls by them.
namespace varnolt::launcher {

inline constexpr wchar_t kMainInstallClassName[] = L"TfMainInstall";

enum ControlId : int {
    kIdInterfaceButton = 101,    // bInterface
    kIdConfigServerButton = 102, // bConfigServer
    kIdCloseButton = 103,        // bClose
    kIdInterfaceMemo = 111,      // memoInterface
    kIdConfigServerMemo = 112,   // memoConfigServer
    kIdInterfaceGroup = 121,     // gbInterface
    kIdConfigServerGroup = 122,  // gbConfigServer
};

} // namespace varnolt::launcher
