#pragma once
// File names on case-sensitive file systems. The system names its files the Windows way, where
// "PC01.LOG" and "pc01.log" are one file; on the host every such name must find the file whatever its
// letter case.
#include <string>

namespace varnolt {

// Resolves a host path component by component, ignoring letter case by Windows-1252 rules (names on
// disk in UTF-8 match too). A component that exists exactly as written is taken as it is; otherwise
// the first entry of its folder (in byte order) whose name matches ignoring case is taken. From the
// first component that matches nothing on, the rest of the path is kept as written, so a path that
// matches nothing comes back unchanged.
std::string findFileIgnoringCase(const std::string& path);

} // namespace varnolt
