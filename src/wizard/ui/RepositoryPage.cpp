// The repository page and the preparation run: the state check of the folder the administrator
// names, the folder browsers, the properties button, and Next on the confirmation page, which
// prepares the repository and imports the previous version's data.
#include "wizard/ui/TfWizard.h"

#include "shared/Paths.h"
#include "wizard/OpenClients.h"
#include "wizard/RepositoryFiles.h"
#include "wizard/RepositoryPreparation.h"
#include "wizard/tables/ImportPreviousVersion.h"
#include "wizard/ui/QtText.h"
#include "wizard/ui/WindowUi.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace varnolt::wizard::ui {
namespace {

// The hourglass for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Marks a flag for the lifetime of the object.
class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};

std::string withDelimiter(const QString& text) { return includeTrailingPathDelimiter(hostPath(text)); }

} // namespace

void TfWizard::setStateColour(const QColor& colour) {
    QPalette colours = lEtat_->palette();
    colours.setColor(QPalette::WindowText, colour);
    lEtat_->setPalette(colours);
}

// The check of the folder in eEmplacement: the edit gets its trailing delimiter, lEtat the state.
RepositoryState TfWizard::CheckRepositoryState() {
    setStateColour(Qt::black);
    const RepositoryCheck check = wizard::CheckRepositoryState(hostPath(eEmplacement_->text()), *texts_, *ui_);
    if (check.state != RepositoryState::EtatPasSelectionne) eEmplacement_->setText(qtPath(check.path));
    lEtat_->setText(qtText(check.label));
    return check.state;
}

void TfWizard::markStateBlocked() {
    setStateColour(Qt::red);
    eEmplacement_->setFocus();
}

void TfWizard::nextOnRepPart() {
    if (!allowsNext(CheckRepositoryState())) {
        markStateBlocked();
        return;
    }
    if (CheckClientsOpen(withDelimiter(eEmplacement_->text().trimmed()), *texts_, *ui_)) return;
    if (eEmplacement_->text() != lastListPath_) LoadSoftwareList();
    lastListPath_ = eEmplacement_->text();
    GoToPage(true, 1);
}

bool TfWizard::importFolderHasTables() const {
    return directoryExists(entryPath(withDelimiter(eDirImport_->text()), "Tables"));
}

void TfWizard::nextOnImport() {
    eEmplacement2_->setText(qtPath(withDelimiter(eEmplacement_->text())));
    if (rbOui_->isChecked() && !importFolderHasTables()) {
        dialogs_.Warn(text("Msg", "NotExist"));
        eDirImport_->setFocus();
        return;
    }
    GoToPage(true, 1);
}

// The point of no return: once the run succeeded, the previous version's data (or the root
// group) goes in, the wizard moves to PageTerminer without a way back, and closing no longer asks.
// A failure of the import is shown after the move; the repository stays prepared.
void TfWizard::nextOnConfirm() {
    WaitCursor hourglass;
    if (!PrepareRepository()) {
        const QString details = ui_->takeWarned() ? QString() : qtText(preparationFailure_);
        dialogs_.Inform(text("MSG", "ProblemCopy") + eEmplacement_->text() + text("MSG", "ProblemCopySuite"), details);
        return;
    }
    std::exception_ptr importFailure;
    try {
        importPreviousVersion();
    } catch (...) {
        importFailure = std::current_exception();
    }
    GoToPage(true, 1);
    bPrior_->hide();
    bNext_->show();
    closeConfirmationAttached_ = false;
    if (importFailure) std::rethrow_exception(importFailure);
}

bool TfWizard::PrepareRepository() {
    RunningFlag running(preparing_);
    PreparationSettings settings;
    settings.repository = hostPath(eEmplacement2_->text());
    settings.wizardFolder = options_.programFolder;
    settings.importFolder = rbOui_->isChecked() ? withDelimiter(eDirImport_->text()) : std::string();
    settings.uniqueNames = rbUnique_->isChecked();
    ui_->takeWarned();
    return wizard::PrepareRepository(settings, softwareList_, *texts_, *ui_, &preparationFailure_);
}

void TfWizard::importPreviousVersion() {
    const bool importWanted = rbOui_->isChecked();
    const DataModulePaths paths{hostPath(eEmplacement2_->text()), importWanted ? withDelimiter(eDirImport_->text()) : std::string(),
                                options_.programFolder};
    ImportPreviousVersionData(paths, importWanted, [this](const CommentImportResult& result) {
        dialogs_.Warn(text("Msg", "ErreurCommentaires") + QStringLiteral("\r") +
                      qtText(result.errorMessage + " (" + result.errorClass + ")"));
    });
}

void TfWizard::bSelectDirClick() {
    const std::optional<QString> chosen = dialogs_.ChooseFolder(eEmplacement_->text());
    if (!chosen) return;
    eEmplacement_->setText(*chosen);
    CheckRepositoryState();
}

void TfWizard::bSelectDirImportClick() {
    if (const std::optional<QString> chosen = dialogs_.ChooseFolder(eDirImport_->text())) eDirImport_->setText(*chosen);
}

// The desktop's properties view of the repository folder, once the folder is there.
void TfWizard::bProprieteClick() {
    const RepositoryState state = CheckRepositoryState();
    if (state == RepositoryState::EtatPasSelectionne || state == RepositoryState::EtatNotExists) {
        setStateColour(Qt::red);
        return;
    }
    if (!dialogs_.ShowFolderProperties(eEmplacement_->text())) dialogs_.Inform(text("MSG", "PasAccessProp"));
}

} // namespace varnolt::wizard::ui
