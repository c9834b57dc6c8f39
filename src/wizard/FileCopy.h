#pragma once
// Copies one file chunk by chunk and tells an observer about it, as the operating system's
// restartable copy does: once when the file's data stream starts (with the file's size), then
// after every finished chunk (with the bytes transferred so far). The copy keeps the source's
// permissions, read-only included (ClearReadOnly lifts it afterwards). The data goes to a fresh
// temporary file beside the target, created exclusively and never through a link
// (host::CopyWholeFile), which takes the target's name only once it is whole: a copy cut off
// half-way never leaves a half file under that name, and a link planted at either name is never
// written through.
#include <cstdint>
#include <functional>
#include <string>

namespace varnolt::wizard {

struct CopyNotification {
    enum class Kind { StreamStarted, ChunkFinished };
    Kind kind;
    std::uint64_t totalFileSize;    // size of the file being copied
    std::uint64_t transferred;      // bytes of this file copied so far
};

using CopyObserver = std::function<void(const CopyNotification&)>;

enum class CopyMode {
    Overwrite,     // an existing target is replaced (in one step: readers never see a half file)
    FailIfExists,  // the copy fails rather than replace an existing target
};

// Copies `source` to `target`. Throws EOSError (message names the file and the reason) when the
// copy cannot be made; nothing is left at the target then, and an overwritten target is intact.
void copyFileWithProgress(const std::string& source, const std::string& target, CopyMode mode,
                          const CopyObserver& observer, std::uint64_t chunkSize = 1 << 20);

} // namespace varnolt::wizard
