// The window's controls: the frame (title pictures, buttons) and the ten pages with their
// controls, each named as the page flow and the tests know it. Texts come later (ApplyTexts).
#include "wizard/ui/TfWizard.h"

#include "wizard/ui/Pictures.h"
#include "wizard/ui/TMemo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace varnolt::wizard::ui {
namespace {

// Every page is 555 by 393; with 24-pixel margins the column is 555 - 48 = 507 wide, and that
// width is shared by memos, question boxes and controls placed by hand.
constexpr int kPageWidth = 555;
constexpr int kPageHeight = 393;
constexpr int kPageMargin = 24;
constexpr int kColumnWidth = kPageWidth - 2 * kPageMargin;
// Two radio rows at y 26 and 54, each 24 high, end at 78, inside the 89-pixel box.
constexpr int kQuestionHeight = 89;

// Sets the object name that control<T>, findChild and the page flow look up. It returns the same
// pointer so a control can be created and named in one expression.
template <typename T>
T* named(T* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// The constructor installs the layout on the page itself, with 14-pixel top and bottom margins.
QVBoxLayout* pageColumn(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kPageMargin, 14, kPageMargin, 14);
    column->setSpacing(10);
    return column;
}

// Frame buttons sit on the window, not on a page, all 121 by 33 on the row at y 481. The x picks
// the slot (356, 479, 609), which leaves the last one ending at 730 inside the 739-pixel client
// width.
QPushButton* frameButton(const char* name, int x, QWidget* window) {
    auto* button = named(new QPushButton(window), name);
    button->setGeometry(x, 481, 121, 33);
    return button;
}

QToolButton* browseButton(const char* name, QWidget* parent) {
    auto* button = named(new QToolButton(parent), name);
    button->setIcon(picture("folder.png"));
    button->setFixedSize(28, 26);
    return button;
}

// A question box of the given height with the answers No (checked) and Yes.
QGroupBox* questionBox(const char* name, const char* no, const char* yes, QWidget* page) {
    auto* box = named(new QGroupBox(page), name);
    box->setFixedSize(kColumnWidth, kQuestionHeight);
    // No is checked so each question starts on its No answer. Both buttons are children of the
    // box, which makes them exclusive of each other but not of other boxes. Callers fetch them
    // afterwards by name.
    auto* noButton = named(new QRadioButton(box), no);
    noButton->setGeometry(16, 26, kColumnWidth - 32, 24);
    noButton->setChecked(true);
    named(new QRadioButton(box), yes)->setGeometry(16, 54, kColumnWidth - 32, 24);
    return box;
}

} // namespace

// Pages count from 1 as in PageOrder; at() throws std::out_of_range for 0 or 11 rather than
// reading past the array.
QFrame* TfWizard::page(int index) const { return pages_.at(static_cast<std::size_t>(index - 1)); }

void TfWizard::buildFrame() {
    // Both title pictures share one spot and start hidden, each label sized to its own picture;
    // this file never shows either of them.
    iTitre_ = named(new QLabel(this), "iTitre");
    iTitre_->setPixmap(picture("title_fr.png"));
    iTitre_->setGeometry(288, 16, iTitre_->pixmap().width(), iTitre_->pixmap().height());
    iTitre_->hide();
    iTitreEn_ = named(new QLabel(this), "iTitreEn");
    iTitreEn_->setPixmap(picture("title_en.png"));
    iTitreEn_->setGeometry(288, 16, iTitreEn_->pixmap().width(), iTitreEn_->pixmap().height());
    iTitreEn_->hide();

    bPrior_ = frameButton("bPrior", 356, this);
    bNext_ = frameButton("bNext", 479, this);
    bNext_->setIcon(picture("next.png"));
    bNext_->setLayoutDirection(Qt::RightToLeft);  // the picture right of the text
    bNext_->setDefault(true);
    bClose_ = frameButton("bClose", 609, this);
}

QFrame* TfWizard::newPage(const char* name) {
    // All ten frames share one rectangle and start hidden, so only the page the flow shows is
    // seen. The #name selector keeps the white background and border on the page itself, since
    // QLabel also derives from QFrame and would otherwise take them.
    auto* frame = named(new QFrame(this), name);
    frame->setGeometry(176, kPageTop, kPageWidth, kPageHeight);
    frame->setFrameShape(QFrame::Box);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #8E9DB3; }").arg(QLatin1String(name)));
    frame->setAutoFillBackground(true);
    frame->hide();
    return frame;
}

TMemo* TfWizard::memo(const char* name, QWidget* page) {
    auto* memo = new TMemo(QLatin1String(name), kColumnWidth, page);
    // Filtering each memo through the window is how eventFilter receives the memos' events.
    memo->installEventFilter(this);  // MemoEnter
    return memo;
}

QLabel* TfWizard::pageTitle(const char* name, QWidget* page) {
    auto* title = named(new QLabel(page), name);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("color: #2E4566; font-weight: bold; font-size: 15px;"));
    return title;
}

QLabel* TfWizard::separator(const char* name, QWidget* page) {
    auto* line = named(new QLabel(page), name);
    line->setPixmap(picture("separator.png"));
    line->setFixedHeight(3);
    QSizePolicy keepPlace = line->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);  // hidden during a slide without the page moving up
    line->setSizePolicy(keepPlace);
    return line;
}

void TfWizard::buildPages() {
    // pages_ follows PageOrder, so page(i) and the name table agree; every frame exists before any
    // builder runs.
    for (std::size_t i = 0; i < PageOrder.size(); ++i) pages_[i] = newPage(PageOrder[i]);
    buildPageIntro(page(1));
    buildPageRepPart(page(2));
    buildPageExplRecenseur(page(3));
    buildPageConfRecenseur(page(4));
    buildPageImport(page(5));
    buildPageConfirm(page(6));
    buildPageTerminer(page(7));
    buildPageMethode(page(8));
    buildPageScript(page(9));
    buildPageFin(page(10));
    // Only the first page starts visible, matching currentPage_ = 1.
    page(1)->show();
}

// A page laid out as a column: its title, its separator and its explanation memos; the caller
// adds the rest.
QVBoxLayout* TfWizard::explanationColumn(QFrame* p, const char* title, const char* line,
                                         std::initializer_list<const char*> memos) {
    // The layout spans the whole page, so anything the caller adds goes below the memos in order.
    QVBoxLayout* column = pageColumn(p);
    column->addWidget(pageTitle(title, p));
    column->addWidget(separator(line, p));
    for (const char* name : memos) column->addWidget(memo(name, p));
    return column;
}

void TfWizard::buildPageIntro(QFrame* p) {
    // The trailing stretch keeps the texts at the top instead of spreading them over the page
    // height.
    explanationColumn(p, "lBienvenue", "Ligne1", {"memoIntroExpl", "memoIntroExpl2", "memoIntroExpl3"})->addStretch();
}

void TfWizard::buildPageRepPart(QFrame* p) {
    QVBoxLayout* column =
        explanationColumn(p, "lEtape1", "Ligne2", {"memoRepPartExpl", "memoRepPartExpl2", "memoRepPartExpl3"});
    column->addSpacing(4);
    column->addWidget(named(new QLabel(p), "lEmplacement"));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    eEmplacement_ = named(new QLineEdit(p), "eEmplacement");
    eEmplacement_->setFixedHeight(26);
    row->addWidget(eEmplacement_, 1);
    row->addWidget(browseButton("bSelectDir", p));
    auto* properties = named(new QPushButton(p), "bPropriete");
    properties->setFixedHeight(26);
    row->addSpacing(8);
    row->addWidget(properties);
    column->addLayout(row);
    lEtat_ = named(new QLabel(p), "lEtat");
    lEtat_->setWordWrap(true);
    column->addWidget(lEtat_);
    column->addStretch();
}

void TfWizard::buildPageExplRecenseur(QFrame* p) {
    QVBoxLayout* column = explanationColumn(p, "lExplRecenseur", "LigneExplRecenseur",
                                            {"memoExplRecenseurExpl", "memoExplRecenseurExpl2"});
    column->addWidget(questionBox("gbLogicielManuel", "rbLogicielNon", "rbLogicielOui", p));
    // control searches the whole window recursively and returns the first match, so radio names
    // must be unique across all pages.
    rbLogicielNon_ = control<QRadioButton>("rbLogicielNon");
    column->addStretch();
}

void TfWizard::buildPageConfRecenseur(QFrame* p) {
    // This page is not a layout column. The title gets a fixed 44-pixel box aligned to the bottom,
    // so one or two lines end at y 58, just above the separator at y 66.
    auto* title = pageTitle("lConfRecenseur", p);
    title->setGeometry(kPageMargin, 14, kColumnWidth, 44);
    title->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    auto* line = separator("LigneConfRecenseur", p);
    line->setGeometry(kPageMargin, 66, kColumnWidth, 3);
    buildSoftwareList(p);
}

void TfWizard::buildPageImport(QFrame* p) {
    QVBoxLayout* column = explanationColumn(p, "lEtapeImport", "Ligne5", {"memoImportExpl"});
    gbImport_ = questionBox("gbImport", "rbNon", "rbOui", p);
    rbOui_ = control<QRadioButton>("rbOui");
    named(new QLabel(gbImport_), "lEmplacementImport")->setGeometry(16, 90, 400, 18);
    eDirImport_ = named(new QLineEdit(gbImport_), "eDirImport");
    eDirImport_->setGeometry(16, 110, kColumnWidth - 70, 26);
    // The folder field and its browse button start disabled, matching the No answer checked in
    // questionBox. The field spans x 16 to 453 and the button starts at 507 - 48 = 459.
    eDirImport_->setEnabled(false);
    bSelectDirImport_ = browseButton("bSelectDirImport", gbImport_);
    bSelectDirImport_->move(kColumnWidth - 48, 110);
    bSelectDirImport_->setEnabled(false);
    column->addWidget(gbImport_);
    column->addStretch();
}

void TfWizard::buildPageConfirm(QFrame* p) {
    QVBoxLayout* column = explanationColumn(p, "lConfirmation", "Ligne6", {"memoConfirmExpl"});
    auto* box = named(new QGroupBox(p), "gbInfoVerifier");
    box->setFixedSize(kColumnWidth, 56);
    // A label rather than an edit: the confirmation page only shows the location in bold.
    eEmplacement2_ = named(new QLabel(box), "eEmplacement2");
    eEmplacement2_->setGeometry(16, 24, kColumnWidth - 32, 22);
    eEmplacement2_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(box);
    // These memos come after the box, so they are added here instead of through explanationColumn.
    column->addWidget(memo("memoConfirmExpl2", p));
    column->addWidget(memo("memoConfirmExpl3", p));
    column->addStretch();
}

void TfWizard::buildPageTerminer(QFrame* p) {
    explanationColumn(p, "lConfigEnd", "Ligne7", {"memoTerminerExpl", "memoTerminerExpl2", "memoTerminerExpl3"})
        ->addStretch();
}

void TfWizard::buildPageMethode(QFrame* p) {
    QVBoxLayout* column =
        explanationColumn(p, "lMethode", "LigneRecenseur", {"memoMethodeExpl", "memoMethodeExpl2", "memoMethodeExpl3"});
    column->addWidget(questionBox("gbAssistantScript", "rbNonScriptDemarrage", "rbOuiScriptDemarrage", p));
    rbNonScriptDemarrage_ = control<QRadioButton>("rbNonScriptDemarrage");
    column->addStretch();
}

void TfWizard::buildPageScript(QFrame* p) {
    // Placed by hand like the software-list page: the title is 22 high at y 14 and the separator
    // sits at y 42; buildScriptControls lays out the rest of the page.
    auto* title = pageTitle("lEtapeScript", p);
    title->setGeometry(kPageMargin, 14, kColumnWidth, 22);
    separator("Ligne4", p)->setGeometry(kPageMargin, 42, kColumnWidth, 3);
    buildScriptControls(p);
}

void TfWizard::buildPageFin(QFrame* p) { explanationColumn(p, "lFin", "Ligne3", {"memoFinExpl"})->addStretch(); }

} // namespace varnolt::wizard::ui
