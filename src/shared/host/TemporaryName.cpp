// The one temporary-name scheme of every write (HostFiles.h).
#include "shared/host/HostFiles.h"

#include "shared/Cp1252.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>

namespace varnolt::host {
namespace {

// A temporary name is the target's full path, a dot, exactly kRandomDigits hex digits and this
// suffix. For example, "logs/a.txt" becomes "logs/a.txt.0123456789ABCDEF.tmp". IsTemporaryNameOf
// depends on this fixed width.
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomDigits = 16;

// 64 unpredictable bits: the system's entropy source, mixed with the clock and a counter so that two
// names of one process differ even where that source were weak.
std::uint64_t randomBits() {
    // Both statics are created once per process and shared by every call.
    static std::random_device entropy;
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t bits = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    bits ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter rises on each call, so two calls still give different bits when the entropy
    // source and the clock repeat.
    bits += 0x9E3779B97F4A7C15ull * ++counter;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ull;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBull;
    return bits ^ (bits >> 31);
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

} // namespace

std::string TemporaryNameFor(const std::string& path) {
    char digits[kRandomDigits + 1];
    // The format pads to exactly 16 uppercase digits; the buffer holds those digits and the
    // terminator.
    std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(randomBits()));
    return path + "." + digits + std::string(kSuffix);
}

bool IsTemporaryNameOf(std::string_view name, std::string_view targetName) {
    // The length is checked first so that the substr calls and rest[0] below stay in range. For
    // the target "a.txt" the expected length is 5 + 1 + 16 + 4 = 26.
    const std::size_t expected = targetName.size() + 1 + kRandomDigits + kSuffix.size();
    if (name.size() != expected || !sameText(name.substr(0, targetName.size()), targetName)) return false;
    const std::string_view rest = name.substr(targetName.size());
    if (rest[0] != '.' || !sameText(rest.substr(1 + kRandomDigits), kSuffix)) return false;
    // Both cases of hex digits are accepted here, though TemporaryNameFor writes uppercase only.
    for (const char c : rest.substr(1, kRandomDigits))
        if (!isHexDigit(c)) return false;
    return true;
}

void RemoveStaleTemporaries(const std::string& target, std::int64_t minimumAge) {
    RemoveStaleTemporaries(std::vector<std::string>{target}, minimumAge);
}

void RemoveStaleTemporaries(const std::vector<std::string>& targets, std::int64_t minimumAge) {
    // Targets are grouped by folder so that each folder is searched once, however many targets it
    // holds.
    std::map<std::string, std::vector<std::string>> namesByFolder;
    for (const std::string& target : targets) {
        const std::size_t slash = target.find_last_of("/\\");
        // The folder keeps its trailing separator, so folder + name rebuilds the path. For
        // example, "logs/a.txt" gives "logs/" and "a.txt"; a bare name gives an empty folder.
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        namesByFolder[folder].push_back(target.substr(folder.size()));
    }
    for (const auto& [folder, names] : namesByFolder) RemoveStaleEntries(folder, TemporariesIn(folder, names), minimumAge);
}

void RemoveStaleEntries(const std::string& folder, const std::vector<FolderEntry>& temporaries, std::int64_t minimumAge) {
    // With a current time of 1000 and a minimumAge of 600, newest is 400. A file modified at 400
    // is removed and one modified at 401 is kept.
    const std::int64_t newest = static_cast<std::int64_t>(std::time(nullptr)) - minimumAge;
    for (const FolderEntry& entry : temporaries)
        if (entry.Kind == EntryKind::File && entry.ModifiedSeconds <= newest) RemoveUnlessHeldOpen(folder + entry.Name);
}

} // namespace varnolt::host
