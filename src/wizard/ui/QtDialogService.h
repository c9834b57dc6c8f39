#pragma once
// The dialogs of a person at the desktop: Qt's message boxes and file dialogs, parented to the
// window that asks.
#include "wizard/ui/DialogService.h"

class QWidget;

namespace varnolt::wizard::ui {

class QtDialogService : public DialogService {
public:
    // `caption` titles the message boxes (the application's title).
    void setParent(QWidget* parent) { parent_ = parent; }
    void setCaption(const QString& caption) { caption_ = caption; }

    bool Confirm(const QString& text) override;
    void Warn(const QString& text) override;
    void Inform(const QString& text, const QString& details = {}) override;
    void ShowError(const QString& text) override;
    std::optional<QString> ChooseFolder(const QString& start) override;
    std::optional<QString> ChooseFile(const QString& title, const QString& filter, const QString& initialFolder) override;
    bool ShowFolderProperties(const QString& folder) override;

private:
    QWidget* parent_ = nullptr;
    QString caption_;
};

} // namespace varnolt::wizard::ui
