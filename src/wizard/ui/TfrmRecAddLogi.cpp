/*
 * Implements the add/modify dialog for a special-software entry. The constructor places a name
 * field, a path box with a browse button and a note, then wires the buttons. Each show reloads the
 * label texts from the program folder's language file. OK accepts only when both fields hold text;
 * otherwise it tells, through the dialog service, which field is missing. The browse button
 * appends each chosen executable to the path box with a ';' between entries.
 */
#include "wizard/ui/TfrmRecAddLogi.h"

#include "shared/Language.h"
#include "wizard/ui/Pictures.h"
#include "wizard/ui/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace varnolt::wizard::ui {
namespace {

#ifdef Q_OS_WIN
// The file dialog opens at the drive root on Windows and at the filesystem root elsewhere.
const QString kInitialFolder = QStringLiteral("C:\\");
#else
const QString kInitialFolder = QStringLiteral("/");
#endif
// Qt file-dialog filter with two entries separated by ";;", the executable filter first.
const QString kExecutableFilter = QStringLiteral("Executable (*.exe);;All Files (*)");

// Labels wrap inside their fixed rectangle, so a longer text takes more lines instead of running
// past the 376-pixel width.
QLabel* label(const char* name, const QRect& geometry, QWidget* parent) {
    auto* control = new QLabel(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    control->setWordWrap(true);
    return control;
}

} // namespace

TfrmRecAddLogi::TfrmRecAddLogi(std::string programFolder, DialogService& dialogs, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      programFolder_(std::move(programFolder)), dialogs_(dialogs),
      lblNom_(label("lblNom", {16, 12, 376, 18}, this)), txtNom_(new QLineEdit(this)),
      lblPath_(label("lblPath", {16, 62, 376, 18}, this)), memPath_(new QPlainTextEdit(this)),
      btRep_(new QToolButton(this)), lblNote_(label("lblNote", {16, 144, 376, 48}, this)),
      btOk_(new QPushButton(QStringLiteral("OK"), this)), btAnnuler_(new QPushButton(QStringLiteral("Annuler"), this)) {
    setObjectName(QStringLiteral("frmRecAddLogi"));
    setFixedSize(408, 261);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    txtNom_->setObjectName(QStringLiteral("txtNom"));
    txtNom_->setGeometry(16, 30, 345, 24);
    memPath_->setObjectName(QStringLiteral("memPath"));
    memPath_->setGeometry(16, 80, 345, 57);
    memPath_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to OK rather than typing a tab character into a path.
    memPath_->setTabChangesFocus(true);
    btRep_->setObjectName(QStringLiteral("btRep"));
    btRep_->setGeometry(366, 80, 26, 24);
    btRep_->setIcon(picture("folder.png"));
    // Click focus only, so Tab never lands on it and the chain set below stays name, paths, OK,
    // Cancel.
    btRep_->setFocusPolicy(Qt::ClickFocus);
    btOk_->setObjectName(QStringLiteral("btOk"));
    btOk_->setGeometry(212, 216, 86, 30);
    btOk_->setDefault(true);
    btAnnuler_->setObjectName(QStringLiteral("btAnnuler"));
    btAnnuler_->setGeometry(306, 216, 86, 30);
    setTabOrder(txtNom_, memPath_);
    setTabOrder(memPath_, btOk_);
    setTabOrder(btOk_, btAnnuler_);
    connect(btOk_, &QPushButton::clicked, this, &TfrmRecAddLogi::btOkClick);
    connect(btAnnuler_, &QPushButton::clicked, this, &TfrmRecAddLogi::btAnnulerClick);
    connect(btRep_, &QToolButton::clicked, this, &TfrmRecAddLogi::btRepClick);
}

TfrmRecAddLogi::~TfrmRecAddLogi() = default;

void TfrmRecAddLogi::showEvent(QShowEvent* event) {
    // FormShow runs before the base handler, so the labels already hold their texts when the
    // dialog first appears.
    FormShow();
    QDialog::showEvent(event);
}

// The texts come from the language file beside the program; the caption from the caller.
void TfrmRecAddLogi::FormShow() {
    // The file is read again at every show; until the first show, text() returns empty strings
    // because language_ is still null.
    language_ = std::make_unique<TLanguage>(TLanguage::forProgram(programFolder_));
    lblNom_->setText(text("NomLogiciel"));
    lblPath_->setText(text("Emplacement"));
    lblNote_->setText(text("Note"));
}

QString TfrmRecAddLogi::text(const char* key) const {
    return language_ ? qtText(language_->lookup("AjoutLogiciel", key)) : QString();
}

// Blanks count as text: the tests are on the texts as typed.
void TfrmRecAddLogi::btOkClick() {
    // The check is isEmpty on the raw text, so a name made only of spaces passes. When both fields
    // are empty, the name message is the one shown.
    if (!memPath_->toPlainText().isEmpty() && !txtNom_->text().isEmpty()) {
        result_ = true;
        accept();
    } else if (txtNom_->text().isEmpty()) {
        dialogs_.Inform(text("MsgNomLogi"));
    } else {
        dialogs_.Inform(text("MsgPathLogi"));
    }
}

void TfrmRecAddLogi::btAnnulerClick() {
    result_ = false;
    reject();
}

void TfrmRecAddLogi::btRepClick() {
    const std::optional<QString> chosen = dialogs_.ChooseFile(text("OpenDlgTitle"), kExecutableFilter, kInitialFolder);
    // A cancelled file dialog leaves the path box as it was.
    if (!chosen) return;
    const QString current = memPath_->toPlainText();
    // With "a.exe" already in the box, choosing "b.exe" gives "a.exe;b.exe"; an empty box just
    // takes the choice.
    memPath_->setPlainText(current.isEmpty() ? *chosen : current + QLatin1Char(';') + *chosen);
}

} // namespace varnolt::wizard::ui
