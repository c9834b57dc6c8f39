#pragma once
// An ordered list of texts with two lazily built hash indexes:
//   - the value index maps each whole text to its position;
//   - the name index maps the name part (the text before the first '=') of every text that holds
//     '=' to its position; texts without '=' are not in it.
// Both are keyed on the Windows-1252 upper-cased text, so lookups ignore letter case while texts keep
// theirs. When several texts share a key, the lookup finds the last one in the list. Every change
// marks both indexes invalid; the next lookup rebuilds the one it needs in full.
//
// Each entry may own an object, a further list (the INI store's list of sections owns each
// section's list of lines that way).
#include "shared/TStringHash.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

class THashedStringList {
public:
    THashedStringList() = default;
    THashedStringList(const THashedStringList&) = delete;
    THashedStringList& operator=(const THashedStringList&) = delete;
    THashedStringList(THashedStringList&&) = default;
    THashedStringList& operator=(THashedStringList&&) = default;

    int Count() const { return static_cast<int>(texts_.size()); }
    const std::string& Strings(int index) const { return texts_.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& Texts() const { return texts_; }
    // The list owned by the entry, or nullptr.
    THashedStringList* Objects(int index) const { return objects_.at(static_cast<std::size_t>(index)).get(); }

    // Appends a text (and the object it owns); returns its position.
    int Add(std::string text, std::unique_ptr<THashedStringList> object = nullptr);
    // Replaces the text at `index`; its object stays.
    void Put(int index, std::string text);
    void Delete(int index);
    void Clear();

    // Position of the last text equal to `text` ignoring letter case; -1 when none.
    int IndexOf(std::string_view text) const;
    // Position of the last text whose name part equals `name` ignoring letter case; -1 when none.
    int IndexOfName(std::string_view name) const;

    // The text before the first '=', or the empty text when there is no '='.
    static std::string_view NameOf(std::string_view text);
    // The text after the first '=', or the empty text when there is no '='.
    static std::string_view ValueOf(std::string_view text);

private:
    void changed();
    void indexValue(int index) const;
    void indexName(int index) const;
    void rebuildValueIndex() const;
    void rebuildNameIndex() const;

    std::vector<std::string> texts_;
    std::vector<std::unique_ptr<THashedStringList>> objects_;
    mutable TStringHash valueHash_;
    mutable TStringHash nameHash_;
    mutable bool valueHashValid_ = false;
    mutable bool nameHashValid_ = false;
};

} // namespace varnolt
