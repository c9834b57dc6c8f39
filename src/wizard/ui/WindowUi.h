#pragma once
// What the repository routines ask of the person at the window: the window's dialogs, its
// progress window, and the processing of pending events between the steps of a run. The run
// stays on the window's thread and lets the application process its events after every copied
// chunk and between steps (Qt's event loop then paints, ticks the bubble timer and delivers the
// clicks, which the mouse gate drops); nothing of the run is shared across threads.
#include "wizard/WizardUi.h"

class QWidget;

namespace varnolt::wizard::ui {

class DialogService;
class MouseInputGate;
class TfrmProgress;

class WindowUi : public WizardUi {
public:
    WindowUi(DialogService& dialogs, TfrmProgress& progress, MouseInputGate& gate, QWidget* owner);

    bool Confirm(const std::string& text) override;
    void Warn(const std::string& text) override;
    void Inform(const std::string& text) override;
    void ProgressShow(const std::string& caption) override;
    void ProgressFile(const std::string& text) override;
    void ProgressPosition(int percent) override;
    void ProgressHide() override;
    void ProcessMessages() override;
    void FlushMouseInput() override;

    // Whether a warning was shown since the last call (the run then told its failure already).
    bool takeWarned();

private:
    DialogService& dialogs_;
    TfrmProgress& progress_;
    MouseInputGate& gate_;
    QWidget* owner_;
    bool warned_ = false;
};

} // namespace varnolt::wizard::ui
