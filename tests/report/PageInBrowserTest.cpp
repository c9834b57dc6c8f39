// The report page opened in a real browser (headless Chromium): the rendered rows and counts, a
// filter typed through the page's own filter box, Windows-1252 text shown right, and screenshots
// of the views in the build's screenshots folder for people to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>

#include "ReportFixtures.h"
#include "report/Dates.h"
#include "report/HtmlReport.h"
#include "report/RepositoryReader.h"

namespace varnolt::report {
namespace {
using namespace testing;
namespace fs = std::filesystem;

// The report day that every age in this suite is counted from; the inventories below are stamped
// relative to it.
const DayNumber kToday = *DayOf(2004, 6, 1);

// Returns the first of the two fixed browser paths that exists, or an empty string; the empty
// string is how the suite learns that no browser is installed.
std::string chromium() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (fs::exists(candidate)) return candidate;
    return std::string();
}

// Runs the browser on the page with `fragment` and the extra arguments; returns its standard output.
std::string runBrowser(const std::string& page, const std::string& fragment, const std::string& arguments) {
    // Each run gets its own temporary profile folder, so no two browser runs share state.
    const test::TempFolder profile{"varnolt-chromium"};
    // The page path and fragment are single-quoted for the shell. The virtual time budget lets the
    // page's scripts run before the DOM is dumped or the screenshot taken. Standard error is
    // dropped, so only the browser's standard output comes back.
    const std::string command = chromium() +
                                " --headless --no-sandbox --disable-gpu --disable-background-networking"
                                " --disable-component-update --disable-sync --no-first-run --user-data-dir='" +
                                profile.path() + "' --virtual-time-budget=5000 " + arguments + " 'file://" + page +
                                fragment + "' 2>/dev/null";
    // pclose is the deleter, so the pipe is closed and the browser waited for when this scope
    // ends. If popen fails, the pointer is null, the loop below never runs, and the result is an
    // empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string output;
    char buffer[65536];
    std::size_t n;
    while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, n);
    return output;
}

// Counts matches that do not overlap, because the search resumes just past each match; for example
// "aaaa" holds "aa" twice.
std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// The attribute of the element with `id` in the dumped DOM.
std::string attributeOf(const std::string& dom, const std::string& id, const std::string& attribute) {
    // The id must come before the attribute inside the same tag, since [^>]* stops at the tag's
    // end. Both names go into the pattern as regex text.
    const std::regex pattern("id=\"" + id + "\"[^>]*" + attribute + "=\"([^\"]*)\"");
    std::smatch match;
    // "(missing)" never equals an expected number, so a failing EXPECT_EQ shows that the attribute
    // was not found.
    return std::regex_search(dom, match, pattern) ? match[1].str() : std::string("(missing)");
}

// Builds one repository and one report page for the whole suite; each test only opens that page in
// the browser with a different fragment.
class PageInBrowser : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a browser, repo_ stays null and SetUp skips every test.
        if (chromium().empty()) return;
        repo_ = new test::TempFolder("varnolt-report-page");
        // Twenty-five machines. Even numbers are Windows 98 with 128 MB and odd ones keep the 512
        // MB XP defaults. PC01–PC05 carry a Windows-1252 title. Numbers not divisible by 3 get
        // Norton and its definitions, which leaves 8 machines (3, 6, …, 24) without antivirus.
        // Only PC07 is stamped 300 days old.
        for (int i = 1; i <= 25; ++i) {
            // "PC25" plus its terminator fits in 8 bytes.
            char name[8];
            std::snprintf(name, sizeof name, "PC%02d", i);
            SampleMachine machine{name};
            // The comma operator sets all three fields under the one if.
            if (i % 2 == 0) machine.Os = "Microsoft Windows 98", machine.ServicePack = " A ", machine.RamMB = "128";
            machine.Software = {"WinZip"};
            if (i <= 5) machine.Software.push_back("Logiciel de paie \xC9lite"); // Windows-1252 É
            if (i % 3 != 0) machine.Software.insert(machine.Software.end(), {"Norton AntiVirus", "Norton Current Virus Defs 2004/05/22"});
            WriteInventory(repo_->path(), std::string(name) + ".inv", machine, i == 7 ? kToday - 300 : kToday - 2);
        }
        // A file that is not an inventory: it becomes the single damaged file and adds no machine,
        // so the machine count stays 25.
        repo_->write("PC26.inv", "cut short");
        // The only error log, which gives the problems view its one error-records entry; the é is
        // a Windows-1252 byte.
        WriteErrorLog(repo_->path(), "PC02.log", "PC02", {{"ErrVideo", "2700 Erreur lors de la recherche de cartes vid\xE9o"}});
        const ReportTexts texts(ReportLanguage::French);
        HtmlReport page(repo_->path() + "/report.html", texts);
        ReportSummary summary;
        ReportContext context = ContextOn(kToday);
        context.Sites = {"INVENTAIRE"};
        // The reader feeds the summary and the page together; Finish needs the completed summary,
        // so it must come after reading.
        ReadRepositories({{repo_->path(), "INVENTAIRE"}}, context, {&summary, &page}, ProgressCallback());
        page.Finish(summary);
    }
    static void TearDownTestSuite() {
        delete repo_;
        repo_ = nullptr;
    }
    void SetUp() override {
        // Every test is skipped when SetUpTestSuite found no browser.
        if (!repo_) GTEST_SKIP() << "Chromium is not installed (scripts/setup.sh installs it)";
    }
    static std::string page() { return repo_->path() + "/report.html"; }
    static std::string dom(const std::string& fragment) { return runBrowser(page(), fragment, "--dump-dom"); }
    // The old file is removed first, so the existence check proves that this run wrote it; a file
    // over 10000 bytes is taken as a real rendering.
    static void screenshot(const std::string& fragment, const std::string& name) {
        fs::create_directories(VARNOLT_SCREENSHOTS_DIR);
        const std::string file = std::string(VARNOLT_SCREENSHOTS_DIR) + "/" + name;
        fs::remove(file);
        runBrowser(page(), fragment, "--window-size=1400,900 --hide-scrollbars --screenshot='" + file + "'");
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_GT(fs::file_size(file), 10000u) << file;
    }
    // Shared by all tests of the suite; created in SetUpTestSuite and deleted in
    // TearDownTestSuite.
    static test::TempFolder* repo_;
};
test::TempFolder* PageInBrowser::repo_ = nullptr;

TEST_F(PageInBrowser, OverviewShowsTheCountsAndCharts) {
    const std::string overview = dom("");
    EXPECT_NE(overview.find("data-kpi=\"machines\"><div class=\"value\">25<"), std::string::npos) << overview.substr(0, 3000);
    EXPECT_NE(overview.find("data-kpi=\"damaged\"><div class=\"value\">1<"), std::string::npos);
    // The overview is expected to hold exactly six charts.
    EXPECT_EQ(occurrences(overview, "<svg class=\"chart\""), 6u);
    screenshot("", "report-overview.png");
}

TEST_F(PageInBrowser, MachinesTableShowsEveryMachineAndFiltersThroughItsBox) {
    const std::string all = dom("#tab=machines");
    EXPECT_EQ(attributeOf(all, "machineCount", "data-shown"), "25");
    EXPECT_EQ(occurrences(all, "<tr class=\"row\" data-name=\"PC"), 25u);
    // The filter goes through the page's own search box and its input event.
    const std::string filtered = dom("#tab=machines&q=pc1");
    // The filter ignores case: "pc1" matches PC10 through PC19, which makes 10. PC01 does not
    // match, because "pc01" does not contain "pc1".
    EXPECT_EQ(attributeOf(filtered, "machineCount", "data-shown"), "10");
    EXPECT_EQ(occurrences(filtered, "<tr class=\"row\" data-name=\"PC1"), 10u);
    EXPECT_EQ(occurrences(filtered, "<tr class=\"row\" data-name=\"PC0"), 0u);
    // Sorting by RAM, largest first: the XP machines (512 MB) come before the 98 ones (128 MB).
    const std::string sorted = dom("#tab=machines&sort=ram");
    EXPECT_LT(sorted.find("data-name=\"PC01\""), sorted.find("data-name=\"PC02\""));
    EXPECT_NE(sorted.find("data-sort=\"ram\">M\xC3\xA9moire (Mo)<span class=\"arrow\">\xE2\x96\xBC"), std::string::npos);
    screenshot("#tab=machines", "report-machines.png");
    screenshot("#tab=machines&open=PC02", "report-machine-detail.png");
}

TEST_F(PageInBrowser, SoftwareViewFindsWhoHasATitleInWindows1252) {
    // The query is the percent-encoded UTF-8 of the lowercase word, while the stored title holds
    // an uppercase Windows-1252 byte. One match therefore shows that the title was converted and
    // matched regardless of case.
    const std::string view = dom("#tab=software&q=%C3%A9lite");
    EXPECT_EQ(attributeOf(view, "softwareCount", "data-shown"), "1");
    EXPECT_NE(view.find("data-title=\"Logiciel de paie \xC3\x89lite\""), std::string::npos);
    // Only PC01–PC05 were given the title, so PC06 must not be linked.
    for (const char* name : {"PC01", "PC02", "PC03", "PC04", "PC05"}) EXPECT_NE(view.find(std::string(">") + name + "</a>"), std::string::npos) << name;
    EXPECT_EQ(view.find(">PC06</a>"), std::string::npos);
    screenshot("#tab=software", "report-software.png");
}

TEST_F(PageInBrowser, ProblemsViewListsEachKindWithItsMachines) {
    const std::string view = dom("#tab=problems");
    const auto countOf = [&](const std::string& kind) {
        // Captures the number in parentheses after the heading of the given problem kind.
        const std::regex pattern("data-problem=\"" + kind + "\"><h2>[^<]*<span class=\"count\">\\((\\d+)\\)");
        std::smatch match;
        return std::regex_search(view, match, pattern) ? match[1].str() : std::string("(missing)");
    };
    // Machines 3, 6, …, 24 have no antivirus.
    EXPECT_EQ(countOf("noAntivirus"), "8");
    // The definitions are dated 10 days before the report day, so no machine counts as outdated
    // under the default thresholds.
    EXPECT_EQ(countOf("outdatedDefinitions"), "0");
    // PC07, stamped 300 days before the report day.
    EXPECT_EQ(countOf("inventoryUnchanged"), "1");
    EXPECT_EQ(countOf("errorRecords"), "1");
    // PC26.inv, the file cut short.
    EXPECT_EQ(countOf("damagedFiles"), "1");
    // The key and text are joined by " : ", and the Windows-1252 é appears as UTF-8.
    EXPECT_NE(view.find("ErrVideo : 2700 Erreur lors de la recherche de cartes vid\xC3\xA9o"), std::string::npos);
    screenshot("#tab=problems", "report-problems.png");
}

} // namespace
} // namespace varnolt::report
