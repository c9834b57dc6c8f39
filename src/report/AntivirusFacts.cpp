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

template <std::size_t N>
bool containsAny(const std::string& title, const std::array<std::string_view, N>& words) {
    for (const std::string_view word : words)
        if (containsText(title, word)) return true;
    return false;
}

// "yyyy/mm/dd" after the Norton prefix; nullopt when the census could not read the date ("//").
std::optional<DayNumber> nortonDefinitions(const std::string& title) {
    if (title.rfind(kNortonDefinitions, 0) != 0) return std::nullopt;
    return ParseDate(std::string_view(title).substr(kNortonDefinitions.size()), '/');
}

} // namespace

AntivirusFacts FindAntivirus(const TextList& software) {
    AntivirusFacts facts;
    std::string definitionsLine;
    for (const std::string& title : software) {
        if (const auto date = nortonDefinitions(title)) {
            // The newest definitions count when several are listed.
            if (!facts.Definitions || *date > *facts.Definitions) facts.Definitions = date;
        }
        if (containsAny(title, kDefinitionsWords)) {
            if (definitionsLine.empty()) definitionsLine = title;
        } else if (facts.Product.empty() && containsAny(title, kAntivirusWords)) {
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
