#include "wizard/FileCopy.h"

#include "shared/FileNames.h"
#include "shared/host/HostFiles.h"
#include "wizard/RepositoryFiles.h"

#include <string_view>
#include <vector>

namespace varnolt::wizard {

namespace {

// The temporaries of copies cut off earlier (no process holds them): looked for among the names of
// the run's listing of the target's folder when it keeps one, so that the folder is not read again.
void removeCutOffCopies(const std::string& target) {
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string targetName = target.substr(folder.size());
    std::vector<std::string> temporaries;
    const bool kept = forEachKeptName(folder, [&](std::string_view name) {
        if (host::IsTemporaryNameOf(name, targetName)) temporaries.emplace_back(name);
    });
    if (!kept) return host::RemoveStaleTemporaries(target, 0);
    for (const std::string& name : temporaries)
        if (host::EntryAt(folder + name).Kind == host::EntryKind::File) host::RemoveUnlessHeldOpen(folder + name);
}

} // namespace

void copyFileWithProgress(const std::string& source, const std::string& target, CopyMode mode,
                          const CopyObserver& observer, std::uint64_t chunkSize) {
    // Both modes write beside the target and give the file its name once it is whole, so that an
    // interrupted copy never leaves a half file under the target's name (a half table in NetDB would
    // pass for the repository's own and never be copied again).
    const host::CopyTarget targetMode =
        mode == CopyMode::Overwrite ? host::CopyTarget::Replace : host::CopyTarget::KeepExisting;
    const host::CopyProgress progress = [&observer](std::uint64_t total, std::uint64_t transferred) {
        if (!observer) return;
        const auto kind = transferred == 0 ? CopyNotification::Kind::StreamStarted : CopyNotification::Kind::ChunkFinished;
        observer({kind, total, transferred});
    };
    removeCutOffCopies(target);
    withSystemTexts([&] { host::CopyWholeFile(source, target, targetMode, progress, chunkSize); });
    noteFileCreated(target);
}

} // namespace varnolt::wizard
