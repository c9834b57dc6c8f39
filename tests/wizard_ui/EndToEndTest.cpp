// One walk through the ten pages that prepares a repository and imports a previous version's
// data, against the command line's --prepare --import on the same sources.
#include "WizardWindowFixture.h"

#include "Commands.h"
#include "wizard/ui/QtText.h"
#include "wizard/ui/TMemo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <filesystem>
#include <set>

namespace varnolt::wizard::ui::test {
namespace {

using wizard::test::columnTexts;
using wizard::test::createTable;
using wizard::test::writeFile;

// Every entry under `root`, relative to it, with the size of every file.
std::set<std::string> tree(const std::string& root) {
    // Lists every entry under root, relative to it. Each file other than a .db or .DB table gets
    // its size appended; the tables are compared by column contents further down instead.
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string line = std::filesystem::relative(entry.path(), root).string();
        if (entry.is_regular_file() && entry.path().extension() != ".db" && entry.path().extension() != ".DB")
            line += " " + std::to_string(entry.file_size());
        entries.insert(line);
    }
    return entries;
}

void makePreviousVersion(const TempFolder& previous) {
    createTable(previous / "Tables/postes.db", "postes");
    writeFile(previous / "Stations.ini", "[PC01]\r\nCommentaire=Accueil\r\n");
    writeFile(previous / "Stations.tvs", "Parc\r\n1\r\n0\r\nBureau A\r\n3\r\n1\r\nguid-1    poste\r\n2\r\n2\r\n");
}

TEST_F(WizardWindowTest, WalkThroughTenPagesPreparesAsTheCommandLineDoes) {
    TempFolder previous;
    makePreviousVersion(previous);

    next();  // PageRepPart
    find<QLineEdit>("eEmplacement")->setText(qtPath(place.path()));
    next();  // PageExplRecenseur
    click("rbLogicielOui");
    next();  // PageConfRecenseur
    next();  // PageImport
    click("rbOui");
    find<QLineEdit>("eDirImport")->setText(qtPath(previous.path()));
    next();  // PageConfirm
    // The Next on PageConfirm runs the preparation with the import. If it fails, the test stops
    // and prints every information and error message that was shown.
    next();  // the preparation, then PageTerminer
    ASSERT_EQ(pageName(), QStringLiteral("PageTerminer"))
        << dialogs.informations.join(QLatin1Char('|')).toStdString() << dialogs.errors.join(QLatin1Char('|')).toStdString();
    next();  // PageMethode
    click("rbOuiScriptDemarrage");
    next();  // PageScript
    click("sbCopy");
    // The text sbCopy puts on the clipboard is compared whole.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(R"("\\Serveur01\Zerarirozo\Dozuvezad.exe")"));
    next();  // PageFin
    EXPECT_EQ(pageName(), QStringLiteral("PageFin"));
    // Next on PageFin closes the window.
    next();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join(QLatin1Char('|')).toStdString();

    TempFolder byCommandLine;
    // The command line's output and messages go to temporary files that are closed right after the
    // run, so nothing reaches the console.
    std::FILE* out = std::tmpfile();
    std::FILE* messages = std::tmpfile();
    const serverwizard::ProgramContext context{installation.W(), out, messages, false};
    // A fresh folder is prepared by --prepare, and the same previous folder is passed to --import;
    // exit code 0 is success.
    ASSERT_EQ(serverwizard::runCommandLine({"--prepare", byCommandLine.path(), "--import", previous.path()}, context), 0);
    std::fclose(out);
    std::fclose(messages);

    // Both repositories must hold the same entries, with equal sizes for non-table files.
    EXPECT_EQ(tree(place.path()), tree(byCommandLine.path()));
    // The four NetDB tables are compared column by column, the key counter included.
    for (const auto& [table, field] : {std::pair{"NetDB/Groupes.db", "Nom"}, std::pair{"NetDB/guidgrp.db", "GUID"},
                                       std::pair{"NetDB/P_comm.db", "commentaire"}, std::pair{"NetDB/NetKeys.DB", "Ctr"}})
        EXPECT_EQ(columnTexts(place / table, field), columnTexts(byCommandLine / table, field)) << table;
    EXPECT_EQ(columnTexts(place / "NetDB/Groupes.db", "Nom"), (std::vector<std::string>{"PARC", "BUREAU A"}));
}

} // namespace
} // namespace varnolt::wizard::ui::test
