#pragma once
// An explanation memo: read-only, borderless, word-wrapped text that never keeps the focus (the
// window passes it on, MemoEnter) and is exactly as high as its text at its fixed width.
#include <QStringList>
#include <QTextEdit>

namespace varnolt::wizard::ui {

class TMemo : public QTextEdit {
    Q_OBJECT
public:
    TMemo(const QString& name, int width, QWidget* parent);

    // The whole text, one value that the memo wraps.
    void setMemoText(const QString& text);
    // A list of lines.
    void setLines(const QStringList& lines);
    QStringList lines() const;

private:
    void fitHeight();
    int width_;
};

} // namespace varnolt::wizard::ui
