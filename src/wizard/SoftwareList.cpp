/*
 * Keeps the software rows in a vector in display order, together with the focused row as an index
 * into it and the last sort column and direction. Sorting rebuilds the vector and moves the focus
 * index along with its entry. add and modify leave the order as it is until the next sort.
 */
#include "wizard/SoftwareList.h"

#include "shared/Cp1252.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace varnolt::wizard {
namespace {

// Any column other than PathColumn reads the Name.
const std::string& columnText(const SoftwareEntry& entry, int column) {
    return column == SoftwareListModel::PathColumn ? entry.Path : entry.Name;
}

} // namespace

std::string SoftwareListModel::GetText(int index, int column) const {
    return columnText(row(index), column);
}

int SoftwareListModel::CompareNodes(const SoftwareEntry& a, const SoftwareEntry& b, int column) {
    const int order = ansiCompareText(columnText(a, column), columnText(b, column));
    // Reduces the comparison result to -1, 0 or 1.
    return (order > 0) - (order < 0);
}

void SoftwareListModel::clear() {
    rows_.clear();
    focused_.reset();
}

int SoftwareListModel::add(SoftwareEntry entry) {
    rows_.push_back(std::move(entry));
    return rowCount() - 1;
}

void SoftwareListModel::modify(int index, SoftwareEntry entry) {
    // at() raises std::out_of_range for an index outside the list.
    rows_.at(static_cast<std::size_t>(index)) = std::move(entry);
}

void SoftwareListModel::remove(int index) {
    if (index < 0 || index >= rowCount()) throw std::out_of_range("software list row");
    rows_.erase(rows_.begin() + index);
    focused_ = rows_.empty() ? std::nullopt : std::optional<int>(0);
}

void SoftwareListModel::setFocusedRow(std::optional<int> index) {
    if (index && (*index < 0 || *index >= rowCount())) throw std::out_of_range("software list row");
    focused_ = index;
}

void SoftwareListModel::sort(int column, SortDirection direction) {
    sortColumn_ = column;
    sortDirection_ = direction;
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted rather than the rows, so each row's old position is still known when the
    // focus is remapped. stable_sort keeps rows with equal texts in their previous order in both
    // directions, because Descending tests byText > 0 instead of negating the ascending test.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int byText = CompareNodes(rows_[static_cast<std::size_t>(a)], rows_[static_cast<std::size_t>(b)], column);
        return direction == SortDirection::Ascending ? byText < 0 : byText > 0;
    });
    std::vector<SoftwareEntry> sorted;
    sorted.reserve(rows_.size());
    std::optional<int> newFocus;
    for (std::size_t position = 0; position < order.size(); ++position) {
        if (focused_ && *focused_ == order[position]) newFocus = static_cast<int>(position);
        sorted.push_back(std::move(rows_[static_cast<std::size_t>(order[position])]));
    }
    rows_ = std::move(sorted);
    focused_ = newFocus;
}

void SoftwareListModel::HeaderClick(int column) {
    const SortDirection flipped = sortDirection_ == SortDirection::Ascending ? SortDirection::Descending
                                                                            : SortDirection::Ascending;
    sort(column, flipped);
}

} // namespace varnolt::wizard
