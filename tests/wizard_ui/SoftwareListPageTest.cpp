// The special-software list page (sorting, add, modify, delete) and its dialog's checks.
#include "WizardWindowFixture.h"

#include "wizard/ui/QtText.h"
#include "wizard/ui/TfrmRecAddLogi.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

namespace varnolt::wizard::ui::test {
namespace {

using wizard::test::writeFile;

// Tests of the special-software list. Each test writes its own repository file and walks to the
// list page.
class SoftwareListPageTest : public WizardWindowTest {
protected:
    // The list page, loaded from a repository holding these rows (Name, Path).
    void openWith(const std::vector<std::pair<std::string, std::string>>& rows) {
        // Builds the INI text with CRLF line ends, numbering the sections from 1. For example, one
        // row ("a", "C:\a.exe") gives [ManualSoftwareCount] Count=1, then [ManualSoftware1] Name=a
        // Path=C:\a.exe.
        std::string file = "[ManualSoftwareCount]\r\nCount=" + std::to_string(rows.size()) + "\r\n";
        for (std::size_t i = 0; i < rows.size(); ++i)
            file += "[ManualSoftware" + std::to_string(i + 1) + "]\r\nName=" + rows[i].first + "\r\nPath=" +
                    rows[i].second + "\r\n";
        // The file must exist before eEmplacement points at place, because the walk reads it from
        // there. The three next() calls leave the intro, the location page and the software
        // question in turn.
        writeFile(place / "RECENSEUR.INI", file);
        next();
        find<QLineEdit>("eEmplacement")->setText(qtPath(place.path()));
        next();
        click("rbLogicielOui");
        next();
        ASSERT_EQ(pageName(), QStringLiteral("PageConfRecenseur"));
    }
    // Reads the list model's rows, not the view, so the expected order shows that sorting reorders
    // the stored rows themselves.
    QStringList names() const {
        QStringList shown;
        for (const SoftwareEntry& entry : window->softwareList().rows()) shown << qtText(entry.Name);
        return shown;
    }
    // Clicks 10 pixels into the section at half the header height. sectionViewportPosition already
    // allows for scrolling.
    void clickHeader(int column) {
        QHeaderView* header = find<QTableView>("VSTLogi")->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }
    // The current index in column 0 is the focused row that modify and delete act on.
    void focusRow(int row) {
        auto* list = find<QTableView>("VSTLogi");
        list->setCurrentIndex(list->model()->index(row, 0));
    }
};

// The load sorts by name without regard to case, so Alpha comes before beta. A click on the sorted
// column flips the direction. A click on another column just after an ascending sort sorts it
// descending: the paths z, y, a give beta, Alpha, gamma.
TEST_F(SoftwareListPageTest, LoadedSortedByNameThenHeaderClicksFlipTheDirection) {
    openWith({{"beta", "C:\\z.exe"}, {"Alpha", "C:\\y.exe"}, {"gamma", "C:\\a.exe"}});
    EXPECT_EQ(names(), (QStringList{"Alpha", "beta", "gamma"}));
    auto* header = find<QTableView>("VSTLogi")->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeader(0);
    EXPECT_EQ(names(), (QStringList{"gamma", "beta", "Alpha"}));
    clickHeader(0);
    EXPECT_EQ(names(), (QStringList{"Alpha", "beta", "gamma"}));
    clickHeader(1);  // right after an ascending sort: descending by path
    EXPECT_EQ(names(), (QStringList{"beta", "Alpha", "gamma"}));
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

// Fixed pixel geometry for the list and the three buttons. The columns only need to reach their
// minimum widths, and the header text comes from the language file.
TEST_F(SoftwareListPageTest, ColumnsAndButtons) {
    openWith({});
    auto* list = find<QTableView>("VSTLogi");
    EXPECT_EQ(list->geometry(), QRect(24, 104, 457, 169));
    EXPECT_GE(list->columnWidth(0), 150);
    EXPECT_GE(list->columnWidth(1), 290);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), text("ConfRecenseur", "Colonne"));
    EXPECT_EQ(find("btAjouter")->geometry(), QRect(24, 284, 233, 28));
    EXPECT_EQ(find("btModifier")->geometry(), QRect(24, 316, 233, 28));
    EXPECT_EQ(find("btSupprimer")->geometry(), QRect(24, 348, 233, 28));
}

// The answer is queued before the click, because the modal dialog blocks in its own event loop
// until the zero timer fires. The new row is appended after the sorted rows, not sorted in among
// them.
TEST_F(SoftwareListPageTest, AddedRowGoesToTheEndAndIsSavedInThatOrder) {
    openWith({{"beta", "C:\\b.exe"}, {"Alpha", "C:\\a.exe"}});
    answerNextDialog<TfrmRecAddLogi>([this](TfrmRecAddLogi* dialog) {
        EXPECT_EQ(dialog->windowTitle(), text("AjoutLogiciel", "TitleAdd"));
        dialog->txtNom()->setText(QStringLiteral("Aardvark"));
        dialog->memPath()->setPlainText(QStringLiteral("C:\\aa.exe"));
        dialog->btOkClick();
    });
    click("btAjouter");
    EXPECT_EQ(names(), (QStringList{"Alpha", "beta", "Aardvark"}));
}

// With no focused row, each button only shows MsgSelLogi and opens nothing. Afterwards a
// double-click opens the modify dialog, filled from the focused row.
TEST_F(SoftwareListPageTest, ModifyAndDeleteNeedAFocusedRow) {
    openWith({{"Alpha", "C:\\a.exe"}, {"beta", "C:\\b.exe"}});
    click("btModifier");
    click("btSupprimer");
    EXPECT_EQ(dialogs.informations, (QStringList{text("ConfRecenseur", "MsgSelLogi"), text("ConfRecenseur", "MsgSelLogi")}));

    focusRow(1);
    answerNextDialog<TfrmRecAddLogi>([this](TfrmRecAddLogi* dialog) {
        EXPECT_EQ(dialog->windowTitle(), text("AjoutLogiciel", "TitleMod"));
        EXPECT_EQ(dialog->txtNom()->text(), QStringLiteral("beta"));
        dialog->txtNom()->setText(QStringLiteral("Beta 2"));
        dialog->btOkClick();
    });
    window->VSTLogiDblClick();
    EXPECT_EQ(names(), (QStringList{"Alpha", "Beta 2"}));

    // The first delete is refused and the second one accepted. The question is MsgSupLogi followed
    // by the name and "?".
    dialogs.answers = {false, true};
    click("btSupprimer");
    EXPECT_EQ(dialogs.confirmations.last(), text("ConfRecenseur", "MsgSupLogi") + QStringLiteral("Beta 2?"));
    EXPECT_EQ(names().size(), 2);
    click("btSupprimer");
    EXPECT_EQ(names(), QStringList{"Alpha"});
    EXPECT_EQ(window->softwareList().focusedRow(), std::optional<int>(0)) << "the focus goes to the first row";
}

// Cancel throws away the edited name, and the row keeps "Alpha".
TEST_F(SoftwareListPageTest, CancelledDialogChangesNothing) {
    openWith({{"Alpha", "C:\\a.exe"}});
    focusRow(0);
    answerNextDialog<TfrmRecAddLogi>([](TfrmRecAddLogi* dialog) {
        dialog->txtNom()->setText(QStringLiteral("changed"));
        dialog->btAnnulerClick();
    });
    click("btModifier");
    EXPECT_EQ(names(), QStringList{"Alpha"});
}

// Dialog input, with the language key of the message expected on OK.
struct DialogCase {
    const char* name;
    const char* path;
    const char* messageKey;  // nullptr: accepted
};

// Only empty fields are refused. The name is checked first, so when both are empty only MsgNomLogi
// appears.
const DialogCase kDialogCases[] = {
    {"", "C:\\a.exe", "MsgNomLogi"},
    {"", "", "MsgNomLogi"},
    {"Notes", "", "MsgPathLogi"},
    {"Notes", "C:\\a.exe", nullptr},
    {" ", " ", nullptr},  // blanks count as text
};

// These tests build the dialog directly, without the list page.
class SoftwareDialogChecks : public WizardWindowTest, public testing::WithParamInterface<DialogCase> {};

// OK either accepts and closes the dialog, or keeps it open after exactly one information message.
TEST_P(SoftwareDialogChecks, OkNeedsANameAndAPath) {
    const DialogCase& c = GetParam();
    TfrmRecAddLogi dialog(installation.W(), dialogs, window.get());
    dialog.show();
    dialog.txtNom()->setText(QString::fromUtf8(c.name));
    dialog.memPath()->setPlainText(QString::fromUtf8(c.path));
    dialog.btOkClick();
    EXPECT_EQ(dialog.result(), c.messageKey == nullptr);
    EXPECT_EQ(dialog.isVisible(), c.messageKey != nullptr);
    EXPECT_EQ(dialogs.informations, c.messageKey ? QStringList{text("AjoutLogiciel", c.messageKey)} : QStringList{});
}

// Names such as "Case2MsgPathLogi" or "Case3Accepted", where the index keeps duplicate keys apart.
INSTANTIATE_TEST_SUITE_P(Texts, SoftwareDialogChecks, testing::ValuesIn(kDialogCases),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                             return "Case" + std::to_string(info.index) + (info.param.messageKey ? info.param.messageKey : "Accepted");
                         });

TEST_F(WizardWindowTest, SoftwareDialogBrowserAppendsThePickedFile) {
    TfrmRecAddLogi dialog(installation.W(), dialogs, window.get());
    dialog.show();
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("lblNom"))->property("text").toString(),
              text("AjoutLogiciel", "NomLogiciel"));
    EXPECT_EQ(dialog.size(), QSize(408, 261));
    // The three browse clicks take these picks in order. The empty middle pick is a cancelled
    // choice and adds nothing, and the other picks are joined with ';'.
    dialogs.chosenPaths = {QStringLiteral("/opt/a.exe"), std::nullopt, QStringLiteral("/opt/b.exe")};
    dialog.btRepClick();
    dialog.btRepClick();
    dialog.btRepClick();
    EXPECT_EQ(dialog.memPath()->toPlainText(), QStringLiteral("/opt/a.exe;/opt/b.exe"));
    dialog.btAnnulerClick();
    EXPECT_FALSE(dialog.result());
}

} // namespace
} // namespace varnolt::wizard::ui::test
