#pragma once
// What the repository routines ask of the person running the wizard. The Qt wizard answers with
// its dialogs and its progress window; the command line answers from its flags and draws a bar
// on the terminal. Texts are Windows-1252.
#include <string>

namespace varnolt::wizard {

class WizardUi {
public:
    virtual ~WizardUi() = default;

    // A confirmation with the buttons Yes and No; true for Yes.
    virtual bool Confirm(const std::string& text) = 0;
    // A warning with an OK button.
    virtual void Warn(const std::string& text) = 0;
    // An information box with an OK button.
    virtual void Inform(const std::string& text) = 0;

    // The progress window of the preparation run: shown with its caption, a line naming the file
    // being copied, a bar from 0 to 100, hidden at the end of the run.
    virtual void ProgressShow(const std::string& caption) = 0;
    virtual void ProgressFile(const std::string& text) = 0;
    virtual void ProgressPosition(int percent) = 0;
    virtual void ProgressHide() = 0;

    // Lets the window process its pending messages during long steps.
    virtual void ProcessMessages() {}
    // Discards mouse input queued while a step ran.
    virtual void FlushMouseInput() {}
};

} // namespace varnolt::wizard
