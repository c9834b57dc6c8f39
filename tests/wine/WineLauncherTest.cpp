// The install launcher under Wine: its window worked by LauncherDriver, the outside programs played
// by stand-ins that record their start.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "LauncherMedium.h"

namespace varnolt::winetest {
namespace {

namespace fs = std::filesystem;

// Skips when Wine or the prepared display is missing, giving the reason
// windowTestsUnavailableReason returns.
#define SKIP_WITHOUT_WINDOWS()                                                  \
    if (const auto reason = windowTestsUnavailableReason())                     \
        GTEST_SKIP() << "The launcher's window cannot be shown here: " << *reason

const std::string kInstaller = "MiniReg start BdeInst.dll";
const std::string kLocalShare = "LocalShare start";
const std::string kClient = "Client start";
const std::string kServer = "Serveur start";

// Texts come from language 0, which the launcher shows when the medium has no LangCode.ini, as the
// french case below expects.
std::string dialog(const std::string& key) {
    return "dialog " + launcherText(0, "Title") + "|" + launcherText(0, key);
}

// An absent line gives lines.size(), so EXPECT_NE against size() checks presence, and in EXPECT_LT
// an absent line sorts after every present one.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

using Strings = std::vector<std::string>;

MediumOptions installerWithoutEffect() {
    MediumOptions options;
    options.installerInstalls = EngineFiles::None;
    return options;
}

TEST(WineLauncher, AReadyEngineSkipsTheEngineInstaller) {
    SKIP_WITHOUT_WINDOWS();
    InstalledEngine engine(EngineFiles::Version5_0_1_32);
    LauncherMedium medium;
    const auto lines = medium.drive({medium.launch(), "click:server", "close"});
    // With the ready engine no MiniReg start appears: the server button starts LocalShare, then
    // Serveur.
    EXPECT_EQ(launcherEvents(lines), (Strings{kLocalShare, kServer}));
    EXPECT_NE(indexOf(lines, "launcher ended 0"), lines.size());
}

TEST(WineLauncher, AnOlderClientLibraryRunsTheEngineInstallerFirst) {
    SKIP_WITHOUT_WINDOWS();
    InstalledEngine engine(EngineFiles::Version5_0_1_31);
    LauncherMedium medium;
    const auto lines = medium.drive({medium.launch(), "click:server", "close"});
    EXPECT_EQ(launcherEvents(lines), (Strings{kInstaller, kLocalShare, kServer}));
    EXPECT_NE(indexOf(lines, "MiniReg installed 2"), lines.size());
}

TEST(WineLauncher, AnEngineLoadedByAnotherProgramGivesBDEInUseAndStartsNothing) {
    SKIP_WITHOUT_WINDOWS();
    InstalledEngine engine(EngineFiles::Version5_0_1_32);
    LauncherMedium medium;
    copyStandIn("EngineUser.exe", medium.folder() / "EngineUser.exe");
    // EngineUser is awaited until it records the engine loaded and is released only after both
    // buttons were tried; each button must give the BDEInUse message and start nothing, not even
    // LocalShare.
    const auto lines = medium.drive({"config:" + InstalledEngine::systemDirectory() + "\\IDAPI32.CFG",
                                     "start:" + winePath(medium.folder() / "EngineUser.exe"), "await:EngineUser loaded",
                                     medium.launch(), "click:server", "answer:ok", "click:interface", "answer:ok",
                                     "release:EngineUser", "close", "config:"});
    EXPECT_EQ(launcherEvents(lines), (Strings{"EngineUser start", dialog("BDEInUse"), dialog("BDEInUse")}));
}

TEST(WineLauncher, CancelOnBDEInstallStartsNothingElse) {
    SKIP_WITHOUT_WINDOWS();
    InstalledEngine engine(EngineFiles::None);
    LauncherMedium medium(installerWithoutEffect());
    const auto lines = medium.drive({medium.launch(), "click:interface", "answer:cancel", "close"});
    // Neither the prefix nor the installer provides an engine, so the interface button runs
    // MiniReg, gets BDEInstall, and Cancel stops there.
    EXPECT_EQ(launcherEvents(lines), (Strings{kInstaller, dialog("BDEInstall")}));
}

TEST(WineLauncher, OkOnBDEInstallRunsTheEngineInstallerAgain) {
    SKIP_WITHOUT_WINDOWS();
    InstalledEngine engine(EngineFiles::None);
    LauncherMedium medium(installerWithoutEffect());
    const auto lines = medium.drive({medium.launch(), "click:server", "answer:ok", "answer:cancel", "close"});
    // One click gives two installer runs: OK retries MiniReg, which again installs nothing, so
    // BDEInstall comes back and Cancel ends the loop.
    EXPECT_EQ(launcherEvents(lines), (Strings{kInstaller, dialog("BDEInstall"), kInstaller, dialog("BDEInstall")}));
}

TEST(WineLauncher, TheClientSetupIsStartedWithoutWaiting) {
    SKIP_WITHOUT_WINDOWS();
    InstalledEngine engine(EngineFiles::Version5_0_1_32);
    LauncherMedium medium;
    // The client setup still runs when the server button is pressed: the launcher did not wait.
    const auto lines = medium.drive({medium.launch(), "click:interface", "await:Client waiting", "click:server",
                                     "await:Serveur end", "release:Client", "await:Client end", "close"},
                                    "Client");
    EXPECT_EQ(launcherEvents(lines), (Strings{kLocalShare, kClient, kLocalShare, kServer}));
    // Serveur ending while Client is still held shows the server click was served before the
    // client setup finished.
    EXPECT_LT(indexOf(lines, "Serveur end"), indexOf(lines, "Client end"));
}

TEST(WineLauncher, TheServerSetupIsWaitedForWithTheButtonsInertAndTheWindowAnswering) {
    SKIP_WITHOUT_WINDOWS();
    InstalledEngine engine(EngineFiles::Version5_0_1_32);
    LauncherMedium medium;
    const auto lines = medium.drive({medium.launch(), "click:server", "await:Serveur waiting", "click:server",
                                     "click:interface", "sleep:500", "ping", "release:Serveur", "await:Serveur end",
                                     "sleep:500", "close"},
                                    "Serveur");
    // The clicks made while Serveur waits start nothing more, so only one LocalShare and one
    // Serveur start are recorded.
    EXPECT_EQ(launcherEvents(lines), (Strings{kLocalShare, kServer}));
    // The ping answered before Serveur ended shows the window kept handling messages during the
    // wait.
    EXPECT_LT(indexOf(lines, "ping answered"), indexOf(lines, "Serveur end"));
}

TEST(WineLauncher, AProgramMissingFromTheMediumIsSkippedSilently) {
    SKIP_WITHOUT_WINDOWS();
    InstalledEngine engine(EngineFiles::Version5_0_1_32);
    MediumOptions withoutLocalShare;
    withoutLocalShare.missingPrograms = {"LocalShare.exe"};
    LauncherMedium medium(withoutLocalShare);
    const auto lines = medium.drive({medium.launch(), "click:server", "close"});
    // Without LocalShare.exe the server click starts Serveur alone, with no dialog among the
    // events.
    EXPECT_EQ(launcherEvents(lines), (Strings{kServer}));
}

// The window in each language: its texts from the language file, and its picture for the build's
// screenshots folder.
struct LanguageCase {
    const char* name;
    // nullopt writes no LangCode.ini.
    std::optional<int> langCode;
    // Language number whose file the shown texts must come from.
    int expectedLanguage;
};

void PrintTo(const LanguageCase& languageCase, std::ostream* out) { *out << languageCase.name; }

class WineLauncherLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(WineLauncherLanguage, TextsComeFromTheLanguageFileChosenBesideTheLauncher) {
    SKIP_WITHOUT_WINDOWS();
    const int language = GetParam().expectedLanguage;
    MediumOptions options;
    options.langCode = GetParam().langCode;
    LauncherMedium medium(options);
    const fs::path bitmap = medium.folder() / "window.bmp";
    const auto lines = medium.drive({medium.launch(), "texts", "shot:" + winePath(bitmap), "close"});
    const auto text = [&](const char* key) { return launcherText(language, key); };
    ASSERT_FALSE(text("FormCaption").empty());
    // The whole record must match exactly; only the ninth line, the driver's answer to the shot
    // command, is taken as it stands.
    EXPECT_EQ(lines, (Strings{"window " + text("FormCaption"), "text 121 " + text("gbInterface"),
                              "text 111 " + text("memoInterface"), "text 101 " + text("bInterface"),
                              "text 122 " + text("gbConfigServer"), "text 112 " + text("memoConfigServer"),
                              "text 102 " + text("bConfigServer"), "text 103 " + text("bClose"), lines.at(8),
                              "launcher ended 0"}));

    const QImage picture(QString::fromStdString(bitmap.string()));
    // On a failed load the shot line is printed to help explain the failure.
    ASSERT_FALSE(picture.isNull()) << lines.at(8);
    EXPECT_GE(picture.width(), 480);
    EXPECT_GE(picture.height(), 448);
    // The client area: the picture's band at the top, white below it.
    const int frameLeft = (picture.width() - 480) / 2;
    // The frame is taken to be as thick at the bottom as on each side: a 490 by 480 picture gives
    // frameLeft 5 and frameTop 480 - 448 - 5 = 27.
    const int frameTop = picture.height() - 448 - frameLeft;
    const QRgb band = picture.pixel(frameLeft + 300, frameTop + 70);
    // The band pixel must be clearly blue, its blue at least 41 above its red.
    EXPECT_GT(qBlue(band), qRed(band) + 40);
    EXPECT_EQ(picture.pixel(frameLeft + 4, frameTop + 200), qRgb(255, 255, 255));
    fs::create_directories(VARNOLT_SCREENSHOTS_DIR);
    // Named after the case, e.g. launcher-french.png and launcher-english.png.
    const fs::path png = fs::path(VARNOLT_SCREENSHOTS_DIR) / (std::string("launcher-") + GetParam().name + ".png");
    EXPECT_TRUE(picture.save(QString::fromStdString(png.string()), "PNG"));
}

INSTANTIATE_TEST_SUITE_P(Languages, WineLauncherLanguage,
                         testing::Values(LanguageCase{"french", std::nullopt, 0}, LanguageCase{"english", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace varnolt::winetest
