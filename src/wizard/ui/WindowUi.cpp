/*
 * Implements WizardUi on the wizard window. Confirmations, warnings and notes go to the dialog
 * service as Qt strings, the progress calls drive the TfrmProgress window, and mouse flushing goes
 * to the gate. Warn also raises a flag that takeWarned reads and clears, so the window can tell
 * whether the run already reported its failure.
 */
#include "wizard/ui/WindowUi.h"

#include "wizard/ui/DialogService.h"
#include "wizard/ui/MouseInputGate.h"
#include "wizard/ui/QtText.h"
#include "wizard/ui/TfrmProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace varnolt::wizard::ui {

WindowUi::WindowUi(DialogService& dialogs, TfrmProgress& progress, MouseInputGate& gate, QWidget* owner)
    : dialogs_(dialogs), progress_(progress), gate_(gate), owner_(owner) {}

bool WindowUi::Confirm(const std::string& text) { return dialogs_.Confirm(qtText(text)); }

void WindowUi::Warn(const std::string& text) {
    warned_ = true;
    dialogs_.Warn(qtText(text));
}

void WindowUi::Inform(const std::string& text) { dialogs_.Inform(qtText(text)); }

void WindowUi::ProgressShow(const std::string& caption) {
    progress_.setWindowTitle(qtText(caption));
    // Each run starts from an empty file line and an empty bar, whatever the previous run left
    // behind.
    progress_.lbFile()->clear();
    progress_.ProgressBar1()->setValue(0);
    progress_.showOver(owner_);
}

void WindowUi::ProgressFile(const std::string& text) {
    progress_.lbFile()->setText(qtText(text));
    // repaint paints at once instead of queueing an update, so the file name shows before the copy
    // work continues.
    progress_.repaint();
}

void WindowUi::ProgressPosition(int percent) { progress_.ProgressBar1()->setValue(percent); }

void WindowUi::ProgressHide() { progress_.hide(); }

void WindowUi::ProcessMessages() { QCoreApplication::processEvents(); }

void WindowUi::FlushMouseInput() { gate_.FlushMouseInput(); }

// Reading also resets the flag: a second call with no Warn in between returns false.
bool WindowUi::takeWarned() {
    const bool warned = warned_;
    warned_ = false;
    return warned;
}

} // namespace varnolt::wizard::ui
