#include "LauncherMedium.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "shared/Cp1252.h"
#include "shared/Language.h"
#include "shared/uMyIniFiles.h"

namespace varnolt::winetest {
namespace {

namespace fs = std::filesystem;

const fs::path kMedium = VARNOLT_MEDIUM_DIR;
const fs::path kStandIns = VARNOLT_LAUNCHER_STANDINS;

fs::path clientLibrary(EngineFiles files) {
    const char* version = files == EngineFiles::Version5_0_1_31 ? "client-5.0.1.31" : "client-5.0.1.32";
    return fs::path(VARNOLT_LAUNCHER_FIXTURES) / version / "DBCLIENT.DLL";
}

// With None nothing is copied and the folder is not created; overwriting lets files be placed
// where some already are.
void copyEngineFiles(EngineFiles files, const fs::path& folder) {
    if (files == EngineFiles::None) return;
    fs::create_directories(folder);
    fs::copy_file(clientLibrary(files), folder / "DBCLIENT.DLL", fs::copy_options::overwrite_existing);
    fs::copy_file(kStandIns / "IDAPI32.dll", folder / "IDAPI32.dll", fs::copy_options::overwrite_existing);
}

fs::path hostSystemDirectory() { return wineDriveC() / "windows" / "system32"; }

// The display preparation writes its number to a file; trimming drops a trailing newline, so a
// file holding "99\n" gives ":99".
std::string displayName() {
    const std::string number = readFileBytes(fs::path(VARNOLT_LAUNCHER_DISPLAY) / "display");
    return ":" + trimText(number);
}

// A program start is a line whose first space begins " start", so "Client start" and "MiniReg
// start BdeInst.dll" count while "Serveur end" or "launcher ended 0" do not.
bool isEvent(const std::string& line) {
    const bool programStart = line.find(" start") != std::string::npos && line.find(' ') == line.find(" start");
    return programStart || line.rfind("dialog ", 0) == 0 || line.rfind("unexpected dialog ", 0) == 0 ||
           line.rfind("no ", 0) == 0 || line.rfind("await timeout", 0) == 0 || line.rfind("cannot ", 0) == 0 ||
           line == "launcher still running";
}

} // namespace

// record_ is built from folder_, which works because folder_ is declared first and so is created
// before it.
LauncherMedium::LauncherMedium(const MediumOptions& options) : record_(folder_.path() / "record.txt") {
    const fs::path root = folder_.path();
    fs::copy_file(kMedium / "InstallLauncher.exe", root / "InstallLauncher.exe");
    fs::copy(kMedium / "Language", root / "Language", fs::copy_options::recursive);
    if (options.langCode)
        std::ofstream(root / "LangCode.ini", std::ios::binary) << "[LangCode]\r\nLangCode=" << *options.langCode << "\r\n";
    const fs::path bin = root / "Bin";
    fs::create_directories(bin / "Serveur");
    for (const char* name : {"MiniReg.exe", "LocalShare.exe", "Client.exe"}) copyStandIn(name, bin / name);
    copyStandIn("Serveur.exe", bin / "Serveur" / "Serveur.exe");
    copyEngineFiles(options.installerInstalls, bin / "Engine");
    for (const auto& missing : options.missingPrograms) fs::remove(bin / missing);
}

// The empty default for held reaches childEnvironment as an empty value, which removes
// VARNOLT_STANDIN_HOLD from the driver's environment rather than setting it empty.
std::vector<std::string> LauncherMedium::drive(const std::vector<std::string>& commands, const std::string& held) {
    std::vector<std::string> arguments{(kStandIns / "LauncherDriver.exe").string(), recordWinePath()};
    arguments.insert(arguments.end(), commands.begin(), commands.end());
    const ProcessResult run = runWine(arguments, {{"DISPLAY", displayName()},
                                                  {"VARNOLT_LAUNCHER_RECORD", recordWinePath()},
                                                  {"VARNOLT_STANDIN_HOLD", held}});
    // A failed exit is only recorded, not fatal, so the record is still read and printed for
    // diagnosis.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> lines = splitLines(readFileBytes(record_));
    std::cout << "Record of the run:\n";
    for (const auto& line : lines) std::cout << "  " << line << "\n";
    return lines;
}

InstalledEngine::InstalledEngine(EngineFiles files) {
    // Removing first clears files an interrupted run left, so with None the engine is absent for
    // the whole test.
    remove();
    copyEngineFiles(files, hostSystemDirectory());
}

InstalledEngine::~InstalledEngine() { remove(); }

void InstalledEngine::remove() {
    std::error_code ignored;
    // The error_code overload keeps a missing file from throwing, which the destructor needs.
    for (const char* name : {"DBCLIENT.DLL", "IDAPI32.dll"}) fs::remove(hostSystemDirectory() / name, ignored);
}

std::string InstalledEngine::systemDirectory() { return "C:\\windows\\system32"; }

std::vector<std::string> launcherEvents(const std::vector<std::string>& lines) {
    std::vector<std::string> events;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(events), isEvent);
    return events;
}

std::optional<std::string> windowTestsUnavailableReason() {
    if (auto reason = wineUnavailableReason()) return reason;
    // A missing status file reads as empty, which gets its own message.
    const std::string status = readFileBytes(fs::path(VARNOLT_LAUNCHER_DISPLAY) / "status");
    if (status == "ok") return std::nullopt;
    if (status.empty()) return std::string("the display was not prepared (test launcher_display_start sets it up)");
    return status;
}

std::string launcherText(int langCode, const std::string& key) {
    const TMemIniFile language((kMedium / "Language" / languageFileName(langCode)).string());
    return ansiToUtf8(language.ReadString("MainInstaller", key, ""));
}

void copyStandIn(const std::string& name, const fs::path& target) {
    fs::copy_file(kStandIns / name, target, fs::copy_options::overwrite_existing);
}

} // namespace varnolt::winetest
