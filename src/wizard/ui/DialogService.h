#pragma once
// Every dialog the wizard window opens that is not its own form: message boxes, the folder and
// file browsers and the desktop's folder-properties view. The window asks through this interface,
// so the tests answer in place of a person.
#include <QString>

#include <optional>

namespace varnolt::wizard::ui {

class DialogService {
public:
    virtual ~DialogService() = default;

    // A confirmation with the buttons Yes and No; true for Yes.
    virtual bool Confirm(const QString& text) = 0;
    // A warning with an OK button.
    virtual void Warn(const QString& text) = 0;
    // An information box with an OK button; `details` (when not empty) can be unfolded.
    virtual void Inform(const QString& text, const QString& details = {}) = 0;
    // The application's error box for a failure no step handled.
    virtual void ShowError(const QString& text) = 0;

    // The folder browser, started at `start` when that folder exists; nothing when cancelled.
    virtual std::optional<QString> ChooseFolder(const QString& start) = 0;
    // A file-open dialog; nothing when cancelled.
    virtual std::optional<QString> ChooseFile(const QString& title, const QString& filter,
                                              const QString& initialFolder) = 0;
    // The desktop's properties view of a folder; false when the desktop has none or refuses.
    virtual bool ShowFolderProperties(const QString& folder) = 0;
};

} // namespace varnolt::wizard::ui
