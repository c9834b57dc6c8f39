#include "wizard/FileCopy.h"

#include "shared/FileNames.h"
#include "shared/StaleTemporaries.h"
#include "shared/host/HostFiles.h"
#include "wizard/RepositoryFiles.h"

namespace varnolt::wizard {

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
    removeStaleTemporaries({target}, 0);  // those of copies cut off earlier (no process holds them)
    withSystemTexts([&] { host::CopyWholeFile(source, target, targetMode, progress, chunkSize); });
    noteFileCreated(target);
}

} // namespace varnolt::wizard
