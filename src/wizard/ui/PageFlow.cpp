// The page flow: what Next and Previous do on each page, the slide from page to page, and the
// guard around every step (handlers detached, mouse input dropped, failures shown).
#include "wizard/ui/TfWizard.h"

#include "shared/Errors.h"
#include "wizard/ui/MouseInputGate.h"
#include "wizard/ui/Pictures.h"
#include "wizard/ui/QtText.h"
#include "wizard/ui/TMemo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QToolButton>

namespace varnolt::wizard::ui {
namespace {

// Hidden while a page slides (LigneRecenseur stays), so that the slide repaints less.
constexpr const char* kSlideDecorations[] = {"Ligne1", "Ligne2", "Ligne3", "Ligne4", "Ligne5", "Ligne6", "Ligne7",
                                             "LigneExplRecenseur", "LigneConfRecenseur",
                                             "btAjouter", "btModifier", "btSupprimer"};

} // namespace

void TfWizard::connectHandlers() {
    attachStepHandlers();
    const auto onClick = [this](const char* name, void (TfWizard::*handler)()) {
        connect(control<QAbstractButton>(name), &QAbstractButton::clicked, this, [this, handler] { guarded([=, this] { (this->*handler)(); }); });
    };
    onClick("bClose", &TfWizard::bCloseClick);
    onClick("bSelectDir", &TfWizard::bSelectDirClick);
    onClick("bPropriete", &TfWizard::bProprieteClick);
    onClick("bSelectDirImport", &TfWizard::bSelectDirImportClick);
    for (const char* name : {"rbOui", "rbNon", "rbOuiScriptDemarrage", "rbNonScriptDemarrage"}) onClick(name, &TfWizard::rbOuiClick);
    onClick("btAjouter", &TfWizard::btAjouterClick);
    onClick("btModifier", &TfWizard::btModifierClick);
    onClick("btSupprimer", &TfWizard::btSupprimerClick);
    onClick("sbCopy", &TfWizard::sbCopyClick);
    for (QLineEdit* edit : {eServeur_, eShare_, eMap_})
        connect(edit, &QLineEdit::textChanged, this, [this] { guarded([this] { eServeurChange(); }); });
    connect(cbOptimiser_, &QCheckBox::toggled, this, [this] { guarded([this] { eServeurChange(); }); });
    for (QRadioButton* button : {rbShare_, rbMap_})
        connect(button, &QRadioButton::clicked, this, [this, button] { guarded([=, this] { rbShareClick(button); }); });
    for (QRadioButton* button : {rbUnique_, rbPasUnique_})
        connect(button, &QRadioButton::clicked, this, [this, button] { guarded([=, this] { rbUniqueClick(button); }); });
}

void TfWizard::attachStepHandlers() {
    nextConnection_ = connect(bNext_, &QPushButton::clicked, this, &TfWizard::bNextClick);
    priorConnection_ = connect(bPrior_, &QPushButton::clicked, this, &TfWizard::bPriorClick);
}

void TfWizard::detachStepHandlers() {
    disconnect(nextConnection_);
    disconnect(priorConnection_);
}

// A Next or Previous step: neither button reacts while it runs (events are processed during
// slides and copies), mouse input reaching the window meanwhile is dropped, and both handlers
// are attached again however the step ends.
void TfWizard::runStep(const std::function<void()>& step) {
    detachStepHandlers();
    std::exception_ptr failure;
    {
        ShutGate shut(*gate_);
        try {
            step();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    attachStepHandlers();
    if (failure) reportFailure(failure);
}

void TfWizard::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

// The application's general error handling: the failure's message in the error box.
void TfWizard::reportFailure(std::exception_ptr failure) { dialogs_.ShowError(qtText(describeFailure(failure).message)); }

void TfWizard::bNextClick() { runStep([this] { nextStep(); }); }

void TfWizard::bPriorClick() { runStep([this] { priorStep(); }); }

void TfWizard::nextStep() {
    const QString name = currentPageName();
    if (name == QLatin1String("PageIntro")) {
        GoToPage(true, 1);
        eEmplacement_->setFocus();
    } else if (name == QLatin1String("PageRepPart")) {
        nextOnRepPart();
    } else if (name == QLatin1String("PageExplRecenseur")) {
        GoToPage(true, rbLogicielNon_->isChecked() ? 2 : 1);
    } else if (name == QLatin1String("PageConfRecenseur")) {
        GoToPage(true, 1);
    } else if (name == QLatin1String("PageImport")) {
        nextOnImport();
    } else if (name == QLatin1String("PageConfirm")) {
        nextOnConfirm();
    } else if (name == QLatin1String("PageTerminer")) {
        GoToPage(true, 1);
        bPrior_->show();
        bNext_->show();
    } else if (name == QLatin1String("PageMethode")) {
        const bool skipScript = rbNonScriptDemarrage_->isChecked();
        GoToPage(true, skipScript ? 2 : 1);
        if (skipScript) showFinishCaption(true);
    } else if (name == QLatin1String("PageScript")) {
        GoToPage(true, 1);
        showFinishCaption(true);
    } else if (name == QLatin1String("PageFin")) {
        close();
    }
}

void TfWizard::priorStep() {
    const QString name = currentPageName();
    if (name == QLatin1String("PageMethode")) {
        GoToPage(false, 1);
        bPrior_->hide();
    } else if (name == QLatin1String("PageImport")) {
        GoToPage(false, rbLogicielNon_->isChecked() ? 2 : 1);
    } else if (name == QLatin1String("PageFin")) {
        GoToPage(false, rbNonScriptDemarrage_->isChecked() ? 2 : 1);
        showFinishCaption(false);
    } else {
        GoToPage(false, 1);
    }
}

// bNext reads "Form"/"bFinish" without its picture on the last page, "Form"/"bNext" with it
// elsewhere.
void TfWizard::showFinishCaption(bool finish) {
    bNext_->setText(text("Form", finish ? "bFinish" : "bNext"));
    bNext_->setIcon(finish ? QIcon() : QIcon(picture("next.png")));
}

void TfWizard::GoToPage(bool forward, int steps) {
    if ((currentPage_ == 1 && !forward) || (currentPage_ == static_cast<int>(PageOrder.size()) && forward)) {
        gate_->FlushMouseInput();
        return;
    }
    bPrior_->setEnabled(false);
    bNext_->setEnabled(false);
    const int target = forward ? currentPage_ + steps : currentPage_ - steps;
    QFrame* oldPage = page(currentPage_);
    QFrame* newPage = page(target);
    setSlideDecorationsVisible(false);
    newPage->raise();
    newPage->move(pageBaseLeft_ + kSlideDistance, kPageTop);
    newPage->show();
    slideIn(newPage);
    setSlideDecorationsVisible(true);
    oldPage->hide();
    bPrior_->setEnabled(true);
    bNext_->setEnabled(true);
    currentPage_ = target;
    gate_->FlushMouseInput();
}

// 58 steps of 10 pixels; the window keeps painting and the bubbles keep moving meanwhile.
void TfWizard::slideIn(QFrame* newPage) {
    while (newPage->x() > pageBaseLeft_) {
        newPage->move(newPage->x() - kSlideStep, kPageTop);
        gate_->FlushMouseInput();
        if (slideObserver_) slideObserver_(newPage->x());
        if (options_.slidePauseMs > 0) QThread::msleep(static_cast<unsigned long>(options_.slidePauseMs));
    }
}

void TfWizard::setSlideDecorationsVisible(bool visible) {
    for (const char* name : kSlideDecorations)
        if (QWidget* decoration = control<QWidget>(name)) decoration->setVisible(visible);
}

// The previous-version location is open exactly while rbOui is checked.
void TfWizard::rbOuiClick() {
    const bool import = rbOui_->isChecked();
    eDirImport_->setEnabled(import);
    bSelectDirImport_->setEnabled(import);
    gbImport_->setFixedHeight(import ? 145 : 89);
    if (import) eDirImport_->setFocus();
}

// MemoEnter: the explanation memos pass the focus on to bClose. A click on lOptimiser toggles
// the optimisation.
bool TfWizard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && qobject_cast<TMemo*>(watched) != nullptr) {
        bClose_->setFocus();
        return false;
    }
    if (watched == lOptimiser_ && event->type() == QEvent::MouseButtonRelease) {
        guarded([this] { lOptimiserClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace varnolt::wizard::ui
