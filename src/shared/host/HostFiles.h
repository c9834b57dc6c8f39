#pragma once
// What the programs need from the host system for their own files: whole-file writes and copies,
// folder listings and folder creation, deletion, the held-open test. One interface, one POSIX and
// one Win32 implementation; nothing above this layer includes a system header for these.
//
// The folders the programs write into (the repository) can be written by every workstation, so a
// name there may hold a planted link. No write here follows a link, a junction or any other
// reparse point: data goes to a fresh temporary file created exclusively in the target's folder
// (never through a link), which then takes the target's name by a rename. A link at the target's
// name is thereby replaced, never written through; a reader sees the old file or the new one,
// never a half one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt::host {

// The temporary name of every write: the target's path followed by "." , 16 random hexadecimal
// digits and ".tmp" (so "PC01.inv" is written as "PC01.inv.3F09C2D17A5B4E81.tmp"). A new name at
// every call.
std::string TemporaryNameFor(const std::string& path);
// True when `name` (a file name without folder) is a temporary name that TemporaryNameFor gives for
// a target named `targetName`, letter case ignored.
bool IsTemporaryNameOf(std::string_view name, std::string_view targetName);
// Removes the temporary files of `target` left by writes that were cut off (a killed process):
// those that no process holds open and that were last written at least `minimumAge` seconds ago.
// A write in progress holds its temporary file open; where other machines write into the same
// folder (a share, whose locks may not reach this host), an age of a few minutes keeps their
// writes safe too. Failures are ignored.
void RemoveStaleTemporaries(const std::string& target, std::int64_t minimumAge);
// The same for several targets; each folder is read at most once for all of them.
void RemoveStaleTemporaries(const std::vector<std::string>& targets, std::int64_t minimumAge);

enum class EntryKind { Missing, File, Folder, Link, Other };

struct EntryFacts {
    EntryKind Kind = EntryKind::Missing;
    std::uint64_t Size = 0;            // bytes, files only
    std::int64_t ModifiedSeconds = 0;  // last write, seconds since 1970-01-01 UTC
};

struct FolderEntry : EntryFacts {
    std::string Name;
};

// The entry at `path` itself: a link is Link, whatever it points at.
EntryFacts EntryAt(const std::string& path);
// What `path` names once links are followed: a dangling link is Missing.
EntryFacts TargetAt(const std::string& path);
// The entries of `folder` ("." and ".." left out) as EntryAt sees them, in the order the host lists
// them. A missing or unreadable folder lists nothing.
std::vector<FolderEntry> ListFolder(const std::string& folder);
// Hands `visit` the name of each entry of `folder` ("." and ".." left out) and reads nothing else of
// them: the cheapest reading of a large folder. A missing or unreadable folder has no names.
void ForEachNameIn(const std::string& folder, const std::function<void(std::string_view)>& visit);
// The temporary files (TemporaryNameFor) of the targets named `targetNames` in `folder`, as
// EntryAt sees them. Only the folder's names are read, and only the temporaries' entries examined
// (a Windows search by name pattern does not even read the rest of the folder).
std::vector<FolderEntry> TemporariesIn(const std::string& folder, const std::vector<std::string>& targetNames);
// Removes those of `temporaries` (entries of `folder`) that are files last written at least
// `minimumAge` seconds ago and that no process holds open.
void RemoveStaleEntries(const std::string& folder, const std::vector<FolderEntry>& temporaries, std::int64_t minimumAge);

// Makes `content` the whole content of the file `path` (see above). Throws EFCreateError ("Cannot
// create file "<path>". <reason>") when the temporary file cannot be created or a folder holds the
// name, EWriteError ("Cannot
// write file ..." / "Cannot replace file ...") when writing it or taking the name fails; the old
// file is then intact and no temporary file is left.
void WriteWholeFile(const std::string& path, std::string_view content);

enum class CopyTarget {
    Replace,     // an existing target is replaced in one step
    KeepExisting // the copy fails (EEXIST) rather than replace an existing target
};
// Called once with transferred 0 when the data starts, then after every finished chunk.
using CopyProgress = std::function<void(std::uint64_t totalSize, std::uint64_t transferred)>;

// Copies the regular file `source` to `target` through a temporary file, as WriteWholeFile writes.
// The copy keeps the source's permissions. Throws EOSError ("<source> -> <target>: <reason>") when
// the copy cannot be made; nothing is left at the target then and a replaced target is intact.
void CopyWholeFile(const std::string& source, const std::string& target, CopyTarget mode,
                   const CopyProgress& progress, std::uint64_t chunkSize = 1 << 20);

// Creates one folder level (missing parents are not created). True when a folder stands at `path`
// after the call, whoever created it.
bool CreateFolder(const std::string& path);
// Deletes the regular file at `path` unless a process holds it open; false when it stays.
bool RemoveUnlessHeldOpen(const std::string& path);
// Deletes the entry at `path` itself (a link is deleted, not what it points at). A missing entry
// is no failure; any other failure throws EOSError ("<path>: <reason>").
void RemoveFile(const std::string& path);
// Gives the owner of the file write permission back (clears the read-only attribute).
void ClearReadOnly(const std::string& path);

// True when the file cannot be had exclusively now: another process holds it open, or it exists
// but cannot be opened at all (a link counts as such).
bool IsHeldOpen(const std::string& path);

} // namespace varnolt::host
