// Office applications, their Office version and the Office product key.
#include <gmock/gmock.h>

#include "SoftwareFixture.h"
#include "agent/run/CensusContext.h"
#include "shared/uMyIniFiles.h"
#include "support/TestExecutables.h"

namespace varnolt::agent {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using varnolt::testing::kAppPathsKey;
using varnolt::testing::kOsLine;
using varnolt::testing::testExecutablePath;

// The final backslash matters: installApplication joins this folder and the executable name
// without adding a second one.
const std::string kOffice11 = "C:\\Program Files\\Microsoft Office\\OFFICE11\\";
const std::string kRegistration2003 = "SOFTWARE\\Microsoft\\Office\\11.0\\Registration\\";
const std::string kRegistrationXp = "SOFTWARE\\Microsoft\\Office\\10.0\\Registration\\";
// The product key line that the tests expect for the key number built by digitalProductId256.
const std::string kProductKey256 = "BBBBB-BBBBB-BBBBB-BBBBB-BBBQY";

// A DigitalProductID value whose key number is 256 (key bytes 00 01).
std::string digitalProductId256() {
    // The value is 164 bytes long. It holds filler up to offset 52, then the two key bytes at
    // offsets 52 and 53, then zeros to the end.
    std::string value(52, '\x20');
    value += std::string("\x00\x01", 2);
    value.resize(164, '\0');
    return value;
}

class OfficeSoftware : public varnolt::testing::SoftwareFixture {
protected:
    // The Office uninstall entry is needed before any application is looked for; the registration
    // test below deletes it to show this.
    void SetUp() override {
        SoftwareFixture::SetUp();
        addUninstall("{90110409-6000-11D3-8CFE-0150048383C9}", "Microsoft Office Professional Edition 2003");
    }
    // Registers the application under App Paths with `folder` and copies the built executable there.
    void installApplication(const std::string& executable, const std::string& builtFile,
                            const std::string& folder = kOffice11) {
        // The App Paths key gets both the folder, in Path, and the full file name, in the default
        // value, as the listing may read either.
        platform.SetRegistryValue(kAppPathsKey + executable, "Path", platform::regSz(folder));
        platform.SetRegistryValue(kAppPathsKey + executable, "", platform::regSz(folder + executable));
        // Adds a backslash only when the folder lacks one, so the copied file lands exactly where
        // the registry points.
        const std::string file = (folder.back() == '\\' ? folder : folder + "\\") + executable;
        fs::create_directories(hostPath(file).parent_path());
        // Overwriting lets several tests, or several applications, reuse the same folder without
        // failing on an existing file.
        fs::copy_file(testExecutablePath(builtFile), hostPath(file), fs::copy_options::overwrite_existing);
    }
    // Writes DigitalProductID under the Office product's key inside the given registration key;
    // the value is taken by value and moved in.
    void registerProduct(const std::string& registrationKey, platform::RegValue digitalProductId) {
        platform.SetRegistryValue(registrationKey + "{90110409-6000-11D3-8CFE-0150048383C9}", "DigitalProductID",
                                  std::move(digitalProductId));
    }
};

TEST_F(OfficeSoftware, Word2003AndExcel2003WithTheirProductKey) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    installApplication("winword.exe", "word2003.exe");
    installApplication("excel.exe", "excel2003.exe");
    registerProduct(kRegistration2003, platform::regBinary(digitalProductId256()));
    // The product key line sorts between the application lines and the edition line.
    EXPECT_THAT(list(), ElementsAre("Microsoft Office - Excel 2003", "Microsoft Office - Word 2003",
                                    "Microsoft Office Product Key : " + kProductKey256,
                                    "Microsoft Office Professional Edition 2003", kOsLine));
}

// All three copies are the same Word executable, yet they are listed as Access, PowerPoint and
// Word. So the application name comes from the executable registered, and the year comes from the
// file's version.
TEST_F(OfficeSoftware, AnAppPathWithOrWithoutFinalBackslashFindsTheApplication) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    installApplication("winword.exe", "word2003.exe");
    installApplication("powerpnt.exe", "word2003.exe", "C:\\Program Files\\Microsoft Office\\OFFICE11");
    installApplication("msaccess.exe", "word2003.exe");
    // The value is trimmed before its backslash is added.
    platform.SetRegistryValue(kAppPathsKey + "msaccess.exe", "Path",
                              platform::regSz(" C:\\Program Files\\Microsoft Office\\OFFICE11 "));
    EXPECT_THAT(list(), ElementsAre("Microsoft Office - Access 2003", "Microsoft Office - PowerPoint 2003",
                                    "Microsoft Office - Word 2003", "Microsoft Office Professional Edition 2003",
                                    kOsLine));
}

// The product key follows the version of the application seen last. An unknown version there
// leaves the year empty and drops the key line, even though Excel 2003 came before it.
TEST_F(OfficeSoftware, AnUnknownVersionOfTheLastApplicationSuppressesTheProductKey) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    installApplication("excel.exe", "excel2003.exe");
    installApplication("winword.exe", "word2007.exe"); // Word comes after Excel in the walk
    registerProduct(kRegistration2003, platform::regBinary(digitalProductId256()));
    EXPECT_THAT(list(), ElementsAre("Microsoft Office - Excel 2003", "Microsoft Office - Word ",
                                    "Microsoft Office Professional Edition 2003", kOsLine));
}

struct OfficeVersionCase {
    const char* BuiltFile;
    const char* ExcelLine;
    bool ProductKeyLine; // the 2003 and XP registrations both hold the product
};
void PrintTo(const OfficeVersionCase& c, std::ostream* out) { *out << c.BuiltFile; }

class OfficeVersions : public OfficeSoftware, public ::testing::WithParamInterface<OfficeVersionCase> {};

// Both registrations hold the product, so whether the key line appears depends only on the version
// the file names: XP and 2003 give it, while older or unknown versions do not.
TEST_P(OfficeVersions, TheMajorFileVersionNamesTheOfficeVersionAndItsRegistration) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    installApplication("excel.exe", GetParam().BuiltFile);
    registerProduct(kRegistration2003, platform::regBinary(digitalProductId256()));
    registerProduct(kRegistrationXp, platform::regBinary(digitalProductId256()));
    std::vector<std::string> expected{GetParam().ExcelLine};
    if (GetParam().ProductKeyLine) expected.push_back("Microsoft Office Product Key : " + kProductKey256);
    expected.push_back("Microsoft Office Professional Edition 2003");
    expected.push_back(kOsLine);
    EXPECT_THAT(list(), ElementsAreArray(expected));
}

// Each case is named after its built file without the extension, since gtest names cannot contain
// dots.
INSTANTIATE_TEST_SUITE_P(Versions, OfficeVersions,
                         ::testing::Values(OfficeVersionCase{"office95.exe", "Microsoft Office - Excel 95", false},
                                           OfficeVersionCase{"office97.exe", "Microsoft Office - Excel 97", false},
                                           OfficeVersionCase{"office2000.exe", "Microsoft Office - Excel 2000", false},
                                           OfficeVersionCase{"excelxp.exe", "Microsoft Office - Excel XP", true},
                                           OfficeVersionCase{"excel2003.exe", "Microsoft Office - Excel 2003", true},
                                           OfficeVersionCase{"word2007.exe", "Microsoft Office - Excel ", false},
                                           OfficeVersionCase{"noversion.exe", "Microsoft Office - Excel ", false}),
                         [](const ::testing::TestParamInfo<OfficeVersionCase>& info) {
                             std::string name = info.param.BuiltFile;
                             // If there is no dot, find returns npos and the whole file name is
                             // kept.
                             return name.substr(0, name.find('.'));
                         });

// With the Office entry gone, other entries that mention Word or Office do not start the search,
// so winword.exe is not listed.
TEST_F(OfficeSoftware, ApplicationsAreLookedForOnlyWhenOfficeIsRegistered) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    platform.registryTree().DeleteKey(varnolt::testing::kUninstallKey + "{90110409-6000-11D3-8CFE-0150048383C9}");
    addUninstall("viewer", "Microsoft Word Viewer");
    addUninstall("tools", "Office Tools");
    installApplication("winword.exe", "word2003.exe");
    EXPECT_THAT(list(), ElementsAre("Microsoft Windows XP Professional Service Pack 2", "Microsoft Word Viewer",
                                    "Office Tools"));
}

TEST_F(OfficeSoftware, AProductKeyThatIsNotBinaryOrEmptyAddsNoLine) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    installApplication("winword.exe", "word2003.exe");
    // The first value holds the same bytes, but as a string instead of binary; the second is
    // binary but empty. Neither adds a key line.
    for (const platform::RegValue& value : {platform::regSz(digitalProductId256()), platform::regBinary("")}) {
        registerProduct(kRegistration2003, value);
        EXPECT_THAT(list(), ElementsAre("Microsoft Office - Word 2003", "Microsoft Office Professional Edition 2003",
                                        kOsLine));
    }
}

// A registration key with no subkeys makes the listing throw, instead of being skipped.
TEST_F(OfficeSoftware, ARegistrationWithoutSubkeysFailsTheStepButKeepsTheList) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    installApplication("winword.exe", "word2003.exe");
    platform.AddRegistryKey(kRegistration2003);
    EXPECT_THROW(list(), Exception);

    // As the census runs it: the step's guard records the failure; the list keeps the Office
    // application and what the other sources found, without a product key line.
    CensusRecord record;
    CensusContext context(platform, pack, record, run);
    // Guarded catches the exception and records it under the ErrLogi name, so the list built
    // before the failure stays in the record.
    context.Guarded("ErrLogi", [&] { CollectSoftware(context); });
    EXPECT_THAT(record.Software,
                ElementsAre("Microsoft Office - Word 2003", "Microsoft Office Professional Edition 2003", kOsLine));
    const TMemIniFile log(run.RunLogPath());
    // The logged exception class and "index out of bounds (0)" show that the failure comes from
    // taking the first item of an empty list.
    EXPECT_EQ(log.ReadString("PC01", "ErrLogi", ""),
              "2700 Erreur lors de la recherche des logiciels List index out of bounds (0) "
              "Exception Class = EStringListError");
}

} // namespace
} // namespace varnolt::agent
