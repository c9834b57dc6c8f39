/*
 * Starts the wizard as a Qt window. displayAvailable checks environment variables to tell whether
 * a window can be shown at all. runWizardWindow builds the application object, then the dialog
 * service, then the wizard that receives it, and runs the event loop. The dialog service is then
 * given the wizard window as parent and caption, so its dialogs belong to that window. Any
 * exception while building or running the wizard ends in a critical message box and exit code 1.
 */
#include "wizard/ui/WizardWindowApp.h"

#include "shared/Errors.h"
#include "wizard/ui/QtDialogService.h"
#include "wizard/ui/QtText.h"
#include "wizard/ui/TfWizard.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <cstdlib>

namespace varnolt::wizard::ui {
namespace {

// A variable that is set but holds an empty string counts as not set.
bool environmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Puts the window's centre on the centre of its screen's available area; a window with no screen
// stays where it is.
void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        const QRect available = screen->availableGeometry();
        window.move(available.center() - QPoint(window.width() / 2, window.height() / 2));
    }
}

} // namespace

bool displayAvailable() {
#ifdef Q_OS_WIN
    return true;
#else
    return environmentNames("QT_QPA_PLATFORM") || environmentNames("DISPLAY") || environmentNames("WAYLAND_DISPLAY");
#endif
}

int runWizardWindow(int argc, char** argv, const std::string& programFolder) {
    // The window is laid out in pixels: the screen's scale factor does not resize it.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ServerWizard"));
    QtDialogService dialogs;
    try {
        TfWizard window({programFolder}, dialogs);
        dialogs.setParent(&window);
        dialogs.setCaption(window.windowTitle());
        centreOnScreen(window);
        window.show();
        return QApplication::exec();
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("ServerWizard"),
                              qtText(describeFailure(std::current_exception()).message));
        return 1;
    }
}

} // namespace varnolt::wizard::ui
