#pragma once
// The add/modify dialog of the special-software list: a name and one or more executable paths
// separated by ";". Created for one use; `result()` is true only when it was left with a valid OK.
#include "wizard/ui/DialogService.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace varnolt {
class TLanguage;
}

namespace varnolt::wizard::ui {

class TfrmRecAddLogi : public QDialog {
    Q_OBJECT
public:
    // `programFolder`: the wizard's folder, whose language file gives the dialog its texts.
    TfrmRecAddLogi(std::string programFolder, DialogService& dialogs, QWidget* owner);
    ~TfrmRecAddLogi() override;

    bool result() const { return result_; }
    QLineEdit* txtNom() const { return txtNom_; }
    QPlainTextEdit* memPath() const { return memPath_; }

    void btOkClick();
    void btAnnulerClick();
    void btRepClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    QString text(const char* key) const;

    std::string programFolder_;
    DialogService& dialogs_;
    std::unique_ptr<TLanguage> language_;
    bool result_ = false;
    QLabel* lblNom_;
    QLineEdit* txtNom_;
    QLabel* lblPath_;
    QPlainTextEdit* memPath_;
    QToolButton* btRep_;
    QLabel* lblNote_;
    QPushButton* btOk_;
    QPushButton* btAnnuler_;
};

} // namespace varnolt::wizard::ui
