#pragma once
// File names on case-sensitive file systems. The system names its files the Windows way, where
// "PC01.LOG" and "pc01.log" are one file; on the host every such name must find the file whatever its
// letter case.
//
// Where the file system ignores letter case itself (the Windows build, and on other hosts a folder
// whose file system folds case: see host/FolderLetterCase.h), a name is used as written and nothing
// is listed. Elsewhere a name that exists as written is taken without any listing; only a name
// that does not is looked for in a listing of its folder. Inside a `FileNameIndexScope` (one
// run of a program) each folder is listed at most once and its names are kept as an index, which
// the run keeps in step by noting the files it creates and removes itself.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace varnolt {

// Resolves a host path component by component, ignoring letter case by Windows-1252 rules (names on
// disk in UTF-8 match too). A component that exists exactly as written is taken as it is; otherwise
// the first entry of its folder (in byte order) whose name matches ignoring case is taken, unless
// the folder's file system folds case itself and the name is plain ASCII: the name is then absent
// in every letter case, and nothing is listed. (The host's folding of other letters need not follow
// Windows-1252 rules, nor its reading of names stored in another encoding.) From the
// first component that matches nothing on, the rest of the path is kept as written, so a path that
// matches nothing comes back unchanged.
std::string findFileIgnoringCase(const std::string& path);

// While an object of this class lives, folder listings made by findFileIgnoringCase are kept and
// reused, and so are the host's answers to whether a folder folds letter case; the last scope to
// end forgets them. Files that other programs create meanwhile in a folder already listed are found
// only when named as they are written.
class FileNameIndexScope {
public:
    // Whether the file system of a folder ("" the current folder) ignores letter case itself.
    using FolderCaseAnswer = std::function<bool(const std::string& folder)>;

    FileNameIndexScope();
    // The lookups made while this scope lives take `folderIgnoresCase`'s answer instead of the
    // host's (the case-folding folders a test host may not offer).
    explicit FileNameIndexScope(FolderCaseAnswer folderIgnoresCase);
    ~FileNameIndexScope();
    FileNameIndexScope(const FileNameIndexScope&) = delete;
    FileNameIndexScope& operator=(const FileNameIndexScope&) = delete;

private:
    bool givesAnswer_ = false;
};

// The run created (or replaced) the file or folder `path` / removed it: the kept listing of its
// folder, if any, learns the name. Without a scope, nothing to do.
void noteFileCreated(const std::string& path);
void noteFileRemoved(const std::string& path);

// When the run keeps a listing of `folder` (inside a scope, made by an earlier lookup): calls
// `visit` with each name in it and returns true, so that a search among the folder's names need
// not read the folder again. Otherwise false.
bool forEachKeptName(const std::string& folder, const std::function<void(std::string_view)>& visit);

// How many times the lookups of this process have listed each folder (for measurements); folders
// are named as the lookups reached them, ending with '/' ("" the current folder).
std::map<std::string, unsigned long> folderListingCounts();
// The sum of those counts.
unsigned long folderListingCount();

} // namespace varnolt
