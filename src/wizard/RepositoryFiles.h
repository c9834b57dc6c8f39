#pragma once
// File-system questions the wizard asks of the repository and of its own installation folder.
// The system names its files as Windows does, whatever their letter case: a name or a mask finds
// "NetKeys.DB" as well as "netkeys.db". Listings come in the order an NTFS folder lists them
// (upper-cased names, ordinal), so "first match" and "last match" mean the same on every host.
#include "shared/Errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnolt::wizard {

bool directoryExists(const std::string& path);
bool fileExists(const std::string& path);
// Size of a file in bytes; 0 when it cannot be read.
std::uint64_t fileSize(const std::string& path);

// True when `name` matches a mask made of literal characters, '*' (any run) and '?' (one
// character), letter case ignored by Windows-1252 rules. "*.*" matches every name.
bool matchesMask(const std::string& name, const std::string& mask);

// Names of the regular files of `folder` (ending with a delimiter) that match `mask`, in NTFS
// listing order. An unreadable or missing folder lists nothing.
std::vector<std::string> listFiles(const std::string& folder, const std::string& mask);
// The first of those names, if any.
std::optional<std::string> findFirstFile(const std::string& folder, const std::string& mask);

// The path of the entry `name` inside `folder` as it exists on disk, letter case ignored; when
// there is none, folder + name (so that a file created there never doubles an existing one).
std::string entryPath(const std::string& folder, const std::string& name);
// True when `folder` holds an entry named `name`, letter case ignored.
bool entryExists(const std::string& folder, const std::string& name);
// True when the entry at `path` itself is a link: a symbolic link, a junction or another reparse
// point, whether or not what it names exists.
bool isLink(const std::string& path);

// Creates one folder level (missing parents are not created). False when it cannot.
bool createDirectory(const std::string& path);
// Deletes a file; EOSError when it exists and cannot be deleted.
void deleteFile(const std::string& path);
// Clears the read-only state of a file: gives its owner write permission back.
void ClearReadOnly(const std::string& path);

// A path as it appears in the system's texts (Windows-1252), from the host's file-name bytes.
std::string displayPath(const std::string& path);

// Runs a host-layer operation; its EOSError, which names paths by their file-name bytes, comes out
// with the text in Windows-1252.
template <typename Operation>
void withSystemTexts(Operation operation) {
    try {
        operation();
    } catch (const EOSError& failure) {
        throw EOSError(displayPath(failure.message()));
    }
}

} // namespace varnolt::wizard
