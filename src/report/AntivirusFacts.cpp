#include "report/AntivirusFacts.h"

#include <array>
#include <string_view>

#include "report/Dates.h"
#include "shared/Cp1252.h"

namespace varnolt::report {
namespace {

constexpr std::string_view kNortonDefinitions = "Norton Current Virus Defs ";

// Words that name an antivirus product in a software title (compared ignoring letter case).
constexpr std::array<std::string_view, 20> kAntivirusWords{
    "antivirus", "anti-virus", "virusscan", "Endpoint Protection", "Endpoint Security", "Internet Security", "Sophos", "Kaspersky",
    "Trend Micro", "OfficeScan", "AVG Free", "avast!", "ESET NOD32", "F-Secure", "Panda Security",
    "Bitdefender", "Windows Defender", "Security Essentials", "ClamWin", "clamav",
};

// Lines the census adds about definitions; they name the product only when no title does.
constexpr std::array<std::string_view, 2> kDefinitionsWords{"McAfee SuperDAT", "Norton Current Virus Defs"};

// The words in upper case, once, so that each title is upper-cased once and searched plainly.
template <std::size_t N>
std::array<std::string, N> upperCased(const std::array<std::string_view, N>& words) {
    std::array<std::string, N> upper;
    for (std::size_t i = 0; i < N; ++i) upper[i] = ansiUpperCase(words[i]);
    return upper;
}

template <std::size_t N>
bool containsAny(const std::string& upperTitle, const std::array<std::string, N>& upperWords) {
    for (const std::string& word : upperWords)
        if (upperTitle.find(word) != std::string::npos) return true;
    return false;
}

// "yyyy/mm/dd" after the Norton prefix; nullopt when the census could not read the date ("//").
std::optional<DayNumber> nortonDefinitions(const std::string& title) {
    if (title.rfind(kNortonDefinitions, 0) != 0) return std::nullopt;
    return ParseDate(std::string_view(title).substr(kNortonDefinitions.size()), '/');
}

} // namespace

AntivirusFacts FindAntivirus(const TextList& software) {
    static const auto antivirusWords = upperCased(kAntivirusWords);
    static const auto definitionsWords = upperCased(kDefinitionsWords);
    AntivirusFacts facts;
    std::string definitionsLine;
    for (const std::string& title : software) {
        const std::string upperTitle = ansiUpperCase(title);
        if (const auto date = nortonDefinitions(title)) {
            // The newest definitions count when several are listed.
            if (!facts.Definitions || *date > *facts.Definitions) facts.Definitions = date;
        }
        if (containsAny(upperTitle, definitionsWords)) {
            if (definitionsLine.empty()) definitionsLine = title;
        } else if (facts.Product.empty() && containsAny(upperTitle, antivirusWords)) {
            facts.Product = title;
        }
    }
    if (facts.Product.empty()) facts.Product = definitionsLine;
    return facts;
}

AntivirusState AntivirusStateOn(const AntivirusFacts& facts, DayNumber today, int maxAgeDays) {
    if (facts.Product.empty()) return AntivirusState::None;
    if (!facts.Definitions) return AntivirusState::AgeUnknown;
    return today - *facts.Definitions > maxAgeDays ? AntivirusState::Outdated : AntivirusState::Current;
}

} // namespace varnolt::report
