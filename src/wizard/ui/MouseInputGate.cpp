/*
 * Filters the whole application's events: while the shut counter is above zero, mouse and wheel
 * events aimed at the guarded or progress window are swallowed.
 */
#include "wizard/ui/MouseInputGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace varnolt::wizard::ui {
namespace {

bool isMouseInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

MouseInputGate::MouseInputGate(QWidget* guarded, QWidget* progress) : guarded_(guarded), progress_(progress) {
    // Installed on the application, so it sees events bound for every control, not only the
    // windows themselves.
    QCoreApplication::instance()->installEventFilter(this);
}

MouseInputGate::~MouseInputGate() {
    // The application may already be gone at destruction.
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

void MouseInputGate::FlushMouseInput() {
    ShutGate shut(*this);
    // Posted events go first, then pending input, all delivered while the gate is shut.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool MouseInputGate::eventFilter(QObject* watched, QEvent* event) {
    if (shut_ == 0 || !isMouseInput(event->type()) || !watched->isWidgetType()) return false;
    // The control's top-level window decides, so clicks on any control inside the guarded windows
    // are caught.
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    return window == guarded_ || window == progress_;
}

} // namespace varnolt::wizard::ui
