// The program itself over a repository that workstations have filled with symbolic links: at every
// name a preparation and the census it starts write, replace or delete (the special-software list,
// the agent, the version marker, the tables and their journals, the control and lock files, the
// client installer, the server's own inventory and logs, temporary names), links that point nowhere
// or at files outside; and links at the repository's folder names. ServerWizard runs with the
// native census agent of the build, as the user running the tests (root on the build machines, as
// an administrator runs it on a server; any user shows the same, since the outside files are the
// user's own). The run may stop with a message where a link stands in its way; it
// must say so, naming the file, and nothing outside the repository may change.
#include "WizardInstallation.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace varnolt::wizard::test {
namespace {

namespace fs = std::filesystem;

// A name the host layer would give a temporary file, and the fixed name older copies used.
const std::string kTemporary = ".0123456789ABCDEF.tmp";

// The name the native agent gives this computer's files: the host name up to its first dot, at
// most 15 characters, in capitals.
std::string agentBaseName() {
    std::string name = readFile("/proc/sys/kernel/hostname");
    name = name.substr(0, name.find_first_of(".\n")).substr(0, 15);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs `program` with `arguments` in `workFolder`, its output (both streams) gathered.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workFolder) {
    const std::string outputFile = workFolder + "output.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (output < 0 || ::chdir(workFolder.c_str()) != 0) ::_exit(126);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outputFile)};
}

// True while a process runs the program file `program`.
bool programRunning(const std::string& program) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        std::error_code unreadable;
        if (fs::read_symlink(entry.path() / "exe", unreadable) == program) return true;
    }
    return false;
}

// Waits until the detached census `program` has written `inventory` (a regular file, no link) and
// no process runs the program any more, 120 s at most (a bound, not a measure of time); true when
// both came.
bool waitForCensus(const std::string& program, const std::string& inventory) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::is_regular_file(fs::symlink_status(inventory)) || programRunning(program)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

enum class Planted { DanglingLinks, LinksToOutsideFiles, LinksAtFolderNames };

class PlantedLinksRun : public testing::TestWithParam<Planted> {
protected:
    void SetUp() override {
        copyFile(std::string(DIST_DIR) + "/ServerWizard", installation.W() + "ServerWizard");
        if (NATIVE_AGENT_BUILT) copyFile(std::string(DIST_DIR) + "/Dozuvezad/Dozuvezad", installation.nativeAgent());
    }

    // The names a preparation and the census it starts write, replace or delete.
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names = {"Dozuvezad.ini",  "Dozuvezad.exe",   "Version.ini",
                                          "Config.ini",     ".~Version.ini.copying", ".~Dozuvezad.exe.copying",
                                          "Client/Client_Setup.exe", "NetFile/PDOXUSRS.NET",
                                          "NetDB/PARADOX.LCK",       "NetDB/PDOXUSRS.LCK",
                                          "NetDB/vtv.db",            "NetDB/vtv.db.bak",
                                          "NetDB/vtv.conversion.ini", ".log"};
        for (const char* name : {"Dozuvezad.ini", "Dozuvezad.exe", "Version.ini", "Client/Client_Setup.exe"})
            names.push_back(name + kTemporary);
        for (const std::string& table : installation.templateNames()) {
            names.push_back("NetDB/" + table);
            names.push_back("NetDB/" + table + "-journal");
        }
        const std::string agent = agentBaseName();
        for (const char* extension : {".inv", ".log", ".lgi", ".hdw"}) names.push_back(agent + extension);
        for (const char* extension : {".inv", ".log"}) names.push_back(agent + extension + kTemporary);
        return names;
    }

    // What a link planted at `name` points to: a file of the outside folder, made first when the
    // link is to lead to an existing file (a copy of the template where the name is a table's).
    std::string plantTarget(const std::string& name, bool existing) {
        std::string flat = name;
        for (char& c : flat)
            if (c == '/') c = '_';
        const std::string target = outside / ((existing ? "existing-" : "absent-") + flat);
        if (!existing) return target;
        const std::string table = installation.W() + "Tables/" + fs::path(name).filename().string();
        if (name.rfind("NetDB/", 0) == 0 && fs::exists(table)) copyFile(table, target);
        else writeFile(target, "outside file, must stay as it is: " + name + "\n");
        return target;
    }

    void plantFileLinks(bool existingTargets) {
        for (const std::string& name : fileNames()) {
            const std::string link = repository / name;
            fs::create_directories(fs::path(link).parent_path());
            fs::create_symlink(plantTarget(name, existingTargets), link);
        }
    }

    // NetFile leads to an outside folder holding a control file, NetDB to one holding a lock file
    // and a table, Client nowhere.
    void plantFolderLinks() {
        writeFile(outside / "netfile/PDOXUSRS.NET", "outside control file");
        writeFile(outside / "netdb/PARADOX.LCK", "outside lock file");
        copyFile(installation.W() + "Tables/Groupes.db", outside / "netdb/Groupes.db");
        fs::create_directory_symlink(outside / "netfile", repository / "NetFile");
        fs::create_directory_symlink(outside / "netdb", repository / "NetDB");
        fs::create_directory_symlink(outside / "client", repository / "Client");
    }

    ProgramRun prepare() {
        return runProgram(installation.W() + "ServerWizard",
                          {"--lang", "en", "--prepare", repository.path(), "--yes"}, work.path());
    }

    Installation installation;
    TempFolder outside;
    TempFolder repository;
    TempFolder work;
};

TEST_P(PlantedLinksRun, NothingOutsideTheRepositoryChangesAndTheRunSaysWhy) {
    if (!NATIVE_AGENT_BUILT) GTEST_SKIP() << "the run starts the native census agent, which this build does not make";
    const Planted planted = GetParam();
    if (planted == Planted::LinksAtFolderNames) plantFolderLinks();
    else plantFileLinks(planted == Planted::LinksToOutsideFiles);
    const std::map<std::string, std::string> before = folderSnapshot(outside.path());

    const ProgramRun run = prepare();
    // The census starts right after the agent's copy, before the tables.
    if (planted != Planted::LinksAtFolderNames) {
        EXPECT_TRUE(waitForCensus(installation.nativeAgent(), repository / (agentBaseName() + ".inv"))) << run.output;
    }

    EXPECT_EQ(folderSnapshot(outside.path()), before) << run.output;
    switch (planted) {
    case Planted::DanglingLinks:
        // Every link is replaced by what the run writes there, or left where the run only deletes.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(repository / "Version.ini")));
        for (const std::string& table : installation.templateNames())
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(repository / ("NetDB/" + table)))) << table;
        break;
    case Planted::LinksToOutsideFiles:
        // A link at a table's name is no table file: the run stops there and names it.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(repository.path() + "NetDB/NetKeys.DB: the name is a symbolic link"),
                  std::string::npos) << run.output;
        break;
    case Planted::LinksAtFolderNames:
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(repository.path() + "NetFile"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("is a link (a symbolic link or a junction)"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(fs::symlink_status(repository / "Dozuvezad.exe"))) << "stopped before its first step";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Repository, PlantedLinksRun,
                         testing::Values(Planted::DanglingLinks, Planted::LinksToOutsideFiles,
                                         Planted::LinksAtFolderNames),
                         [](const testing::TestParamInfo<Planted>& info) {
                             switch (info.param) {
                             case Planted::DanglingLinks: return "DanglingLinks";
                             case Planted::LinksToOutsideFiles: return "LinksToOutsideFiles";
                             case Planted::LinksAtFolderNames: return "LinksAtFolderNames";
                             }
                             return "";
                         });

} // namespace
} // namespace varnolt::wizard::test
