// The script page: how the workstations reach the repository and whether their names repeat,
// and the logon-script lines that follow (BuildScript), ready for the clipboard.
#include "wizard/ui/TfWizard.h"

#include "wizard/StartupScript.h"
#include "wizard/ui/Pictures.h"
#include "wizard/ui/QtText.h"
#include "wizard/ui/TMemo.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace varnolt::wizard::ui {
namespace {

// Sets a control's name and geometry in one step and returns it with its own type. The object name
// is what ApplyTexts matches with findChild to give the control its language text.
template <typename T>
T* placed(T* control, const char* name, const QRect& geometry) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// A label with an edit under it, in a panel.
QLineEdit* labelledEdit(QWidget* panel, const char* label, const char* edit, int x, int width) {
    // The label sits at y 0 (18 high) and the edit at y 20, both the given width. Only the edit is
    // returned; the label is reached by its name.
    placed(new QLabel(panel), label, {x, 0, width, 18});
    return placed(new QLineEdit(panel), edit, {x, 20, width, 26});
}

} // namespace

// Only the widgets are made here, at fixed pixel positions in p. BuildScript later reads their
// checked states and texts.
void TfWizard::buildScriptControls(QFrame* p) {
    auto* architecture = placed(new QGroupBox(p), "rgArchReseau", {24, 56, 507, 78});
    // These two radios are children of the group box, so their rectangles are relative to it.
    rbUnique_ = placed(new QRadioButton(architecture), "rbUnique", {14, 24, 480, 22});
    rbUnique_->setChecked(true);
    rbPasUnique_ = placed(new QRadioButton(architecture), "rbPasUnique", {14, 48, 480, 22});

    // rbShare and rbMap are children of p, not of this box. They are placed at page coordinates
    // inside its area.
    placed(new QGroupBox(p), "rgTypeConn", {24, 142, 210, 82});
    rbShare_ = placed(new QRadioButton(p), "rbShare", {38, 166, 190, 22});
    rbShare_->setChecked(true);
    rbMap_ = placed(new QRadioButton(p), "rbMap", {38, 192, 190, 22});

    // pShare and pMap share the same rectangle, and only one is shown at a time. pMap starts
    // hidden to match rbShare being checked.
    pShare_ = placed(new QWidget(p), "pShare", {248, 150, 283, 50});
    eServeur_ = labelledEdit(pShare_, "lNomServeur", "eServeur", 0, 136);
    eShare_ = labelledEdit(pShare_, "lNomPartage", "eShare", 146, 137);
    pMap_ = placed(new QWidget(p), "pMap", {248, 150, 283, 50});
    eMap_ = labelledEdit(pMap_, "lMap", "eMap", 0, 283);
    // With ClickFocus, eMap and cbOptimiser can be focused by a click but not by Tab.
    eMap_->setFocusPolicy(Qt::ClickFocus);
    pMap_->hide();

    cbOptimiser_ = placed(new QCheckBox(p), "cbOptimiser", {24, 236, 20, 20});
    cbOptimiser_->setFocusPolicy(Qt::ClickFocus);
    lOptimiser_ = placed(new QLabel(p), "lOptimiser", {46, 234, 485, 34});
    lOptimiser_->setWordWrap(true);
    lOptimiser_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The check box is only 20x20; the wrapping label carries its text, and clicks on it reach
    // lOptimiserClick through the window's event filter.
    lOptimiser_->installEventFilter(this);  // lOptimiserClick

    placed(new QLabel(p), "lAAjouter", {24, 274, 507, 18});
    // The explicit fixed size pins the memo to 418x52. BuildScript fills it with setPlainText
    // rather than setMemoText, so TMemo never refits the height. NoWrap keeps each script line
    // whole.
    memoScript_ = new TMemo(QStringLiteral("memoScript"), 418, p);
    memoScript_->setGeometry(24, 294, 418, 52);
    memoScript_->setFixedSize(418, 52);
    memoScript_->setFrameShape(QFrame::Box);
    memoScript_->setStyleSheet(QStringLiteral("TMemo, QTextEdit { border: 1px solid #8E9DB3; background: #F7F9FB; }"));
    memoScript_->setLineWrapMode(QTextEdit::NoWrap);
    memoScript_->setFocusPolicy(Qt::NoFocus);

    // The copy button copies the memo's text through sbCopyClick.
    auto* copy = placed(new QToolButton(p), "sbCopy", {24, 350, 507, 32});
    copy->setIcon(picture("copy.png"));
    copy->setIconSize(QSize(24, 24));
    copy->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    copy->setAutoRaise(true);
    copy->setToolTip(QStringLiteral("Copier dans le presse-papiers"));
}

// Gathers the current choices, turns edit texts into Windows-1252 through ansiText (characters
// without a form there become '?'), and shows the lines from wizard::BuildScript joined with '\n'.
void TfWizard::BuildScript() {
    ScriptChoices choices;
    choices.languageCode = languageCode_;
    choices.throughShare = rbShare_->isChecked();
    choices.server = ansiText(eServeur_->text());
    choices.share = ansiText(eShare_->text());
    choices.mappedPath = ansiText(eMap_->text());
    choices.uniqueNames = rbUnique_->isChecked();
    choices.optimise = cbOptimiser_->isChecked();
    memoScript_->setPlainText(qtLines(wizard::BuildScript(choices)));
}

// Any change in an edit rebuilds the whole script.
void TfWizard::eServeurChange() { BuildScript(); }

// Checks the clicked one of rbShare / rbMap, unchecks the other and shows its panel.
void TfWizard::rbShareClick(QAbstractButton* clicked) {
    // The clicked button is identified by its object name; any other name counts as rbMap.
    const bool share = clicked->objectName() == QLatin1String("rbShare");
    rbShare_->setChecked(share);
    rbMap_->setChecked(!share);
    // The panels follow the checked states just set, so the visible panel matches the radio that
    // is checked.
    pShare_->setVisible(rbShare_->isChecked());
    pMap_->setVisible(rbMap_->isChecked());
    BuildScript();
}

void TfWizard::rbUniqueClick(QAbstractButton* clicked) {
    // Any name other than "rbUnique" counts as rbPasUnique.
    const bool unique = clicked->objectName() == QLatin1String("rbUnique");
    rbUnique_->setChecked(unique);
    rbPasUnique_->setChecked(!unique);
    BuildScript();
}

// The label of the check box toggles it (which rebuilds the lines) and gives it the focus.
void TfWizard::lOptimiserClick() {
    // Negating the state means every click is a real change.
    cbOptimiser_->setChecked(!cbOptimiser_->isChecked());
    cbOptimiser_->setFocus();
}

// Copies the same '\n'-joined lines that BuildScript put in the memo.
void TfWizard::sbCopyClick() { QGuiApplication::clipboard()->setText(memoScript_->toPlainText()); }

} // namespace varnolt::wizard::ui
