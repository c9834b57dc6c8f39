// Workstation files: Windows paths resolved into drives/<LETTER>/ ignoring letter case, never
// outside the drive's folder.
#include "platform/profile/ProfilePlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include "support/TempFolder.h"
#include "shared/DateTime.h"
#include "shared/Errors.h"

namespace varnolt::platform::profile {
namespace {

namespace fs = std::filesystem;

void put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}

// The smallest PE32 image that carries a version resource: headers, one ".rsrc" section holding the
// resource directory (version type, first name, first language) and VS_VERSIONINFO with its fixed
// file information.
std::string peImageWithVersion(FileVersion version) {
    constexpr std::size_t kPe = 0x40, kOptional = kPe + 24, kSections = kOptional + 224, kRaw = 0x200;
    constexpr std::uint32_t kRva = 0x1000, kVersionInfo = 0x58, kVersionSize = 92;
    std::string image(kRaw + kVersionInfo + kVersionSize, '\0');
    image[0] = 'M', image[1] = 'Z';
    put32(image, 0x3C, kPe);
    image.replace(kPe, 4, std::string("PE\0\0", 4));
    put16(image, kPe + 4, 0x14C);                      // machine: i386
    put16(image, kPe + 6, 1);                          // one section
    put16(image, kPe + 20, 224);                       // size of the optional header
    put16(image, kOptional, 0x10B);                    // PE32
    put32(image, kOptional + 92, 16);                  // data directories
    put32(image, kOptional + 96 + 2 * 8, kRva);        // resource directory
    put32(image, kOptional + 96 + 2 * 8 + 4, kVersionInfo + kVersionSize);
    image.replace(kSections, 5, ".rsrc");
    put32(image, kSections + 8, kVersionInfo + kVersionSize); // virtual size
    put32(image, kSections + 12, kRva);
    put32(image, kSections + 16, kVersionInfo + kVersionSize); // raw size
    put32(image, kSections + 20, kRaw);
    // Directories: type 16 -> name 1 -> language 0x409 -> data entry.
    put16(image, kRaw + 14, 1), put32(image, kRaw + 16, 16), put32(image, kRaw + 20, 0x80000018);
    put16(image, kRaw + 0x18 + 14, 1), put32(image, kRaw + 0x28, 1), put32(image, kRaw + 0x2C, 0x80000030);
    put16(image, kRaw + 0x30 + 14, 1), put32(image, kRaw + 0x40, 0x409), put32(image, kRaw + 0x44, 0x48);
    put32(image, kRaw + 0x48, kRva + kVersionInfo), put32(image, kRaw + 0x4C, kVersionSize);
    const std::size_t info = kRaw + kVersionInfo;
    put16(image, info, kVersionSize);
    put16(image, info + 2, 52);
    const std::string key = "VS_VERSION_INFO";
    for (std::size_t i = 0; i < key.size(); ++i) put16(image, info + 6 + 2 * i, static_cast<unsigned char>(key[i]));
    put32(image, info + 40, 0xFEEF04BD);
    put32(image, info + 48, version.MostSignificant());
    put32(image, info + 52, (std::uint32_t(version.Release) << 16) | version.Build);
    return image;
}

class MachineFilesTest : public ::testing::Test {
protected:
    MachineFilesTest() {
        folder.write("drives/C/Program Files/Symantec/navsess.txt", "Subscriptions=1\r\n");
        folder.write("drives/C/Donn\xC3\xA9" "es/Rapport.TXT", "rapport");
        folder.write("drives/d/setup.exe", "MZ not really");
        folder.write("outside.txt", "secret");
        fs::create_directories(folder / "drives/C/Empty Folder");
        platform.DrivesFolder = folder / "drives";
    }

    test::TempFolder folder;
    ProfilePlatform platform;
    MachineFiles& files = platform.files();
};

TEST_F(MachineFilesTest, PathsResolveComponentByComponentIgnoringCase) {
    const std::vector<std::string> found = {
        "C:\\Program Files\\Symantec\\navsess.txt",
        "c:\\PROGRAM FILES\\symantec\\NAVSESS.TXT",
        "C:/Program Files/Symantec/navsess.txt",
        "C:\\Program Files\\.\\Symantec\\\\navsess.txt",
        "C:\\Windows\\..\\Program Files\\Symantec\\navsess.txt",
        "C:\\Program Files.\\Symantec \\navsess.txt", // Windows drops trailing dots and blanks
        "C:\\DONN\xC9" "ES\\rapport.txt",              // Windows-1252 letters fold (É, é)
        "D:\\SETUP.EXE",                               // the drive's folder itself in lower case
    };
    for (const auto& path : found) EXPECT_TRUE(files.FileExists(path)) << path;

    const std::vector<std::string> notFound = {
        "C:\\Program Files\\Symantec",        // a folder is not a file
        "C:\\Program Files\\Symantec\\none.txt",
        "E:\\anything.txt",                   // no folder for that drive
        "\\\\SRV01\\data\\navsess.txt",       // UNC paths are not on the workstation's drives
        "Program Files\\Symantec\\navsess.txt",
        "C:\\Program Files\\Syman*\\navsess.txt",
        "",
    };
    for (const auto& path : notFound) EXPECT_FALSE(files.FileExists(path)) << path;

    EXPECT_TRUE(files.DirectoryExists("C:\\program files\\SYMANTEC\\"));
    EXPECT_TRUE(files.DirectoryExists("C:\\Empty Folder"));
    EXPECT_TRUE(files.DirectoryExists("C:\\"));
    EXPECT_FALSE(files.DirectoryExists("C:\\Program Files\\Symantec\\navsess.txt"));
    EXPECT_FALSE(files.DirectoryExists("Z:\\"));
}

TEST_F(MachineFilesTest, PathsNeverLeaveTheDriveFolder) {
    // ".." stops at the drive's root, as on Windows: C:\..\..\outside.txt is C:\outside.txt.
    EXPECT_FALSE(files.FileExists("C:\\..\\..\\outside.txt"));
    EXPECT_FALSE(files.ReadWholeFile("C:\\..\\..\\outside.txt").has_value());
    EXPECT_TRUE(files.FileExists("C:\\..\\..\\Program Files\\Symantec\\navsess.txt"));
    // A link inside the drive that leads out of it is not followed.
    fs::create_symlink(folder / "outside.txt", folder / "drives/C/link.txt");
    fs::create_directory_symlink(folder.path(), folder / "drives/C/up");
    EXPECT_FALSE(files.FileExists("C:\\link.txt"));
    EXPECT_FALSE(files.FileExists("C:\\up\\outside.txt"));
    EXPECT_FALSE(files.ReadWholeFile("C:\\up\\outside.txt").has_value());
    // Nor a drive letter that names the drives folder's parent.
    EXPECT_FALSE(files.FileExists("C:\\..\\outside.txt"));
}

TEST_F(MachineFilesTest, NoDrivesFolderHoldsNoFiles) {
    platform.DrivesFolder.clear();
    EXPECT_FALSE(files.FileExists("C:\\Program Files\\Symantec\\navsess.txt"));
    EXPECT_FALSE(files.DirectoryExists("C:\\"));
}

TEST_F(MachineFilesTest, ReadWholeFileReturnsBytesOrRaises) {
    EXPECT_EQ(files.ReadWholeFile("C:\\program files\\symantec\\navsess.txt"), "Subscriptions=1\r\n");
    EXPECT_EQ(files.ReadWholeFile("C:\\missing.txt"), std::nullopt);
    EXPECT_EQ(files.ReadWholeFile("C:\\Program Files"), std::nullopt);

    platform.Failures["ReadWholeFile"] = {"EFOpenError", "Cannot open file"};
    EXPECT_THROW(files.ReadWholeFile("C:\\Program Files\\Symantec\\navsess.txt"), EFOpenError);
    EXPECT_EQ(files.ReadWholeFile("C:\\missing.txt"), std::nullopt); // a missing file is no failure
}

TEST_F(MachineFilesTest, ReadWholeFileRaisesWhenTheFileCannotBeRead) {
    const std::string file = folder / "drives/C/locked.txt";
    folder.write("drives/C/locked.txt", "x");
    fs::permissions(file, fs::perms::none);
    if (std::ifstream(file).is_open()) GTEST_SKIP() << "running with rights that read any file";
    EXPECT_THROW(files.ReadWholeFile("C:\\LOCKED.TXT"), EFOpenError);
}

TEST_F(MachineFilesTest, FileAgeIsTheModificationTimeInLocalTime) {
    EXPECT_EQ(files.FileAge("C:\\missing.txt"), std::nullopt);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    TDateTime date = 0, time = 0;
    ASSERT_TRUE(TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date));
    ASSERT_TRUE(TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec, 0, time));
    folder.write("drives/C/fresh.txt", "now");
    const auto age = files.FileAge("C:\\Fresh.txt");
    ASSERT_TRUE(age.has_value());
    EXPECT_LT(std::abs(*age - combineDateTime(date, time)) * 86400.0, 5.0);

    // A recorded time wins over the host file's; it does not make a missing file exist.
    platform.FileTimes["c:\\.\\FRESH.TXT"] = 38251.5;
    platform.FileTimes["C:\\gone.txt"] = 38000;
    EXPECT_EQ(files.FileAge("C:\\fresh.txt"), 38251.5);
    EXPECT_EQ(files.FileAge("C:\\gone.txt"), std::nullopt);
}

TEST_F(MachineFilesTest, FileVersionOfNeedsAVersionResource) {
    folder.write("drives/C/Program Files/Microsoft Office/OFFICE11/WINWORD.EXE", peImageWithVersion({11, 0, 5604, 0}));
    EXPECT_EQ(files.FileVersionOf("C:\\program files\\microsoft office\\office11\\winword.exe"),
              (FileVersion{11, 0, 5604, 0}));
    EXPECT_EQ(files.FileVersionOf("D:\\setup.exe"), std::nullopt); // "MZ" but no PE image
    EXPECT_EQ(files.FileVersionOf("D:\\missing.exe"), std::nullopt);
}

} // namespace
} // namespace varnolt::platform::profile
