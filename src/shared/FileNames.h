#pragma once
// File names on case-sensitive file systems. The system names its files the Windows way, where
// "PC01.LOG" and "pc01.log" are one file; on the host every such name must find the file whatever its
// letter case.
//
// Where the file system ignores letter case itself (the Windows build), a name is used as written
// and nothing is listed. Elsewhere a name that exists as written is taken without any listing; only
// a name that does not is looked for in a listing of its folder. Inside a `FileNameIndexScope` (one
// run of a program) each folder is listed at most once and its names are kept as an index, which
// the run keeps in step by noting the files it creates and removes itself.
#include <map>
#include <string>

namespace varnolt {

// Resolves a host path component by component, ignoring letter case by Windows-1252 rules (names on
// disk in UTF-8 match too). A component that exists exactly as written is taken as it is; otherwise
// the first entry of its folder (in byte order) whose name matches ignoring case is taken. From the
// first component that matches nothing on, the rest of the path is kept as written, so a path that
// matches nothing comes back unchanged.
std::string findFileIgnoringCase(const std::string& path);

// While an object of this class lives, folder listings made by findFileIgnoringCase are kept and
// reused; the last scope to end forgets them. Files that other programs create meanwhile in a
// folder already listed are found only when named as they are written.
class FileNameIndexScope {
public:
    FileNameIndexScope();
    ~FileNameIndexScope();
    FileNameIndexScope(const FileNameIndexScope&) = delete;
    FileNameIndexScope& operator=(const FileNameIndexScope&) = delete;
};

// The run created (or replaced) the file or folder `path` / removed it: the kept listing of its
// folder, if any, learns the name. Without a scope, nothing to do.
void noteFileCreated(const std::string& path);
void noteFileRemoved(const std::string& path);

// How many times the lookups of this process have listed each folder (for measurements); folders
// are named as the lookups reached them, ending with '/' ("" the current folder).
std::map<std::string, unsigned long> folderListingCounts();
// The sum of those counts.
unsigned long folderListingCount();

} // namespace varnolt
