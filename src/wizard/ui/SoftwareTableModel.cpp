/*
 * Presents SoftwareListModel as a flat two-column table. Rows and cell texts come from the list
 * (GetText, converted from Windows-1252), and the column titles come from titles_, which
 * setColumnTitles fills.
 */
#include "wizard/ui/SoftwareTableModel.h"

#include "wizard/ui/QtText.h"

namespace varnolt::wizard::ui {

SoftwareTableModel::SoftwareTableModel(SoftwareListModel& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

// A flat table: only the invalid root parent has rows or columns.
int SoftwareTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.rowCount(); }

int SoftwareTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

// VSTLogiGetText.
QVariant SoftwareTableModel::data(const QModelIndex& index, int role) const {
    // The tooltip repeats the cell text, so a clipped long path can still be read.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    return qtText(list_.GetText(index.row(), index.column()));
}

QVariant SoftwareTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal sections 0 and 1 have titles; the vertical header gets nothing.
    if (orientation != Qt::Horizontal || section < 0 || section > 1) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return titles_[section];
    return {};
}

void SoftwareTableModel::setColumnTitles(const QString& name, const QString& path) {
    titles_[0] = name;
    titles_[1] = path;
    // Tells the view that both titles changed so it repaints them.
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

} // namespace varnolt::wizard::ui
