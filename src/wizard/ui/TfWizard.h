#pragma once
// The server configuration wizard's window: ten pages shown one at a time, Previous / Next /
// Close, the slide from page to page, the repository check and preparation, the special-software
// list, the logon-script lines and the bubbles of the left band. The repository work itself is
// the UI-free code of src/wizard; this window asks it through WizardUi (WindowUi).
//
// Every control carries its name as its object name (findChild finds "bNext", "eEmplacement" ...).
#include "wizard/RepositoryState.h"
#include "wizard/SoftwareList.h"
#include "wizard/WizardTexts.h"
#include "wizard/ui/BubbleAnimation.h"
#include "wizard/ui/DialogService.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class QAbstractButton;
class QCheckBox;
class QColor;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace varnolt {
class TLanguage;
}

namespace varnolt::wizard::ui {

class MouseInputGate;
class SoftwareTableModel;
class TMemo;
class TfrmProgress;
class WindowUi;

struct WizardWindowOptions {
    std::string programFolder;  // W, the wizard's installation folder (host path)
    int slidePauseMs = 4;       // between two steps of the slide, so that a person sees it
};

// PageOrder: the fixed page table, index 1 to 10.
inline constexpr std::array<const char*, 10> PageOrder{
    "PageIntro", "PageRepPart", "PageExplRecenseur", "PageConfRecenseur", "PageImport",
    "PageConfirm", "PageTerminer", "PageMethode", "PageScript", "PageFin"};

class TfWizard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 739;
    static constexpr int kClientHeight = 521;
    static constexpr int kPageTop = 88;
    static constexpr int kSlideDistance = 580;
    static constexpr int kSlideStep = 10;
    static constexpr int kBandWidth = 162;

    TfWizard(WizardWindowOptions options, DialogService& dialogs, QWidget* parent = nullptr);
    ~TfWizard() override;

    // ---- the shell's state, as the tests look at it
    int CurrentPage() const { return currentPage_; }
    QString currentPageName() const { return QLatin1String(PageOrder[static_cast<std::size_t>(currentPage_ - 1)]); }
    int PageBaseLeft() const { return pageBaseLeft_; }
    int languageCode() const { return languageCode_; }
    const QString& LastListPath() const { return lastListPath_; }
    bool closeConfirmationAttached() const { return closeConfirmationAttached_; }
    const BubbleAnimation& bubbles() const { return bubbles_; }
    TfrmProgress* frmProgress() const { return frmProgress_; }
    SoftwareListModel& softwareList() { return softwareList_; }
    // Called after every step of a slide (the tests watch the slide through it).
    void setSlideObserver(std::function<void(int left)> observer) { slideObserver_ = std::move(observer); }

    // ---- operations of the shell
    void GoToPage(bool forward, int steps);
    void ApplyTexts();
    void BuildScript();
    void LoadSoftwareList();

    // ---- event handlers (connected to the controls)
    void bNextClick();
    void bPriorClick();
    void bCloseClick();
    void timerAnimTimer();
    void bSelectDirClick();
    void bProprieteClick();
    void bSelectDirImportClick();
    void rbOuiClick();
    void btAjouterClick();
    void btModifierClick();
    void btSupprimerClick();
    void VSTLogiHeaderClick(int column);
    void VSTLogiDblClick();
    void eServeurChange();
    void rbShareClick(QAbstractButton* clicked);
    void rbUniqueClick(QAbstractButton* clicked);
    void lOptimiserClick();
    void sbCopyClick();

protected:
    void closeEvent(QCloseEvent* event) override;  // FormCloseQuery
    void paintEvent(QPaintEvent* event) override;   // the bubbles (PaintBubbles) and the bevel
    bool eventFilter(QObject* watched, QEvent* event) override;  // MemoEnter, lOptimiser clicks

private:
    // creation (WizardPages.cpp)
    void FormCreate();
    void buildFrame();
    void buildPages();
    QFrame* newPage(const char* name);
    QVBoxLayout* explanationColumn(QFrame* page, const char* title, const char* line,
                                   std::initializer_list<const char*> memos);
    void buildPageIntro(QFrame* page);
    void buildPageRepPart(QFrame* page);
    void buildPageExplRecenseur(QFrame* page);
    void buildPageConfRecenseur(QFrame* page);
    void buildPageImport(QFrame* page);
    void buildPageConfirm(QFrame* page);
    void buildPageTerminer(QFrame* page);
    void buildPageMethode(QFrame* page);
    void buildPageScript(QFrame* page);
    void buildPageFin(QFrame* page);
    void connectHandlers();
    TMemo* memo(const char* name, QWidget* page);
    QLabel* pageTitle(const char* name, QWidget* page);
    QLabel* separator(const char* name, QWidget* page);

    // page flow (PageFlow.cpp)
    QFrame* page(int index) const;
    void attachStepHandlers();
    void detachStepHandlers();
    void runStep(const std::function<void()>& step);
    void guarded(const std::function<void()>& handler);
    void reportFailure(std::exception_ptr failure);
    void nextStep();
    void priorStep();
    void nextOnRepPart();
    void nextOnImport();
    void nextOnConfirm();
    void showFinishCaption(bool finish);
    void slideIn(QFrame* newPage);
    void setSlideDecorationsVisible(bool visible);

    // repository page (RepositoryPage.cpp)
    RepositoryState CheckRepositoryState();
    void setStateColour(const QColor& colour);
    void markStateBlocked();
    bool importFolderHasTables() const;
    bool PrepareRepository();
    void importPreviousVersion();

    // special-software page (SpecialSoftwarePage.cpp)
    void buildSoftwareList(QFrame* page);
    void changeList(const std::function<void(SoftwareListModel&)>& apply);
    void fitColumns();
    void showSortState();
    void showFocusedRow();
    void VSTLogiFocusChanged(int row);
    bool editSoftware(const QString& caption, SoftwareEntry& entry);
    std::optional<int> focusedRowOrTell();

    // script page (ScriptPage.cpp)
    void buildScriptControls(QFrame* page);

    QString text(const char* section, const char* key) const;
    template <typename T>
    T* control(const char* name) const;

    WizardWindowOptions options_;
    DialogService& dialogs_;
    int languageCode_ = 0;
    std::unique_ptr<TLanguage> language_;
    std::unique_ptr<WizardTexts> texts_;
    int currentPage_ = 1;
    int pageBaseLeft_ = 0;
    QString lastListPath_;
    bool closeConfirmationAttached_ = true;
    bool preparing_ = false;   // the preparation run is under way
    std::string preparationFailure_;
    std::function<void(int)> slideObserver_;

    SoftwareListModel softwareList_;
    SoftwareTableModel* softwareModel_ = nullptr;
    bool listChanging_ = false;
    BubbleAnimation bubbles_;
    std::array<QImage, 4> bubblePictures_;
    TfrmProgress* frmProgress_ = nullptr;
    std::unique_ptr<MouseInputGate> gate_;
    std::unique_ptr<WindowUi> ui_;
    QMetaObject::Connection nextConnection_;
    QMetaObject::Connection priorConnection_;

    std::array<QFrame*, 10> pages_{};
    QPushButton* bPrior_ = nullptr;
    QPushButton* bNext_ = nullptr;
    QPushButton* bClose_ = nullptr;
    QLabel* iTitre_ = nullptr;
    QLabel* iTitreEn_ = nullptr;
    QTimer* timerAnim_ = nullptr;
    QLineEdit* eEmplacement_ = nullptr;
    QLabel* lEtat_ = nullptr;
    QGroupBox* gbImport_ = nullptr;
    QRadioButton* rbOui_ = nullptr;
    QRadioButton* rbLogicielNon_ = nullptr;
    QRadioButton* rbNonScriptDemarrage_ = nullptr;
    QLineEdit* eDirImport_ = nullptr;
    QToolButton* bSelectDirImport_ = nullptr;
    QLabel* eEmplacement2_ = nullptr;
    QTableView* VSTLogi_ = nullptr;
    QRadioButton* rbUnique_ = nullptr;
    QRadioButton* rbPasUnique_ = nullptr;
    QRadioButton* rbShare_ = nullptr;
    QRadioButton* rbMap_ = nullptr;
    QWidget* pShare_ = nullptr;
    QWidget* pMap_ = nullptr;
    QLineEdit* eServeur_ = nullptr;
    QLineEdit* eShare_ = nullptr;
    QLineEdit* eMap_ = nullptr;
    QCheckBox* cbOptimiser_ = nullptr;
    QLabel* lOptimiser_ = nullptr;
    TMemo* memoScript_ = nullptr;
};

template <typename T>
T* TfWizard::control(const char* name) const {
    return findChild<T*>(QLatin1String(name));
}

} // namespace varnolt::wizard::ui
