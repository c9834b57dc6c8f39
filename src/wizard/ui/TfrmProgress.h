#pragma once
// The progress window of the preparation run: a small window that stays on top of the wizard,
// with the line naming the file being copied (lbFile) and a smooth bar (ProgressBar1, 0..100)
// over a white-to-blue gradient.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace varnolt::wizard::ui {

class TfrmProgress : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* owner);

    QLabel* lbFile() const { return lbFile_; }
    QProgressBar* ProgressBar1() const { return progressBar_; }

    // Shown centred on its owner, not modal.
    void showOver(QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormActivate();

    QLabel* lbFile_;
    QProgressBar* progressBar_;
};

} // namespace varnolt::wizard::ui
