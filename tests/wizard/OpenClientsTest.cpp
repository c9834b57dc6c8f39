/*
 * Checks how CheckClientsOpen and ReadOpenClients read a repository set up in a temporary folder.
 * A client counts as open only while a regular control file under NetFile is held with a shared
 * flock, and a symbolic link at such a name is skipped. When a client is open, the UI gets one
 * information message built from keyed texts and the workstation and user pairs of Users.ini. When
 * nothing is held, no message is recorded.
 */
#include "WizardTestSupport.h"

#include "wizard/OpenClients.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace varnolt::wizard::test {
namespace {

// A graphical client at work: it keeps the control file open with a shared lock.
class ClientHolding {
public:
    // Opens read-only and takes a non-blocking shared lock; if either step fails it throws, so a
    // test never goes on with the lock unheld.
    explicit ClientHolding(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_SH | LOCK_NB) != 0) throw std::runtime_error("cannot hold " + path);
    }
    // Closing the descriptor drops the flock, so the client counts as gone once the object leaves
    // scope.
    ~ClientHolding() { ::close(fd_); }

private:
    int fd_;
};

// CRLF line ends and spaces around values, as Users.ini holds them; Client2 has no Utilisateur
// key, which gives the empty user expected further down.
const char* const kUsersIni =
    "[Client1]\r\nNomPoste= PC01 \r\nUtilisateur= jdoe \r\n"
    "[Client2]\r\nNomPoste=PC02\r\n";

TEST(OpenClients, NoControlFileMeansNobody) {
    TempFolder repository;
    RecordingUi ui;
    // With no NetFile folder at all, nobody is open.
    EXPECT_FALSE(CheckClientsOpen(repository.path(), KeyTexts(), ui));
    // A NetFile folder holding only a file that is no control file still means nobody.
    writeFile(repository / "NetFile/readme.txt", "");
    EXPECT_FALSE(CheckClientsOpen(repository.path(), KeyTexts(), ui));
    EXPECT_TRUE(ui.informations.empty());
}

TEST(OpenClients, ControlFileNobodyHoldsMeansNobody) {
    TempFolder repository;
    // The control file exists but no process locks it, so it does not count.
    writeFile(repository / "NetFile/PDOXUSRS.NET", "x");
    writeFile(repository / "Users.ini", kUsersIni);
    RecordingUi ui;
    EXPECT_FALSE(CheckClientsOpen(repository.path(), KeyTexts(), ui));
    EXPECT_TRUE(ui.informations.empty());
}

// A link planted at a control file's name (here to a file some process holds) is no control file:
// it neither counts as a client nor hides the real control file after it.
TEST(OpenClients, ALinkPlantedAtAControlFileNameIsNoControlFile) {
    TempFolder repository;
    TempFolder outside;
    writeFile(outside / "held.net", "x");
    const ClientHolding holder(outside / "held.net");
    writeFile(repository / "Users.ini", kUsersIni);
    std::filesystem::create_directories(repository / "NetFile");
    std::filesystem::create_symlink(outside / "held.net", repository / "NetFile/AAAA.NET");
    RecordingUi ui;
    EXPECT_FALSE(CheckClientsOpen(repository.path(), KeyTexts(), ui));
    EXPECT_TRUE(ui.informations.empty());
    // The real control file comes after the link in order; once it is locked, the check must still
    // find it.
    writeFile(repository / "NetFile/PDOXUSRS.NET", "x");
    const ClientHolding client(repository / "NetFile/PDOXUSRS.NET");
    EXPECT_TRUE(CheckClientsOpen(repository.path(), KeyTexts(), ui));
}

TEST(OpenClients, HeldControlFileNamesTheClientsOfUsersIni) {
    TempFolder repository;
    // Lower-case folder, file and Users.ini names must still be found, so the lookup ignores
    // letter case.
    writeFile(repository / "netfile/pdoxusrs.net", "x");
    writeFile(repository / "users.INI", kUsersIni);
    ClientHolding client(repository / "netfile/pdoxusrs.net");
    RecordingUi ui;
    EXPECT_TRUE(CheckClientsOpen(repository.path(), KeyTexts(), ui));
    ASSERT_EQ(ui.informations.size(), 1u);
    // KeyTexts shows each text as its bracketed key. Lines are separated by a bare CR, and padding
    // spaces are trimmed. Client2 ends at Msg2 because its user is empty.
    EXPECT_EQ(ui.informations[0],
              "[TestClientOpen/Msg1]\r"
              "\r-PC01[TestClientOpen/Msg2]jdoe"
              "\r-PC02[TestClientOpen/Msg2]"
              "\r\r[TestClientOpen/Msg3]");
}

TEST(OpenClients, HeldControlFileWithoutUsersIniShowsOnlyTheFixedTexts) {
    TempFolder repository;
    writeFile(repository / "NetFile/PDOXUSRS.NET", "x");
    ClientHolding client(repository / "NetFile/PDOXUSRS.NET");
    RecordingUi ui;
    EXPECT_TRUE(CheckClientsOpen(repository.path(), KeyTexts(), ui));
    // With no Users.ini the client list is empty, which leaves three CRs between the two fixed
    // texts.
    EXPECT_EQ(ui.informations, std::vector<std::string>{"[TestClientOpen/Msg1]\r\r\r[TestClientOpen/Msg3]"});
}

TEST(OpenClients, ReadOpenClientsKeepsFileOrderAndEmptyValues) {
    TempFolder repository;
    writeFile(repository / "Users.ini", kUsersIni);
    std::vector<std::string> workstations;
    std::vector<std::string> users;
    // Fills two parallel vectors in section order; a missing user becomes an empty string, so both
    // vectors stay the same length.
    ReadOpenClients(repository.path(), workstations, users);
    EXPECT_EQ(workstations, (std::vector<std::string>{"PC01", "PC02"}));
    EXPECT_EQ(users, (std::vector<std::string>{"jdoe", ""}));
}

} // namespace
} // namespace varnolt::wizard::test
