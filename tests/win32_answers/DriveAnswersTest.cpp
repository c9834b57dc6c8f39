// Drive answers: the root list, which questions each type is asked, and the drive lines of the
// answers real machines give (an empty removable drive, a drive that does not answer, a network
// drive the provider does not know).
#include <gtest/gtest.h>

#include "platform/win32/answers/DriveAnswers.h"

namespace varnolt::platform::win32 {
namespace {

using namespace std::string_literals;

// A double NUL ends the list, and NULs after it are ignored. A list cut off with no NUL still
// gives its last root, and an empty list or a lone NUL gives none. The message streams list.size()
// because the list itself holds NULs.
TEST(DriveRoots, ReadsTheNulSeparatedList) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"A:\\\0C:\\\0Z:\\\0\0"s, {"A:\\", "C:\\", "Z:\\"}},
        {"C:\\\0\0\0"s, {"C:\\"}}, // the call's room for one more NUL
        {"C:\\\0D:\\"s, {"C:\\", "D:\\"}}, // cut off before its NULs
        {"\0"s, {}},
        {"", {}},
    };
    for (const auto& [list, roots] : cases) EXPECT_EQ(driveRootsOf(list), roots) << list.size();
}

// Code 42 matches no constant and must fall back to Unknown. Only Fixed and RamDisk are asked for
// volume facts, and only Remote is asked for a universal name.
TEST(DriveType, EveryCodeAndTheQuestionsItIsAsked) {
    struct Case {
        std::uint32_t code;
        DriveType type;
        bool volume, universalName;
    };
    const Case cases[] = {
        {kDriveUnknown, DriveType::Unknown, false, false},  {kDriveNoRootDir, DriveType::NoRootDir, false, false},
        {kDriveRemovable, DriveType::Removable, false, false}, {kDriveFixed, DriveType::Fixed, true, false},
        {kDriveRemote, DriveType::Remote, false, true},     {kDriveCdRom, DriveType::CDROM, false, false},
        {kDriveRamDisk, DriveType::RamDisk, true, false},   {42, DriveType::Unknown, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(driveTypeOf(c.code), c.type) << c.code;
        EXPECT_EQ(asksVolumeFacts(c.type), c.volume) << c.code;
        EXPECT_EQ(asksUniversalName(c.type), c.universalName) << c.code;
    }
}

// Sets only the root and the type code and leaves every other field at its default, which the
// cases below use as a question that got no answer.
DriveAnswer answer(std::string root, std::uint32_t type) {
    DriveAnswer a;
    a.root = std::move(root);
    a.typeCode = type;
    return a;
}

// Pads the name with NULs to 261 bytes in all, so the name must not be longer than 261 bytes.
std::string fileSystemBuffer(const std::string& name) { return name + std::string(261 - name.size(), '\0'); }

// The letter is the first character of the root, upper-cased ("c:\\" gives 'C'). The file system
// is cut at its first NUL, and a 261-byte name without a NUL is kept whole. The universal name
// loses its surrounding spaces. A remote drive with no universal name gets its letter and colon
// ("Y:") instead, and a drive that gave no answers gets zeros and empty texts.
TEST(DriveAnswer, DriveLinesOfRealMachines) {
    struct Case {
        const char* what;
        DriveAnswer answer;
        DriveInfo expected;
    };
    DriveAnswer fixed = answer("c:\\", kDriveFixed);
    // 80'000'000'000 is above 2^32 (about 4.29 billion), so the capacity must come through in a
    // type wider than 32 bits.
    fixed.space = DriveAnswer::Space{80'000'000'000, 12'345'678'901};
    fixed.fileSystemBuffer = fileSystemBuffer("NTFS");
    DriveAnswer fixedSilent = answer("D:\\", kDriveFixed); // neither size nor volume answered
    DriveAnswer ramDisk = answer("R:\\", kDriveRamDisk);
    // 64 << 20 is 67,108,864 bytes and 60 << 20 is 62,914,560, both expected back unchanged.
    ramDisk.space = DriveAnswer::Space{64 << 20, 60 << 20};
    ramDisk.fileSystemBuffer = std::string(261, 'F'); // a name that fills the buffer
    DriveAnswer mapped = answer("Z:\\", kDriveRemote);
    mapped.universalName = " \\\\SERVEUR\\Partage ";
    const Case cases[] = {
        {"fixed drive", fixed, {'C', DriveType::Fixed, 80'000'000'000, 12'345'678'901, "NTFS", ""}},
        {"fixed drive that does not answer", fixedSilent, {'D', DriveType::Fixed, 0, 0, "", ""}},
        {"RAM disk", ramDisk, {'R', DriveType::RamDisk, 64 << 20, 60 << 20, std::string(261, 'F'), ""}},
        {"removable drive without media", answer("A:\\", kDriveRemovable), {'A', DriveType::Removable, 0, 0, "", ""}},
        {"CD-ROM drive", answer("E:\\", kDriveCdRom), {'E', DriveType::CDROM, 0, 0, "", ""}},
        {"network drive", mapped, {'Z', DriveType::Remote, 0, 0, "", "\\\\SERVEUR\\Partage"}},
        {"network drive the provider does not know", answer("Y:\\", kDriveRemote),
         {'Y', DriveType::Remote, 0, 0, "", "Y:"}},
        {"a letter without root", answer("Q:\\", kDriveNoRootDir), {'Q', DriveType::NoRootDir, 0, 0, "", ""}},
    };
    // Each field is compared on its own, so a failure names both the field and the case.
    for (const Case& c : cases) {
        const DriveInfo drive = driveInfoOf(c.answer);
        EXPECT_EQ(drive.Letter, c.expected.Letter) << c.what;
        EXPECT_EQ(drive.Type, c.expected.Type) << c.what;
        EXPECT_EQ(drive.Capacity, c.expected.Capacity) << c.what;
        EXPECT_EQ(drive.FreeSpace, c.expected.FreeSpace) << c.what;
        EXPECT_EQ(drive.FileSystem, c.expected.FileSystem) << c.what;
        EXPECT_EQ(drive.UniversalName, c.expected.UniversalName) << c.what;
    }
}

} // namespace
} // namespace varnolt::platform::win32
