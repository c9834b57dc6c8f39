#pragma once
// The list of special software that the census agent looks for by file presence: the rows the
// list page shows (VSTLogi), their order and sort state, the focused row, and the header-click
// rule. A Qt list view shows it through GetText; the file side is SoftwareListFile.h.
#include <optional>
#include <string>
#include <vector>

namespace varnolt::wizard {

struct SoftwareEntry {
    std::string Name;   // shown in column 0, reported by the agent
    std::string Path;   // column 1: one or more file paths separated by ";"
};

enum class SortDirection { Ascending, Descending };

class SoftwareListModel {
public:
    static constexpr int NameColumn = 0;
    static constexpr int PathColumn = 1;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const SoftwareEntry& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    const std::vector<SoftwareEntry>& rows() const { return rows_; }

    // VSTLogiGetText: column 0 the Name, column 1 the Path.
    std::string GetText(int index, int column) const;
    // VSTLogiCompareNodes: the column's texts compared by locale rules, letter case ignored.
    static int CompareNodes(const SoftwareEntry& a, const SoftwareEntry& b, int column);

    void clear();
    // A new row goes to the end; the list is not re-sorted. Returns its index.
    int add(SoftwareEntry entry);
    // Replaces a row's texts in place; the list is not re-sorted.
    void modify(int index, SoftwareEntry entry);
    // Deletes a row; the focus then goes to the first row (none when the list is now empty).
    void remove(int index);

    std::optional<int> focusedRow() const { return focused_; }
    void setFocusedRow(std::optional<int> index);

    int sortColumn() const { return sortColumn_; }
    SortDirection sortDirection() const { return sortDirection_; }
    // Makes (column, direction) the sort state and orders the whole list by it. The focus stays
    // on the same entry.
    void sort(int column, SortDirection direction);
    // VSTLogiHeaderClick: flips the direction whatever column was clicked, makes the clicked
    // column the sort column, and sorts.
    void HeaderClick(int column);

private:
    std::vector<SoftwareEntry> rows_;
    std::optional<int> focused_;
    int sortColumn_ = NameColumn;
    SortDirection sortDirection_ = SortDirection::Ascending;
};

} // namespace varnolt::wizard
