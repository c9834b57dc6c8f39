#pragma once
// Mouse input that reaches the wizard window while one of its steps runs is discarded: the steps
// let the application process its events (the window keeps painting, the bubbles keep moving),
// and a click made meanwhile must be lost rather than act on a page that is changing.
// FlushMouseInput delivers the mouse events waiting in the queue with the gate shut, so that they
// are dropped (Qt cannot take them out of the queue without delivering them).
#include <QObject>

class QWidget;

namespace varnolt::wizard::ui {

class MouseInputGate : public QObject {
public:
    // Guards the windows `guarded` and `progress` (and their controls); other windows, such as
    // the message boxes a step shows, keep their mouse.
    MouseInputGate(QWidget* guarded, QWidget* progress);
    ~MouseInputGate() override;

    // Shuts the gate while a step runs; nests.
    void shut() { ++shut_; }
    void open() { if (shut_ > 0) --shut_; }
    bool isShut() const { return shut_ > 0; }

    void FlushMouseInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* guarded_;
    QWidget* progress_;
    int shut_ = 0;
};

// Shuts a gate for the lifetime of the object.
class ShutGate {
public:
    explicit ShutGate(MouseInputGate& gate) : gate_(gate) { gate_.shut(); }
    ~ShutGate() { gate_.open(); }
    ShutGate(const ShutGate&) = delete;
    ShutGate& operator=(const ShutGate&) = delete;

private:
    MouseInputGate& gate_;
};

} // namespace varnolt::wizard::ui
