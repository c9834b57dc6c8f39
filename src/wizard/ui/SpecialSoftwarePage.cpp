// The special-software list page: the list VSTLogi (two columns, header-click sorting, one row
// at a time) and its buttons, with the add/modify dialog TfrmRecAddLogi.
#include "wizard/ui/TfWizard.h"

#include "wizard/SoftwareListFile.h"
#include "wizard/ui/QtText.h"
#include "wizard/ui/SoftwareTableModel.h"
#include "wizard/ui/TfrmRecAddLogi.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace varnolt::wizard::ui {
namespace {

constexpr int kMinimumWidths[2] = {150, 290};

QPushButton* listButton(const char* name, int y, QWidget* page) {
    auto* button = new QPushButton(page);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(24, y, 233, 28);
    return button;
}

// Grid lines in the list's blue-grey; a selected row keeps the highlight colour and white text
// when the list does not have the focus.
void styleList(QTableView* list) {
    list->setStyleSheet(QStringLiteral("QTableView { gridline-color: #8E9DB3; color: black; }"
                                       "QHeaderView::section { background: #EEF2F6; border: 0;"
                                       " border-right: 1px solid #8E9DB3; border-bottom: 1px solid #8E9DB3;"
                                       " padding: 3px 6px; color: #2E4566; }"));
    QPalette colours = list->palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    list->setPalette(colours);
}

} // namespace

void TfWizard::buildSoftwareList(QFrame* p) {
    VSTLogi_ = new QTableView(p);
    VSTLogi_->setObjectName(QStringLiteral("VSTLogi"));
    VSTLogi_->setGeometry(24, 104, 457, 169);
    VSTLogi_->setModel(softwareModel_);
    VSTLogi_->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTLogi_->setSelectionMode(QAbstractItemView::SingleSelection);
    VSTLogi_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSTLogi_->setShowGrid(true);
    VSTLogi_->setWordWrap(false);
    VSTLogi_->verticalHeader()->hide();
    VSTLogi_->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView* header = VSTLogi_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(kMinimumWidths[0]);
    header->resizeSection(0, kMinimumWidths[0]);
    header->resizeSection(1, kMinimumWidths[1]);
    styleList(VSTLogi_);
    listButton("btAjouter", 284, p);
    listButton("btModifier", 316, p);
    listButton("btSupprimer", 348, p);

    connect(header, &QHeaderView::sectionClicked, this, &TfWizard::VSTLogiHeaderClick);
    connect(header, &QHeaderView::sectionResized, this, [header](int column, int, int width) {
        if (width < kMinimumWidths[column]) header->resizeSection(column, kMinimumWidths[column]);
    });
    connect(VSTLogi_, &QTableView::doubleClicked, this, [this] { VSTLogiDblClick(); });
    connect(VSTLogi_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { VSTLogiFocusChanged(current.isValid() ? current.row() : -1); });
    showSortState();
}

// Fills the list from the repository named by eEmplacement, sorted by name, ascending.
void TfWizard::LoadSoftwareList() {
    const std::string repository = hostPath(eEmplacement_->text());
    changeList([&](SoftwareListModel& list) {
        wizard::LoadSoftwareList(list, repository, agentListFileName(options_.programFolder));
    });
    fitColumns();
    showSortState();
}

// Each column as wide as its content, never below its minimum.
void TfWizard::fitColumns() {
    for (int column = 0; column < 2; ++column) {
        VSTLogi_->resizeColumnToContents(column);
        if (VSTLogi_->columnWidth(column) < kMinimumWidths[column]) VSTLogi_->setColumnWidth(column, kMinimumWidths[column]);
    }
}

void TfWizard::showSortState() {
    const Qt::SortOrder order =
        softwareList_.sortDirection() == SortDirection::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    VSTLogi_->horizontalHeader()->setSortIndicator(softwareList_.sortColumn(), order);
}

void TfWizard::showFocusedRow() {
    const std::optional<int> row = softwareList_.focusedRow();
    if (!row) {
        VSTLogi_->selectionModel()->clearCurrentIndex();
        VSTLogi_->clearSelection();
        return;
    }
    const QModelIndex index = softwareModel_->index(*row, 0);
    VSTLogi_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Changes the list's rows; the view follows, keeping the list's focused row.
void TfWizard::changeList(const std::function<void(SoftwareListModel&)>& apply) {
    listChanging_ = true;
    softwareModel_->change(apply);
    listChanging_ = false;
    showFocusedRow();
}

void TfWizard::VSTLogiHeaderClick(int column) {
    changeList([&](SoftwareListModel& list) { list.HeaderClick(column); });
    showSortState();
}

// A row that receives the focus becomes the selected row.
void TfWizard::VSTLogiFocusChanged(int row) {
    if (listChanging_) return;
    softwareList_.setFocusedRow(row < 0 ? std::nullopt : std::optional<int>(row));
}

void TfWizard::VSTLogiDblClick() {
    if (softwareList_.focusedRow()) btModifierClick();
}

// Shows the dialog with `entry`'s texts; true (and `entry` holding the new texts) on a valid OK.
bool TfWizard::editSoftware(const QString& caption, SoftwareEntry& entry) {
    TfrmRecAddLogi dialog(options_.programFolder, dialogs_, this);
    dialog.setWindowTitle(caption);
    dialog.txtNom()->setText(qtText(entry.Name));
    dialog.memPath()->setPlainText(qtText(entry.Path));
    dialog.exec();
    if (!dialog.result()) return false;
    entry = {ansiText(dialog.txtNom()->text()), ansiText(dialog.memPath()->toPlainText())};
    return true;
}

void TfWizard::btAjouterClick() {
    SoftwareEntry entry;
    if (!editSoftware(text("AjoutLogiciel", "TitleAdd"), entry)) return;
    changeList([&](SoftwareListModel& list) { list.add(std::move(entry)); });
    fitColumns();
}

// The focused row; without one, the administrator is asked to select a row first.
std::optional<int> TfWizard::focusedRowOrTell() {
    const std::optional<int> row = softwareList_.focusedRow();
    if (!row) dialogs_.Inform(text("ConfRecenseur", "MsgSelLogi"));
    return row;
}

void TfWizard::btModifierClick() {
    const std::optional<int> row = focusedRowOrTell();
    if (!row) return;
    SoftwareEntry entry = softwareList_.row(*row);
    if (!editSoftware(text("AjoutLogiciel", "TitleMod"), entry)) return;
    changeList([&](SoftwareListModel& list) { list.modify(*row, std::move(entry)); });
    fitColumns();
}

void TfWizard::btSupprimerClick() {
    const std::optional<int> row = focusedRowOrTell();
    if (!row) return;
    const QString question = text("ConfRecenseur", "MsgSupLogi") + qtText(softwareList_.row(*row).Name) + QStringLiteral("?");
    if (!dialogs_.Confirm(question)) return;
    changeList([&](SoftwareListModel& list) { list.remove(*row); });
}

} // namespace varnolt::wizard::ui
