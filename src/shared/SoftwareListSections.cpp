/*
 * Reads the special-software list without trusting its "Count": section names are parsed back into
 * entry numbers, kept only when they fall in 1 to count, then sorted and deduplicated, so a caller
 * visits only entries whose sections exist. A separate size check refuses a list file larger than
 * kSoftwareListMaxBytes, which bounds the cost of loading it.
 */
#include "shared/SoftwareListSections.h"

#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/host/HostFiles.h"

#include <algorithm>

namespace varnolt {
namespace {

// The number n of a section named "ManualSoftware" + n (as a lookup of that name would find it);
// 0 for any other section.
long long entryNumber(const std::string& section) {
    const std::string_view prefix = kSoftwareEntrySection;
    // A bare prefix has no number, and allowing at most 10 digits keeps std::stoll from
    // overflowing, since 9999999999 fits in a long long.
    if (section.size() <= prefix.size() || section.size() > prefix.size() + 10) return 0;
    if (!sameText(std::string_view(section).substr(0, prefix.size()), prefix)) return 0;
    const std::string digits = section.substr(prefix.size());
    // Reading digits[0] is valid because the length test above leaves at least one character after
    // the prefix. A leading zero ("ManualSoftware01") is refused, so each number has a single
    // spelling.
    if (digits[0] == '0' || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoll(digits);
}

} // namespace

std::string SoftwareEntrySection(int number) { return kSoftwareEntrySection + std::to_string(number); }

std::vector<int> ListedSoftwareEntries(const TMemIniFile& list, int count) {
    std::vector<std::string> sections;
    list.ReadSections(sections);
    std::vector<int> numbers;
    for (const std::string& section : sections) {
        const long long number = entryNumber(section);
        // The range test runs on the long long before the cast, so a 10-digit number above INT_MAX
        // is dropped rather than wrapped into range.
        if (number >= 1 && number <= count) numbers.push_back(static_cast<int>(number));
    }
    std::sort(numbers.begin(), numbers.end());
    // The prefix is compared ignoring case, so "ManualSoftware3" and "manualsoftware3" both give
    // 3; sorting first lets std::unique keep only one of them.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void RefuseOversizedSoftwareList(const std::string& path) {
    // TargetAt follows links, so the size compared is that of the file the name finally leads to.
    if (host::TargetAt(findFileIgnoringCase(path)).Size > kSoftwareListMaxBytes)
        throw EFOpenError("Cannot open file \"" + path + "\". The file is larger than 16 MiB");
}

} // namespace varnolt
