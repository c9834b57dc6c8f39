/*
 * Builds the preparation run's progress window, a fixed 361 by 74 window holding the file line and
 * a 0..100 bar. The bar is styled once at construction. The window is centred on its owner when
 * shown and paints its own gradient background; WindowUi then fills the line and the bar during a
 * run.
 */
#include "wizard/ui/TfrmProgress.h"

#include "wizard/ui/ProgressGradient.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace varnolt::wizard::ui {

TfrmProgress::TfrmProgress(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lbFile_(new QLabel(this)), progressBar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmProgress"));
    setFixedSize(361, 74);
    // paintEvent covers the whole width and height with paintProgressBackground, so Qt does not
    // need to clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    lbFile_->setObjectName(QStringLiteral("lbFile"));
    lbFile_->setGeometry(16, 8, 329, 20);
    lbFile_->setTextFormat(Qt::PlainText);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setGeometry(16, 32, 329, 25);
    progressBar_->setRange(0, 100);
    progressBar_->setTextVisible(false);
    FormActivate();
}

// The bar's colour; a smooth bar, drawn as one block.
void TfrmProgress::FormActivate() {
    progressBar_->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #8E9DB3; background: white; }"
                                               "QProgressBar::chunk { background-color: %1; }")
                                    .arg(kProgressBarColour.name()));
}

// Without an owner the window stays where it is. With one, its centre goes onto the owner's
// centre: an owner centred at (500, 400) puts the top-left at (500 - 180, 400 - 37) = (320, 363).
void TfrmProgress::showOver(QWidget* owner) {
    if (owner != nullptr) {
        const QPoint centre = owner->geometry().center();
        move(centre.x() - width() / 2, centre.y() - height() / 2);
    }
    show();
    // raise() keeps it above the wizard even when it was already shown.
    raise();
}

void TfrmProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintProgressBackground(painter, width(), height());
}

} // namespace varnolt::wizard::ui
