#pragma once
// Registry export files (".reg"), as the registry editor writes and reads them:
//
//   "Windows Registry Editor Version 5.00" files, in UTF-16LE with a byte-order mark as the editor
//   writes them (UTF-8, with or without a mark, is accepted too); "REGEDIT4" files in ANSI
//   (Windows-1252). Then, line by line:
//     [HKEY_LOCAL_MACHINE\Key\Sub]   creates the key (and the keys above it); HKEY_CURRENT_USER alike
//     [-HKEY_LOCAL_MACHINE\Key]      deletes the key with everything below it
//     "Name"="text"                  REG_SZ; \" and \\ escape a quote and a backslash
//     @=...                          the key's default value
//     "Name"=dword:0000002a          REG_DWORD, one to eight hexadecimal digits
//     "Name"=hex:01,02,ff            REG_BINARY
//     "Name"=hex(N):..               a value of type N (hexadecimal): 2 expandable string,
//                                    7 multi-string, b QWORD, ...
//     "Name"=-                       deletes the value
//     ; comment
//   A line ending in a backslash goes on with the next line (long hexadecimal lists). Blank lines
//   are skipped.
//
// Only HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER are kept: sections of the other roots are read (and
// checked) but give no changes. Texts come out in Windows-1252, and string values in the raw form that the ANSI registry
// functions return (see RegValue): in version 5 files the data of hex(1), hex(2) and hex(7) is
// UTF-16LE and is converted; in REGEDIT4 files it is already ANSI.
//
// A file that is not an export, or holds a line that cannot be read, raises EReadError whose message
// names the file and the line: "registry.reg:12: malformed dword value".
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"

namespace varnolt::platform {

// One change that an export makes, in the order of the file.
struct RegFileChange {
    enum class Kind { AddKey, DeleteKey, SetValue, DeleteValue };
    Kind kind = Kind::AddKey;
    RegRoot root = RegRoot::LocalMachine;
    std::string keyPath;   // below the root ("SOFTWARE\Microsoft"), "" for the root
    std::string valueName; // SetValue, DeleteValue: "" is the default value
    RegValue value;        // SetValue
    int line = 0;          // where the change starts in the file
};

struct RegFile {
    bool unicode = false; // a version 5 file (UTF-16LE or UTF-8), not REGEDIT4
    std::vector<RegFileChange> changes;
};

// Reads an export held in `bytes`; `fileName` is what error messages call the file.
RegFile parseRegFile(std::string_view bytes, std::string_view fileName);
// Reads the export file at that host path. Raises EFOpenError when it cannot be read.
RegFile loadRegFile(const std::string& hostPath);

} // namespace varnolt::platform
