// The products known by fixed tests, the operating-system line and the common files folder.
#include <gmock/gmock.h>

#include "SoftwareFixture.h"

namespace varnolt::agent {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using varnolt::testing::kOsLine;

// Plain alias of the fixture, so the product tests and the parameterised Notes suite share its
// setup.
class SpecialSoftware : public varnolt::testing::SoftwareFixture {};

TEST_F(SpecialSoftware, FixedFilesAndFolders) {
    // The only trace needed for the SICHELD line is this file; its name does not appear in the
    // expected text.
    addFile("C:\\Logibec\\blgi01\\bin\\pcb1000.exe");
    addFile("C:\\fortune\\Acomba.exe");
    addFolder("C:\\Program Files\\NetTerm");
    // ElementsAre checks the exact order. With these names it is alphabetical, and the
    // operating-system line falls between the products.
    EXPECT_THAT(list(), ElementsAre("Acomba (Fortune 1000)", kOsLine, "NetTerm", "SICHELD"));
}

// A folder standing at a file's path and a file standing at a folder's path both give nothing, so
// only the OS line remains.
TEST_F(SpecialSoftware, FilesWhereFoldersAreExpectedAndTheReverseDoNotCount) {
    addFolder("C:\\Logibec\\blgi01\\bin\\pcb1000.exe");
    addFile("C:\\Program Files\\NetTerm");
    EXPECT_THAT(list(), ElementsAre(kOsLine));
}

struct NotesCase {
    const char* What;
    bool Key;
    std::vector<std::string> Files;
    // Line is added before the OS line in the expected list when present.
    const char* Line; // nullptr: none
};
void PrintTo(const NotesCase& c, std::ostream* out) { *out << c.What; }

class LotusNotes : public SpecialSoftware, public ::testing::WithParamInterface<NotesCase> {};

TEST_P(LotusNotes, AtMostOneLine) {
    if (GetParam().Key) platform.AddRegistryKey("Software\\Lotus\\Notes\\5.0");
    for (const std::string& file : GetParam().Files) addFile(file);
    std::vector<std::string> expected;
    if (GetParam().Line) expected.push_back(GetParam().Line);
    expected.push_back(kOsLine);
    // Through the cases: a registry key or a desktop5.dsk on E: gives R5, and E: wins over the
    // desktop.dsk on C:. A desktop.dsk on D: gives 4.x. A desktop5.dsk on F: gives nothing. A
    // workstation never gets two Notes lines.
    EXPECT_THAT(list(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Notes, LotusNotes,
    ::testing::Values(NotesCase{"Nothing", false, {}, nullptr},
                      NotesCase{"Key", true, {"C:\\Notes\\Data\\desktop.dsk"}, "Lotus Notes R5"},
                      NotesCase{"Desktop5OnE", false, {"E:\\Notes\\Data\\desktop5.dsk", "C:\\Notes\\Data\\desktop.dsk"},
                                "Lotus Notes R5"},
                      NotesCase{"DesktopOnD", false, {"D:\\Notes\\Data\\desktop.dsk"}, "Lotus Notes 4.x"},
                      NotesCase{"OtherDrive", false, {"F:\\Notes\\Data\\desktop5.dsk"}, nullptr}),
    [](const ::testing::TestParamInfo<NotesCase>& info) { return std::string(info.param.What); });

TEST_F(SpecialSoftware, OperatingSystemLine) {
    auto& os = platform.PackData.OperatingSystem;
    os.OSName = "Microsoft Windows 2000";
    os.OSEdition = "";
    os.CSD = "Service Pack 4";
    pack.OperatingSystem.Refresh();
    // With an empty edition the line is name and service pack joined by single spaces, with no
    // doubled space.
    EXPECT_THAT(list(), ElementsAre("Microsoft Windows 2000 Service Pack 4"));

    // The 95/98/Me family leaves the edition out.
    run.NtFamily = false;
    os.OSName = "Microsoft Windows 98";
    os.OSEdition = "Second Edition";
    os.CSD = "A";
    pack.OperatingSystem.Refresh();
    EXPECT_THAT(list(), ElementsAre("Microsoft Windows 98 A"));

    os.CSD = "";
    pack.OperatingSystem.Refresh();
    // An empty CSD leaves no trailing space after the name.
    EXPECT_THAT(list(), ElementsAre("Microsoft Windows 98"));
}

TEST_F(SpecialSoftware, AnOperatingSystemThatCannotBeReadEndsTheStep) {
    // The injected read failure surfaces through list(), which rethrows the listing's first
    // failure.
    platform.Failures["OperatingSystem.CSD"] = {"EOSError", "Access is denied"};
    EXPECT_THROW(list(), EOSError);
}

TEST_F(SpecialSoftware, CommonFilesFolderEndsWithABackslashOrIsEmptyOnFailure) {
    // The second argument is true for the NT family. A missing final backslash is added, and an
    // existing one is kept rather than doubled.
    EXPECT_EQ(CommonFilesFolder(platform, true), "C:\\Program Files\\Common Files\\");
    platform.CommonFilesFolderValue = "C:\\Common\\";
    EXPECT_EQ(CommonFilesFolder(platform, true), "C:\\Common\\");
    platform.CommonFilesFolderValue = "";
    // An empty folder still gets the backslash, giving a lone "\\" rather than an empty string.
    EXPECT_EQ(CommonFilesFolder(platform, true), "\\");
    platform.Failures["CommonFilesFolder"] = {"EOSError", "The system cannot find the path specified"};
    // Only a failing read gives the empty string.
    EXPECT_EQ(CommonFilesFolder(platform, true), "");
}

// On the 9x family the platform's value is preferred while it is non-empty. An empty or failing
// value falls back to the registry's CommonFilesDir, which also gets a trailing backslash. If the
// registry fails too, the result is empty.
TEST_F(SpecialSoftware, CommonFilesFolderOfThe9xFamilyFallsBackOnTheRegistry) {
    platform.SetRegistryValue("Software\\Microsoft\\Windows\\CurrentVersion", "CommonFilesDir",
                              platform::regSz("C:\\PROGRA~1\\FICHIE~1"));
    EXPECT_EQ(CommonFilesFolder(platform, false), "C:\\Program Files\\Common Files\\");
    platform.CommonFilesFolderValue = "";
    EXPECT_EQ(CommonFilesFolder(platform, false), "C:\\PROGRA~1\\FICHIE~1\\");
    platform.Failures["CommonFilesFolder"] = {"EOSError", "The system cannot find the path specified"};
    EXPECT_EQ(CommonFilesFolder(platform, false), "C:\\PROGRA~1\\FICHIE~1\\");
    platform.Failures["Registry"] = {"EOSError", "Access is denied"};
    EXPECT_EQ(CommonFilesFolder(platform, false), "");
}

} // namespace
} // namespace varnolt::agent
