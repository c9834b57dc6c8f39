#pragma once
// The report's own texts in French and English. They only ever go to the outputs (page, CSV), so
// they are kept in UTF-8, the outputs' encoding.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnolt::report {

enum class ReportLanguage { French, English };

class ReportTexts {
public:
    explicit ReportTexts(ReportLanguage language) : language_(language) {}
    ReportLanguage Language() const { return language_; }
    std::string_view Code() const { return language_ == ReportLanguage::French ? "fr" : "en"; }
    // The text of `key`; the key itself when the table has no such text (a programming error that
    // the tests catch).
    std::string_view Text(std::string_view key) const;
    // Every key with its text, for the page's script.
    std::vector<std::pair<std::string_view, std::string_view>> All() const;

private:
    ReportLanguage language_;
};

} // namespace varnolt::report
