/*
 * Implements DialogService with Qt's message boxes and file dialogs. Each one is parented to
 * parent_ and titled with caption_, which are set through setParent and setCaption; until then
 * there is no parent and the title is empty. Message texts go through withLineBreaks first, so CR
 * breaks show as new lines. The folder and file choosers turn a cancelled dialog (an empty result)
 * into nullopt and return chosen paths with native separators.
 */
#include "wizard/ui/QtDialogService.h"

#include "wizard/ui/FolderProperties.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace varnolt::wizard::ui {
namespace {

// The system's texts carry CR as their line break.
QString withLineBreaks(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

} // namespace

bool QtDialogService::Confirm(const QString& text) {
    // Yes is the default button, so Enter confirms; No, or closing the box, gives false.
    return QMessageBox::question(parent_, caption_, withLineBreaks(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void QtDialogService::Warn(const QString& text) { QMessageBox::warning(parent_, caption_, withLineBreaks(text)); }

void QtDialogService::Inform(const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Information, caption_, withLineBreaks(text), QMessageBox::Ok, parent_);
    // An empty details string sets no detailed text, so the box gets no details section.
    if (!details.isEmpty()) box.setDetailedText(details);
    box.exec();
}

void QtDialogService::ShowError(const QString& text) { QMessageBox::critical(parent_, caption_, withLineBreaks(text)); }

std::optional<QString> QtDialogService::ChooseFolder(const QString& start) {
    // QDir("") names the current directory and so exists, hence the separate isEmpty test; an
    // empty or missing start folder becomes an empty QString, and the dialog opens at its own
    // default.
    const QString startFolder = QDir(start).exists() && !start.isEmpty() ? start : QString();
    const QString chosen = QFileDialog::getExistingDirectory(parent_, QString(), startFolder);
    if (chosen.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

std::optional<QString> QtDialogService::ChooseFile(const QString& title, const QString& filter,
                                                   const QString& initialFolder) {
    const QString chosen = QFileDialog::getOpenFileName(parent_, title, initialFolder, filter);
    if (chosen.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

// The bool from showDesktopFolderProperties is passed through unchanged.
bool QtDialogService::ShowFolderProperties(const QString& folder) { return showDesktopFolderProperties(folder); }

} // namespace varnolt::wizard::ui
