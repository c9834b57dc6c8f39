#pragma once
// The special-software list (SoftwareListModel) as a Qt table model, for the list view VSTLogi.
// The list keeps its own order and sort state; this model only shows it and tells the view when
// it changed.
#include "wizard/SoftwareList.h"

#include <QAbstractTableModel>

namespace varnolt::wizard::ui {

class SoftwareTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SoftwareTableModel(SoftwareListModel& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setColumnTitles(const QString& name, const QString& path);
    SoftwareListModel& list() { return list_; }

    // Wraps a change of the list so that the view shows it.
    template <typename Change>
    void change(Change&& apply) {
        beginResetModel();
        apply(list_);
        endResetModel();
    }

private:
    SoftwareListModel& list_;
    QString titles_[2];
};

} // namespace varnolt::wizard::ui
