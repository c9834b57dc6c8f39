/*
 * Finds files whatever the letter case of their names on hosts whose file systems tell case apart.
 * findFileIgnoringCase walks a path one component at a time. A component missing as written is
 * looked up in a listing of its folder, unless that folder folds case itself and the name is
 * ASCII. One process-wide KeptListings, guarded by a mutex, holds those listings and the
 * case-folding answers while any FileNameIndexScope lives; scopes are counted, and the last to
 * close drops the listings. noteFileCreated and noteFileRemoved keep a kept listing in step with
 * the run's own changes.
 */
#include "shared/FileNames.h"

#include "shared/FolderNameIndex.h"
#include "shared/host/FolderLetterCase.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace varnolt {
namespace {

namespace fs = std::filesystem;


// Only a name of bytes below 0x80 may be judged absent from a case-folding folder, because the
// host may fold other letters differently from Windows-1252 rules.
bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A dangling symbolic link counts as present under its own name; any failure to read the status
// counts as absent.
bool existsAsWritten(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// The listings kept while a scope lives, by folder ("" or ending with '/', repeated '/' made one).
class KeptListings {
public:
    // Scopes nest: each open adds one to the count, and a given answer is pushed so that the
    // innermost scope's answer wins. Cached folding answers are cleared because they may have come
    // from a different answer source.
    void open(FileNameIndexScope::FolderCaseAnswer answer) {
        std::lock_guard guard(lock_);
        ++scopes_;
        if (answer) givenAnswers_.push_back(std::move(answer));
        folding_.clear();
    }
    // gaveAnswer must match what open received, or the answer stack gets out of step; listings are
    // forgotten only when the count falls to 0.
    void close(bool gaveAnswer) {
        std::lock_guard guard(lock_);
        if (gaveAnswer) givenAnswers_.pop_back();
        folding_.clear();
        if (--scopes_ == 0) folders_.clear();
    }

    // Whether `folder`'s file system ignores letter case itself; asked once per folder in a scope.
    bool foldsLetterCase(const std::string& folder) {
        std::lock_guard guard(lock_);
        // Outside a scope nothing is cached, so the host is asked on every call.
        if (scopes_ == 0) return askHost(folder);
        const std::string key = folderKey(folder);
        auto known = folding_.find(key);
        if (known == folding_.end()) known = folding_.emplace(key, askHost(folder)).first;
        return known->second;
    }

    // The entry of `folder` named like `name`, from the kept listing (made now if needed) or, outside
    // a scope, from a listing made for this lookup alone.
    std::optional<std::string> match(const std::string& folder, const std::string& name) {
        std::lock_guard guard(lock_);
        // Outside a scope each lookup lists the folder afresh, and the listing still adds to the
        // counts.
        if (scopes_ == 0) return listed(folder).find(name);
        const std::string key = folderKey(folder);
        auto kept = folders_.find(key);
        // A folder is listed only on its first lookup while any scope lives; later lookups reuse
        // the kept index.
        if (kept == folders_.end()) kept = folders_.emplace(key, listed(folder)).first;
        return liveMatch(kept->second, folder, name);
    }

    void created(const std::string& folder, const std::string& name) {
        std::lock_guard guard(lock_);
        // Only a folder already listed learns the name; a folder not yet listed will see the file
        // when it is first listed.
        if (FolderNameIndex* index = keptIndex(folder)) index->add(name);
    }

    void removed(const std::string& folder, const std::string& name) {
        std::lock_guard guard(lock_);
        if (FolderNameIndex* index = keptIndex(folder)) index->remove(name);
    }

    // Returns false outside a scope or for a folder not yet listed, so the caller knows to read
    // the folder itself.
    bool forEachName(const std::string& folder, const std::function<void(std::string_view)>& visit) {
        std::lock_guard guard(lock_);
        const FolderNameIndex* index = keptIndex(folder);
        if (index == nullptr) return false;
        index->forEachName(visit);
        return true;
    }

    std::map<std::string, unsigned long> listingCounts() {
        std::lock_guard guard(lock_);
        return listingCounts_;
    }

private:
    // Collapses runs of '/' so that one folder spelled two ways shares one kept listing; e.g.
    // "/x///y/" gives "/x/y/".
    static std::string folderKey(const std::string& folder) {
        std::string key;
        for (const char c : folder)
            if (c != '/' || key.empty() || key.back() != '/') key += c;
        return key;
    }

    bool askHost(const std::string& folder) const {
        // The innermost scope's answer when one was given, otherwise the host's.
        return givenAnswers_.empty() ? host::FolderIgnoresLetterCase(folder) : givenAnswers_.back()(folder);
    }

    FolderNameIndex listed(const std::string& folder) {
        // Counted under the collapsed key, so each folder gets one entry in folderListingCounts.
        ++listingCounts_[folderKey(folder)];
        return FolderNameIndex::ofFolder(folder);
    }

    // A kept name whose file is gone (removed by another program, or by this one without a note)
    // is dropped, and the next match is taken.
    static std::optional<std::string> liveMatch(FolderNameIndex& index, const std::string& folder,
                                                const std::string& name) {
        // The loop ends because each pass either returns or removes one entry, and find skips
        // removed entries.
        for (;;) {
            std::optional<std::string> found = index.find(name);
            if (!found || existsAsWritten(folder + *found)) return found;
            index.remove(*found);
        }
    }

    FolderNameIndex* keptIndex(const std::string& folder) {
        if (scopes_ == 0) return nullptr;
        const auto kept = folders_.find(folderKey(folder));
        return kept == folders_.end() ? nullptr : &kept->second;
    }

    std::mutex lock_;
    int scopes_ = 0;
    std::unordered_map<std::string, FolderNameIndex> folders_;
    std::unordered_map<std::string, bool> folding_;
    std::vector<FileNameIndexScope::FolderCaseAnswer> givenAnswers_;
    std::map<std::string, unsigned long> listingCounts_;
};

// A function-local static built on first use, so the shared listings exist before the first scope
// opens, whatever the order of static construction.
KeptListings& keptListings() {
    static KeptListings kept;
    return kept;
}

// [[maybe_unused]] because the Windows build calls neither function.
[[maybe_unused]] std::pair<std::string, std::string> folderAndName(const std::string& path);
[[maybe_unused]] std::string resolveComponents(const std::string& path);

// Splits a path into its folder as found on disk (ending with '/', or "") and its last name.
std::pair<std::string, std::string> folderAndName(const std::string& path) {
    // Trailing slashes are dropped but a lone "/" is kept; e.g. "dir/sub/" gives folder
    // findFileIgnoringCase("dir/") and name "sub", and "/" gives name "", which noteChange
    // ignores.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return {std::string(), trimmed};
    // The folder part is resolved itself, so a note about "LOGS/a.txt" reaches the listing kept as
    // "logs/".
    return {findFileIgnoringCase(trimmed.substr(0, slash + 1)), trimmed.substr(slash + 1)};
}

// A plain ASCII name that a folder which folds letter case does not find is in none of its letter
// cases.
bool absentInEveryCase(const std::string& folder, const std::string& name) {
    // The answer of a case-folding folder for an ASCII name is final, so no listing is made for
    // it.
    return isAscii(name) && keptListings().foldsLetterCase(folder);
}

std::string resolveComponents(const std::string& path) {
    std::size_t start = 0;
    while (start < path.size() && path[start] == '/') ++start;
    std::string resolved = path.substr(0, start);
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        // Empty components (from repeated '/'), "." and ".." are kept as written, and so is any
        // name present exactly as written.
        const bool asWritten = component.empty() || component == "." || component == ".." ||
                               existsAsWritten(resolved + component);
        const std::optional<std::string> found = asWritten ? std::optional<std::string>(component)
                                                 : absentInEveryCase(resolved, component)
                                                     ? std::nullopt
                                                     : keptListings().match(resolved, component);
        // From the first component found in no letter case on, the rest of the path is kept as
        // written; e.g. "data/LOGS/x.log" with no logs folder gives the resolved "data/" followed
        // by "LOGS/x.log".
        if (!found) return resolved + path.substr(start);
        resolved += *found;
        // A '/' is added only after components that had one, so trailing and doubled slashes
        // survive: "a//b" stays "a//b".
        if (end < path.size()) resolved += '/';
        start = end + 1;
    }
    return resolved;
}

void noteChange(const std::string& path, bool created) {
#ifndef _WIN32
    const auto [folder, name] = folderAndName(path);
    if (name.empty()) return;
    if (created)
        keptListings().created(folder, name);
    else
        keptListings().removed(folder, name);
#else
    (void)path;
    (void)created;
#endif
}

} // namespace

std::string findFileIgnoringCase(const std::string& path) {
#ifdef _WIN32
    return path; // the file system ignores letter case itself
#else
    // The empty path, and a path that exists as written, need no listing at all.
    if (path.empty() || existsAsWritten(path)) return path;
    return resolveComponents(path);
#endif
}

FileNameIndexScope::FileNameIndexScope() { keptListings().open(nullptr); }
// givesAnswer_ records whether an answer was pushed, so the destructor pops exactly what this
// scope pushed.
FileNameIndexScope::FileNameIndexScope(FolderCaseAnswer folderIgnoresCase) : givesAnswer_(folderIgnoresCase != nullptr) {
    keptListings().open(std::move(folderIgnoresCase));
}
FileNameIndexScope::~FileNameIndexScope() { keptListings().close(givesAnswer_); }

void noteFileCreated(const std::string& path) { noteChange(path, true); }
void noteFileRemoved(const std::string& path) { noteChange(path, false); }

bool forEachKeptName(const std::string& folder, const std::function<void(std::string_view)>& visit) {
#ifndef _WIN32
    return keptListings().forEachName(folder, visit);
#else
    (void)folder;
    (void)visit;
    // Windows keeps no listings, so the caller always reads the folder itself.
    return false;
#endif
}

std::map<std::string, unsigned long> folderListingCounts() { return keptListings().listingCounts(); }

unsigned long folderListingCount() {
    // The sum covers every folder listed since the process started, across all scopes.
    unsigned long total = 0;
    for (const auto& [folder, count] : folderListingCounts()) total += count;
    return total;
}

} // namespace varnolt
