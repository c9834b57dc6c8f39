// The outputs: CSV cells and files, the JSON document, the page's data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ReportFixtures.h"
#include "report/CsvReport.h"
#include "report/Dates.h"
#include "report/HtmlReport.h"
#include "report/JsonReport.h"
#include "report/JsonText.h"
#include "report/RepositoryReader.h"

namespace varnolt::report {
namespace {
using namespace testing;

// The report day; every file age in these tests is counted from it.
const DayNumber kToday = *DayOf(2004, 6, 1);

TEST(ReportOutput, CsvCellsAreQuotedOnlyWhenNeededAndNeverRunAsFormulas) {
    const struct {
        const char* text;
        char separator;
        bool isText;
        const char* cell;
    } cases[] = {
        {"WinZip", ';', true, "WinZip"},
        {"Cabinet Gagnon; Associés", ';', true, "\"Cabinet Gagnon; Associés\""},
        {"Cabinet Gagnon; Associés", ',', true, "Cabinet Gagnon; Associés"},
        {"say \"hi\"", ',', true, "\"say \"\"hi\"\"\""},
        {"two\nlines", ',', true, "\"two\nlines\""},
        {"=HYPERLINK(\"x\")", ',', true, "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", ',', true, "'+1"},
        {"@SUM(A1)", ',', true, "'@SUM(A1)"},
        {"-5", ',', false, "-5"},
    };
    // A cell is quoted only when it holds the current separator, a quote or a newline, and quotes
    // inside are doubled. A text cell starting with =, + or @ gets a leading apostrophe, so a
    // spreadsheet keeps it as text. A number cell such as "-5" is left as is. A ';' is not quoted
    // when ',' is the separator.
    for (const auto& c : cases) EXPECT_EQ(CsvCell(c.text, c.separator, c.isText), c.cell) << c.text;
}

// PC01 carries a Windows-1252 title and is 100 days old. PC02 has a name containing "</script>"
// and empty OS, service pack and RAM. BAD.inv is damaged.
class ReportOutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        SampleMachine pc01{"PC01"};
        pc01.Software = {"Logiciel comptable \xC9lite", "WinZip"}; // Windows-1252 É
        WriteInventory(repo.path(), "PC01.inv", pc01, kToday - 100);
        WriteInventory(repo.path(), "PC02.inv", SampleMachine{"PC</script>02", "", "", ""}, kToday);
        repo.write("BAD.inv", "xx");
    }
    // Reads the repository into both a fresh summary and the given output, then finishes the
    // output with that summary.
    void run(ReportSink& output) {
        ReportSummary summary;
        ReportContext context = ContextOn(kToday);
        context.Sites = {"repository"};
        ReadRepositories({{repo.path(), "repository"}}, context, {&summary, &output}, ProgressCallback());
        output.Finish(summary);
    }
    // The input repository and the output folder are kept separate, so outputs never land among
    // the inventories.
    test::TempFolder repo{"varnolt-report"};
    test::TempFolder out{"varnolt-report-out"};
};

TEST_F(ReportOutputFiles, CsvFilesAreUtf8WithByteOrderMarkAndTheLanguagesSeparator) {
    const ReportTexts french(ReportLanguage::French);
    CsvReport csv(out / "csv", french);
    run(csv);
    const std::string machines = test::readFile(out / "csv/machines.csv");
    // The UTF-8 byte order mark comes first.
    EXPECT_EQ(machines.substr(0, 3), "\xEF\xBB\xBF");
    // After the mark, the first header line uses the French texts and ';' as separator; its first
    // 20 characters are compared.
    EXPECT_EQ(machines.substr(3, machines.find("\r\n") - 3).substr(0, 20), "Site;Nom;Fichier;Uti");
    // Rows end with CRLF; the cells here are site, name, file and user.
    EXPECT_NE(machines.find("\r\nrepository;PC01;PC01.inv;user-PC01;"), std::string::npos) << machines;
    const std::string software = test::readFile(out / "csv/software.csv");
    // The title is converted to UTF-8, followed by the count of machines that have it.
    EXPECT_NE(software.find("Logiciel comptable \xC3\x89lite;1\r\n"), std::string::npos) << software;
    const std::string problems = test::readFile(out / "csv/problems.csv");
    EXPECT_NE(problems.find("repository;BAD.inv;Fichier endommag\xC3\xA9;"), std::string::npos) << problems;
    // PC01, stamped 100 days before the report day, passes the 90-day threshold named in the text.
    EXPECT_NE(problems.find("repository;PC01;Inventaire inchang\xC3\xA9 depuis plus de 90 jours;"), std::string::npos)
        << problems;
}

TEST_F(ReportOutputFiles, JsonIsOneDocumentWithSchemaVersionAndUnitsInNames) {
    JsonReport json(out / "report.json");
    run(json);
    const auto document = nlohmann::json::parse(test::readFile(out / "report.json"));
    EXPECT_EQ(document["schemaVersion"], kJsonSchemaVersion);
    EXPECT_EQ(document["reportDate"], "2004-06-01");
    ASSERT_EQ(document["machines"].size(), 2u);
    const auto& pc01 = document["machines"][0];
    EXPECT_EQ(pc01["ramMB"], 512);
    EXPECT_EQ(pc01["diskTotalMB"], 40000);
    // The age comes from the file's time stamp, 100 days before the report day.
    EXPECT_EQ(pc01["inventoryAgeDays"], 100);
    // PC01 has no antivirus title and is older than the unchanged threshold.
    EXPECT_EQ(pc01["problems"], nlohmann::json::array({"noAntivirus", "inventoryUnchanged"}));
    // Block 21 holds the software titles, converted to UTF-8.
    EXPECT_EQ(pc01["blocks"][21][0], "Logiciel comptable \xC3\x89lite");
    // A figure the inventory leaves empty is null, not zero.
    EXPECT_TRUE(document["machines"][1]["ramMB"].is_null());
    EXPECT_EQ(document["damagedFiles"][0]["file"], "BAD.inv");
    EXPECT_EQ(document["summary"]["machineCount"], 2);
    // The third RAM bucket starts at 512 MB.
    EXPECT_EQ(document["summary"]["ramDistribution"][2]["fromMB"], 512);
    EXPECT_EQ(document["software"][0]["title"], "Logiciel comptable \xC3\x89lite");
}

TEST_F(ReportOutputFiles, PageHoldsEveryMachineAndNoTextCanEndItsScript) {
    const ReportTexts english(ReportLanguage::English);
    HtmlReport html(out / "report.html", english);
    run(html);
    const std::string page = test::readFile(out / "report.html");
    EXPECT_EQ(page.find("PC</script>02"), std::string::npos);
    EXPECT_NE(page.find("PC\\u003c/script>02"), std::string::npos);
    EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos);
    // Self-contained: nothing is fetched from elsewhere.
    EXPECT_EQ(page.find("src=\"http"), std::string::npos);
    EXPECT_EQ(page.find("href=\"http"), std::string::npos);
    EXPECT_EQ(page.find("<link"), std::string::npos);
}

TEST(ReportOutput, JsonTextEscapesWhatJsonAndThePageNeedAndConvertsWindows1252) {
    const struct {
        std::string text;
        bool ansi;
        std::string json;
    } cases[] = {
        {"plain", true, "\"plain\""},
        {"say \"hi\" C:\\", true, "\"say \\\"hi\\\" C:\\\\\""},
        {"a\tb\r\n", true, "\"a\\u0009b\\u000d\\u000a\""},
        {"</script>", true, "\"\\u003c/script>\""},
        {"Associ\xE9s \x80", true, "\"Associ\xC3\xA9s \xE2\x82\xAC\""},
        {"d\xC3\xA9j\xC3\xA0", false, "\"d\xC3\xA9j\xC3\xA0\""},
    };
    for (const auto& c : cases) {
        JsonText json;
        if (c.ansi) json.Ansi(c.text); else json.Utf8(c.text);
        EXPECT_EQ(json.Text(), c.json) << c.text;
        // After parsing, the string holds '<' exactly when the input did, so the escape still
        // reads back as the same text.
        EXPECT_EQ(nlohmann::json::parse(json.Text()).get<std::string>().find('<') == std::string::npos,
                  c.text.find('<') == std::string::npos);
    }
    JsonText nested;
    // Commas go between members and elements, and both Null() and an empty optional number write
    // null.
    nested.BeginObject().Key("a").Number(1).Key("b").BeginArray().Null().Number(std::optional<std::int64_t>()).EndArray().EndObject();
    EXPECT_EQ(nested.Text(), "{\"a\":1,\"b\":[null,null]}");
}

TEST(ReportOutput, EveryTextHasBothLanguages) {
    const ReportTexts french(ReportLanguage::French), english(ReportLanguage::English);
    // All() gives key and text pairs; both languages must list the same keys in the same order,
    // and no text may be empty.
    const auto frenchTexts = french.All();
    const auto englishTexts = english.All();
    ASSERT_EQ(frenchTexts.size(), englishTexts.size());
    for (std::size_t i = 0; i < frenchTexts.size(); ++i) {
        EXPECT_EQ(frenchTexts[i].first, englishTexts[i].first);
        EXPECT_FALSE(frenchTexts[i].second.empty()) << frenchTexts[i].first;
        EXPECT_FALSE(englishTexts[i].second.empty()) << englishTexts[i].first;
    }
    EXPECT_EQ(french.Text("tabProblems"), "Probl\xC3\xA8mes");
    EXPECT_EQ(english.Text("tabProblems"), "Problems");
}

} // namespace
} // namespace varnolt::report
