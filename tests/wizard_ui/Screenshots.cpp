// Writes a PNG of every page of the wizard window in both languages, of the progress window and
// of the special-software dialog into SCREENSHOT_DIR, for a person to look at.
#include "WizardWindowFixture.h"

#include "wizard/ui/QtText.h"
#include "wizard/ui/TfrmProgress.h"
#include "wizard/ui/TfrmRecAddLogi.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace varnolt::wizard::ui::test {
namespace {

// Creates SCREENSHOT_DIR if it is missing on each call, and returns the PNG path for name inside
// it.
QString outputFile(const QString& name) {
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    return QStringLiteral(SCREENSHOT_DIR) + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Several event passes let pending layout and paint events land before a grab.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class Screenshots : public WizardWindowTest {
protected:
    // Left empty, so no window is opened here; each test opens its own in the language it needs.
    void SetUp() override {}

    void shoot(QWidget* widget, const QString& name) {
        settle();
        const QString file = outputFile(name);
        // A failed save stops the test and prints the file path.
        ASSERT_TRUE(widget->grab().save(file)) << file.toStdString();
    }

    // Every page, in order, with a list of two programs, the import location open and a
    // prepared repository.
    void shootEveryPage(int code) {
        open(code);
        const QString suffix = code == 1 ? QStringLiteral("_en") : QStringLiteral("_fr");
        // Thirty animation ticks move the bubbles off their starting places before the first
        // picture.
        for (int tick = 0; tick < 30; ++tick) window->timerAnimTimer();
        shoot(window.get(), QStringLiteral("01_PageIntro") + suffix);
        next();
        // The list file is written before the folder is chosen and the page is left, so the list
        // shown later holds two programs.
        wizard::test::writeFile(place / "Dozuvezad.ini",
                                "[ManualSoftwareCount]\r\nCount=2\r\n[ManualSoftware1]\r\nName=Lotus Notes\r\n"
                                "Path=C:\\NOTES\\NOTES.EXE;D:\\NOTES\\NOTES.EXE\r\n[ManualSoftware2]\r\n"
                                "Name=Acomba\r\nPath=C:\\FORTUNE\\ACOMBA.EXE\r\n");
        dialogs.chosenPaths.push_back(qtPath(place.path()));
        window->bSelectDirClick();
        shoot(window.get(), QStringLiteral("02_PageRepPart") + suffix);
        next();
        find<QRadioButton>("rbLogicielOui")->click();
        shoot(window.get(), QStringLiteral("03_PageExplRecenseur") + suffix);
        next();
        shoot(window.get(), QStringLiteral("04_PageConfRecenseur") + suffix);
        next();
        // rbOui is clicked only to picture the open import box; rbNon follows so that Next needs
        // no Tables folder.
        find<QRadioButton>("rbOui")->click();
        shoot(window.get(), QStringLiteral("05_PageImport") + suffix);
        find<QRadioButton>("rbNon")->click();
        next();
        shoot(window.get(), QStringLiteral("06_PageConfirm") + suffix);
        // This Next runs the preparation into the repository.
        next();
        shoot(window.get(), QStringLiteral("07_PageTerminer") + suffix);
        next();
        find<QRadioButton>("rbOuiScriptDemarrage")->click();
        shoot(window.get(), QStringLiteral("08_PageMethode") + suffix);
        next();
        shoot(window.get(), QStringLiteral("09_PageScript") + suffix);
        next();
        shoot(window.get(), QStringLiteral("10_PageFin") + suffix);
    }
};

TEST_F(Screenshots, EveryPageInFrench) { shootEveryPage(0); }

TEST_F(Screenshots, EveryPageInEnglish) { shootEveryPage(1); }

// The progress window is filled in by hand, with its bar at 42, and shown on its own.
TEST_F(Screenshots, ProgressWindow) {
    open(0);
    TfrmProgress* progress = window->frmProgress();
    progress->setWindowTitle(text("Progress", "Copie"));
    progress->lbFile()->setText(QStringLiteral("Dozuvezad.exe") + text("Progress", "Vers") + qtPath(place.path()));
    progress->ProgressBar1()->setValue(42);
    progress->show();
    shoot(progress, QStringLiteral("11_frmProgress"));
}

TEST_F(Screenshots, SoftwareDialog) {
    // A new dialog is made for each language, after that language's window is opened, with a
    // sample name and two paths.
    for (int code : {0, 1}) {
        open(code);
        TfrmRecAddLogi dialog(installation.W(), dialogs, window.get());
        dialog.setWindowTitle(text("AjoutLogiciel", "TitleAdd"));
        dialog.txtNom()->setText(QStringLiteral("Lotus Notes"));
        dialog.memPath()->setPlainText(QStringLiteral("C:\\NOTES\\NOTES.EXE;D:\\NOTES\\NOTES.EXE"));
        dialog.show();
        shoot(&dialog, code == 1 ? QStringLiteral("12_frmRecAddLogi_en") : QStringLiteral("12_frmRecAddLogi_fr"));
    }
}

} // namespace
} // namespace varnolt::wizard::ui::test
