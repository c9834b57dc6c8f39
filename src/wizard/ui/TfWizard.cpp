/*
 * Builds the wizard window and drives its shared parts. FormCreate makes the fixed-size frame, the
 * pages, the software model, the hidden progress window and WindowUi, then reads the language
 * code, applies the texts and starts a 40 ms animation timer. Texts reach the controls by object
 * name through kControlTexts and setControlText. closeEvent guards quitting with preparing_ and
 * closeConfirmationAttached_. paintEvent draws the bubbles on the left band, which timerAnimTimer
 * invalidates on each tick.
 */
#include "wizard/ui/TfWizard.h"

#include "shared/Language.h"
#include "wizard/LanguageTexts.h"
#include "wizard/ui/MouseInputGate.h"
#include "wizard/ui/Pictures.h"
#include "wizard/ui/QtText.h"
#include "wizard/ui/SoftwareTableModel.h"
#include "wizard/ui/TMemo.h"
#include "wizard/ui/TfrmProgress.h"
#include "wizard/ui/WindowUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace varnolt::wizard::ui {
namespace {

// One width/height pair per bubble, matching the four bubblePictures_ loaded in FormCreate; the
// same table is given for both arguments of bubbles_.
constexpr std::array<std::array<int, 2>, 4> kBubbleSizes{{{84, 84}, {76, 76}, {80, 80}, {72, 72}}};

// The controls whose text comes from one key of the language file.
struct ControlText {
    const char* control;
    const char* section;
    const char* key;
};

// Each entry pairs a control's objectName with the section and key of its text. ApplyTexts skips
// an entry whose name matches no child. memoIntroExpl2 and memoTerminerExpl2 are absent because
// they get a list of lines instead.
constexpr ControlText kControlTexts[] = {
    {"bPrior", "Form", "bPrior"}, {"bNext", "Form", "bNext"}, {"bClose", "Form", "bClose"},
    {"lBienvenue", "Intro", "Bienvenue"}, {"memoIntroExpl", "Intro", "Explication"},
    {"memoIntroExpl3", "Intro", "Explication3"},
    {"lEtape1", "RepPart", "Etape"}, {"memoRepPartExpl", "RepPart", "Explication"},
    {"memoRepPartExpl2", "RepPart", "Explication2"}, {"memoRepPartExpl3", "RepPart", "Explication3"},
    {"lEmplacement", "RepPart", "Emplacement"}, {"bPropriete", "RepPart", "Proprietes"},
    {"lEtat", "RepPart", "EtatPasSelectionne"},
    {"lExplRecenseur", "ExplRecenseur", "Etape"}, {"memoExplRecenseurExpl", "ExplRecenseur", "Explication"},
    {"memoExplRecenseurExpl2", "ExplRecenseur", "Explication2"},
    {"gbLogicielManuel", "ExplRecenseur", "Question"}, {"rbLogicielNon", "ExplRecenseur", "Non"},
    {"rbLogicielOui", "ExplRecenseur", "Oui"},
    {"lConfRecenseur", "ConfRecenseur", "Etape"}, {"btAjouter", "ConfRecenseur", "bAjouter"},
    {"btModifier", "ConfRecenseur", "bModifier"}, {"btSupprimer", "ConfRecenseur", "bSupprimer"},
    {"lEtapeImport", "Import", "Etape"}, {"memoImportExpl", "Import", "Explication"},
    {"gbImport", "Import", "Question"}, {"rbNon", "Import", "Non"}, {"rbOui", "Import", "Oui"},
    {"lEmplacementImport", "Import", "Emplacement"}, {"eDirImport", "Import", "DirImport"},
    {"lConfirmation", "Confirm", "Etape"}, {"memoConfirmExpl", "Confirm", "Explication"},
    {"gbInfoVerifier", "Confirm", "InfoVerifier"}, {"memoConfirmExpl2", "Confirm", "Explication2"},
    {"memoConfirmExpl3", "Confirm", "Explication3"},
    {"lConfigEnd", "Terminer", "ConfigEnd"}, {"memoTerminerExpl", "Terminer", "Explication"},
    {"memoTerminerExpl3", "Terminer", "Explication3"},
    {"lMethode", "Methode", "Etape"}, {"memoMethodeExpl", "Methode", "Explication"},
    {"memoMethodeExpl2", "Methode", "Explication2"}, {"memoMethodeExpl3", "Methode", "Explication3"},
    {"gbAssistantScript", "Methode", "Question"}, {"rbNonScriptDemarrage", "Methode", "Non"},
    {"rbOuiScriptDemarrage", "Methode", "Oui"},
    {"lEtapeScript", "Script", "Etape"}, {"rgArchReseau", "Script", "Architecture"},
    {"rbUnique", "Script", "Unique"}, {"rbPasUnique", "Script", "PasUnique"},
    {"rgTypeConn", "Script", "TypeConnexion"}, {"rbShare", "Script", "Partage"}, {"rbMap", "Script", "rbMap"},
    {"lNomServeur", "Script", "NomServeur"}, {"eServeur", "Script", "eServeur"},
    {"lNomPartage", "Script", "NomPartage"}, {"eShare", "Script", "eShare"}, {"lMap", "Script", "Map"},
    {"eMap", "Script", "eMap"}, {"lOptimiser", "Script", "Optimiser"}, {"lAAjouter", "Script", "AAjouter"},
    {"sbCopy", "Script", "CopyCommand"},
    {"lFin", "Fin", "Etape"}, {"memoFinExpl", "Fin", "Explication"},
};

void setControlText(QObject* control, const QString& text) {
    // Dispatches on widget type, and a TMemo goes through setMemoText so its height refits. A
    // control of any other type is left unchanged.
    if (auto* memo = qobject_cast<TMemo*>(control)) memo->setMemoText(text);
    else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control)) box->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
}

} // namespace

TfWizard::TfWizard(WizardWindowOptions options, DialogService& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      options_(std::move(options)), dialogs_(dialogs), bubbles_(kBubbleSizes, kBubbleSizes) {
    FormCreate();
}

TfWizard::~TfWizard() = default;

// The window, its pages and controls, the progress window (hidden), the texts of the language
// and the first script lines.
void TfWizard::FormCreate() {
    setObjectName(QStringLiteral("fWizard"));
    setFixedSize(kClientWidth, kClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    QFont windowFont(QStringLiteral("DejaVu Sans"));
    windowFont.setPixelSize(12);
    setFont(windowFont);

    // The model has to exist before buildPages, because the software list page sets it on its
    // view.
    softwareModel_ = new SoftwareTableModel(softwareList_, this);
    buildFrame();
    buildPages();
    // Page 1 is the starting page, and its x position is kept as pageBaseLeft_.
    currentPage_ = 1;
    pageBaseLeft_ = page(1)->x();

    // The progress window comes first, because gate_ and ui_ are built on it, and ui_ also takes
    // *gate_.
    frmProgress_ = new TfrmProgress(this);
    gate_ = std::make_unique<MouseInputGate>(this, frmProgress_);
    ui_ = std::make_unique<WindowUi>(dialogs_, *frmProgress_, *gate_, this);

    // The language code must be read before the bubble pictures and ApplyTexts, which both depend
    // on it.
    languageCode_ = ReadLangCode(options_.programFolder);
    for (int k = 0; k < 4; ++k) bubblePictures_[static_cast<std::size_t>(k)] = bubblePicture(k, languageCode_);
    connectHandlers();
    ApplyTexts();
    BuildScript();

    timerAnim_ = new QTimer(this);
    timerAnim_->setObjectName(QStringLiteral("timerAnim"));
    // 40 ms gives 25 ticks per second.
    timerAnim_->setInterval(40);
    connect(timerAnim_, &QTimer::timeout, this, &TfWizard::timerAnimTimer);
    timerAnim_->start();
}

QString TfWizard::text(const char* section, const char* key) const {
    // Until ApplyTexts has created language_, every lookup gives an empty text.
    return qtText(language_ ? language_->lookup(section, key) : std::string());
}

void TfWizard::ApplyTexts() {
    language_ = std::make_unique<TLanguage>(languageFolder(options_.programFolder), languageCode_);
    texts_ = std::make_unique<LanguageTexts>(*language_);
    setWindowTitle(text("Form", "Caption"));
    for (const ControlText& entry : kControlTexts)
        if (QObject* target = findChild<QObject*>(QLatin1String(entry.control)))
            setControlText(target, text(entry.section, entry.key));
    // These two memos get five lines: Explication2, a line holding one space as a separator, then
    // Explication22, Explication23 and Explication24.
    for (const auto& [memoName, section] : {std::pair{"memoIntroExpl2", "Intro"}, std::pair{"memoTerminerExpl2", "Terminer"}})
        control<TMemo>(memoName)->setLines({text(section, "Explication2"), QStringLiteral(" "),
                                            text(section, "Explication22"), text(section, "Explication23"),
                                            text(section, "Explication24")});
    softwareModel_->setColumnTitles(text("ConfRecenseur", "Colonne"), text("ConfRecenseur", "Colonne2"));
    // At most one title picture shows; a language other than French or English hides both.
    iTitre_->setVisible(languageCode_ == kLanguageFrench);
    iTitreEn_->setVisible(languageCode_ == kLanguageEnglish);
}

// FormCloseQuery: while attached, the window closes only when the administrator confirms. A
// close requested while the preparation run is under way is refused, so that the run never goes
// on behind a closed window.
void TfWizard::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open.
    if (preparing_) {
        event->ignore();
        return;
    }
    // The two texts are joined with CR pairs, the line break the system's texts use.
    if (closeConfirmationAttached_ &&
        !dialogs_.Confirm(text("Msg", "ConfirmQuit") + QStringLiteral("\r\r") + text("Msg", "ConfirmQuit2"))) {
        event->ignore();
        return;
    }
    // On an accepted close, the animation stops and the progress window is hidden.
    timerAnim_->stop();
    frmProgress_->hide();
    event->accept();
}

void TfWizard::bCloseClick() { close(); }

void TfWizard::timerAnimTimer() {
    // frameGeometry includes the window frame, so the height passed here is larger than
    // kClientHeight.
    bubbles_.Tick(languageCode_, frameGeometry().height());
    // Only the left band, kBandWidth wide, is repainted on each tick; the pages are not touched.
    update(QRect(0, 0, kBandWidth, kClientHeight));
}

// PaintBubbles over the white band, and the bevel that separates the band from the pages.
void TfWizard::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // With WA_OpaquePaintEvent Qt does not clear the area first, so the dirty rectangle is filled
    // with white here.
    painter.fillRect(event->rect(), Qt::white);
    const BubbleSet& set = bubbles_.set(languageCode_);
    for (std::size_t k = 0; k < set.size(); ++k) {
        const Bubble& bubble = set[k];
        // The source rectangle starts at 0,0 with the bubble's size, so picture k is drawn
        // unscaled, cut to that size.
        painter.drawImage(QRect(bubble.left, bubble.top, bubble.width, bubble.height), bubblePictures_[k],
                          QRect(0, 0, bubble.width, bubble.height));
    }
    // A grey line at kBandWidth and a white one at kBandWidth + 1 form the bevel.
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawLine(kBandWidth, 0, kBandWidth, kClientHeight);
    painter.setPen(Qt::white);
    painter.drawLine(kBandWidth + 1, 0, kBandWidth + 1, kClientHeight);
}

} // namespace varnolt::wizard::ui
