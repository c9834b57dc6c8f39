/*
 * Sets up a QTextEdit as non-interactive, frameless text with no scroll bars and a fixed width. It
 * keeps the widget's height equal to the laid-out document's height. Each change made through
 * setMemoText or setLines reruns fitHeight, which lays the text out at width_ in the widget's
 * font.
 */
#include "wizard/ui/TMemo.h"

#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace varnolt::wizard::ui {

TMemo::TMemo(const QString& name, int width, QWidget* parent) : QTextEdit(parent), width_(width) {
    setObjectName(name);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
    // A zero margin makes the document's height exactly the height of its text.
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setFixedWidth(width_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fitHeight();
}

void TMemo::setMemoText(const QString& text) {
    setPlainText(text);
    fitHeight();
}

void TMemo::setLines(const QStringList& lines) { setMemoText(lines.join(QLatin1Char('\n'))); }

// Line by line as typed: no-break spaces stay what they are (toPlainText makes them blanks).
QStringList TMemo::lines() const {
    QStringList shown;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) shown << block.text();
    return shown;
}

void TMemo::fitHeight() {
    // The document takes the widget's font first, so the measured height matches what is drawn.
    document()->setDefaultFont(font());
    document()->setTextWidth(width_);
    // Rounded up to whole pixels, for example 31.2 becomes 32. The minimum of 1 keeps an empty
    // memo from getting zero height.
    setFixedHeight(std::max(1, static_cast<int>(std::ceil(document()->size().height()))));
}

} // namespace varnolt::wizard::ui
