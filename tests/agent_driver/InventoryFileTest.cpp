// The inventory file: its bytes, the comparison that decides a rewrite, the replacement that never
// leaves a reader without a whole file, and the removal of the older files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "DriverFixtures.h"
#include "agent/inventory/InventoryFileCompare.h"
#include "agent/inventory/InventoryFileReader.h"
#include "agent/run/SaveInventory.h"
#include "shared/Errors.h"
#include "shared/host/HostFiles.h"

namespace varnolt::agent {
namespace {

using namespace inventory;
using test::ScratchFolder;
using test::fileExists;
using test::readFile;

CensusRecord sampleRecord() {
    CensusRecord r;
    r.CpuSpeed = "2400";
    r.CpuDescription = "Intel Pentium 4";
    r.RamSize = "512";
    r.OsName = "Microsoft Windows XP Professional";
    r.OsServicePack = "Service Pack 2";
    r.VideoCard = "Carte vid\xE9o";
    r.OsDetails = {"55274-640", "", "jdoe", "", "Eastern Standard Time", "Canada", "French (Canada)",
                   "CAD", "yyyy-MM-dd", "d MMMM yyyy", "HH:mm:ss"};
    r.DriveRoots = {"C:\\", "D:\\CDROM"};
    r.DriveSizes = {"38146", ""};
    r.DriveFreeSpace = {"11444", ""};
    r.DriveFileSystems = {"NTFS", ""};
    r.MACAddresses = {"00-0C-29-1A-2B-3C"};
    r.Software = {"Adobe Reader", "Microsoft Office"};
    return r;
}

std::string le32(std::uint32_t n) {
    return {char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char((n >> 24) & 0xFF)};
}

std::string blocksFile(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += le32(static_cast<std::uint32_t>(t.size())) + t;
    return out;
}

TEST(InventoryLayout, HeaderBlockStartsWithTheWorkstationNameAndEmptyListsAreFourZeroBytes) {
    const std::string bytes = EncodeInventory(InventoryBlocksOf(CensusRecord{}, "PC01"));
    // Header: the name and 16 empty texts, no OS details: "PC01\r\n" + 16 * "\r\n" = 38 bytes.
    EXPECT_EQ(bytes.substr(0, 10), le32(38) + "PC01\r\n");
    EXPECT_EQ(bytes.size(), 4 + 38 + 24 * 4u);
    EXPECT_EQ(bytes.substr(4 + 38), std::string(24 * 4, '\0'));
}

TEST(InventoryLayout, BlocksFollowTheRecordOrderWithCrLfAfterEveryLine) {
    const CensusRecord r = sampleRecord();
    const auto texts = ParseInventory(EncodeInventory(InventoryBlocksOf(r, "PC01")));
    EXPECT_EQ(texts[0], "PC01\r\n2400\r\nIntel Pentium 4\r\n512\r\nMicrosoft Windows XP Professional\r\n"
                        "Service Pack 2\r\n\r\n\r\n\r\n\r\n\r\nCarte vid\xE9o\r\n\r\n\r\n\r\n\r\n\r\n"
                        "55274-640\r\n\r\njdoe\r\n\r\nEastern Standard Time\r\nCanada\r\nFrench (Canada)\r\n"
                        "CAD\r\nyyyy-MM-dd\r\nd MMMM yyyy\r\nHH:mm:ss\r\n");
    EXPECT_EQ(texts[4], "C:\\\r\nD:\\CDROM\r\n");  // block 5, drive roots
    EXPECT_EQ(texts[6], "11444\r\n\r\n");          // block 7, free space
    EXPECT_EQ(texts[11], "00-0C-29-1A-2B-3C\r\n"); // block 12, MAC addresses
    EXPECT_EQ(texts[21], "Adobe Reader\r\nMicrosoft Office\r\n"); // block 22, software
    EXPECT_EQ(texts[24], "");
}

TEST(InventoryLayout, AGatewayEntryHoldingLineBreaksIsWrittenAsSeveralLines) {
    CensusRecord r;
    r.Gateways = {"192.168.0.1\r\n10.0.0.1", "172.16.0.1"};
    const auto texts = ParseInventory(EncodeInventory(InventoryBlocksOf(r, "PC01")));
    EXPECT_EQ(texts[12], "192.168.0.1\r\n10.0.0.1\r\n172.16.0.1\r\n");
}

// A header item or a one-line list entry never moves the lines after it: each line break inside
// it (CR LF, a lone CR, a lone LF) becomes one blank.
TEST(InventoryLayout, ALineBreakInsideAOneLineItemBecomesOneBlank) {
    const struct {
        const char* item;
        const char* line;
    } cases[] = {
        {"ACME\r\nDivision Nord", "ACME Division Nord"},
        {"ACME\nDivision Nord", "ACME Division Nord"},
        {"ACME\rDivision Nord", "ACME Division Nord"},
        {"ACME\r\n\r\nNord\n\r", "ACME  Nord  "},
        {"\r\n", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        CensusRecord r = sampleRecord();
        r.OsDetails[3] = c.item; // registered organisation
        r.Mainboard = c.item;
        r.Software = {"Adobe Reader", c.item};
        const auto blocks = InventoryBlocksOf(r, "PC01");
        const TextList header = BlockLines(ParseInventory(EncodeInventory(blocks))[0]);
        ASSERT_EQ(header.size(), kHeaderItemCount + kOsDetailItemCount);
        EXPECT_EQ(header[7], c.line);
        EXPECT_EQ(header[kHeaderItemCount + 3], c.line);
        EXPECT_EQ(header[kHeaderItemCount + 4], "Eastern Standard Time"); // the time zone keeps its line
        EXPECT_EQ(BlockLines(ParseInventory(EncodeInventory(blocks))[21]), (TextList{"Adobe Reader", c.line}));
    }
}

TEST(InventoryParse, RejectsWhatIsNotExactlyTwentyFiveSoundBlocks) {
    const std::string good = EncodeInventory(InventoryBlocksOf(sampleRecord(), "PC01"));
    EXPECT_NO_THROW(ParseInventory(good));
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"24 blocks", blocksFile(std::vector<std::string>(24))},
        {"trailing bytes", good + "x"},
        {"26 blocks", good + le32(0)},
        {"cut inside a length", good.substr(0, good.size() - 98)},
        {"cut inside a text", good.substr(0, 20)},
        {"negative length", le32(0xFFFFFFFF) + good.substr(4)},
        {"length past the end", le32(0x7FFFFFFF) + good.substr(4)},
    };
    for (const auto& c : cases) EXPECT_THROW(ParseInventory(c.bytes), EReadError) << c.name;
}

// Comparison: the stored file against the census in memory.
struct StoredCase {
    const char* name;
    std::function<std::string(const CensusRecord&)> stored; // the file's bytes, built from the census
    bool changed;
};

std::string encodedWith(const CensusRecord& r, const std::function<void(CensusRecord&)>& edit) {
    CensusRecord copy = r;
    edit(copy);
    return EncodeInventory(InventoryBlocksOf(copy, "PC01"));
}

TEST(InventoryCompare, OnlyADifferenceOutsideTheFreeSpaceCountsAsChanged) {
    const CensusRecord census = sampleRecord();
    const std::string same = EncodeInventory(InventoryBlocksOf(census, "PC01"));
    const std::vector<StoredCase> cases = {
        {"identical", [&](auto&) { return same; }, false},
        {"only the free space differs",
         [&](auto& r) { return encodedWith(r, [](CensusRecord& c) { c.DriveFreeSpace = {"900", ""}; }); }, false},
        {"free space block has another line count",
         [&](auto& r) { return encodedWith(r, [](CensusRecord& c) { c.DriveFreeSpace = {}; }); }, false},
        {"bytes after block 25 are not read", [&](auto&) { return same + "garbage"; }, false},
        {"stored with bare LF line ends",
         [&](auto&) {
             auto texts = ParseInventory(same);
             std::vector<std::string> lf;
             for (auto t : texts) {
                 std::erase(t, '\r');
                 lf.push_back(t);
             }
             return blocksFile(lf);
         },
         false},
        {"a new drive",
         [&](auto& r) { return encodedWith(r, [](CensusRecord& c) { c.DriveRoots.pop_back(); }); }, true},
        {"a removed program",
         [&](auto& r) { return encodedWith(r, [](CensusRecord& c) { c.Software.push_back("Old Game"); }); }, true},
        {"another IP address",
         [&](auto& r) { return encodedWith(r, [](CensusRecord& c) { c.IPAddresses = {"10.0.0.9"}; }); }, true},
        {"letter case differs",
         [&](auto& r) { return encodedWith(r, [](CensusRecord& c) { c.CpuDescription = "intel pentium 4"; }); }, true},
        {"another workstation name", [&](auto& r) { return EncodeInventory(InventoryBlocksOf(r, "PC02")); }, true},
        {"older layout with fewer header lines",
         [&](auto& r) { return encodedWith(r, [](CensusRecord& c) { c.OsDetails.pop_back(); }); }, true},
        {"older layout with more header lines",
         [&](auto& r) { return encodedWith(r, [](CensusRecord& c) { c.OsDetails.push_back("x"); }); }, true},
        {"a NUL byte ends a block's text",
         [&](auto&) {
             auto texts = ParseInventory(same);
             std::vector<std::string> v(texts.begin(), texts.end());
             v[21] = "Adobe Reader\r\n" + std::string(1, '\0') + "Microsoft Office\r\n";
             return blocksFile(v);
         },
         true},
        {"cut short", [&](auto&) { return same.substr(0, same.size() - 3); }, true},
        {"empty file", [&](auto&) { return std::string(); }, true},
        {"negative length", [&](auto&) { return le32(0x80000000u) + same.substr(4); }, true},
        {"absurd length", [&](auto&) { return le32(0x7FFFFFF0u) + same.substr(4); }, true},
        {"free space block cut short",
         [&](auto&) {
             auto texts = ParseInventory(same);
             std::string prefix = blocksFile(std::vector<std::string>(texts.begin(), texts.begin() + 6));
             return prefix + le32(500) + "11";
         },
         true},
    };
    for (const auto& c : cases) {
        const std::string stored = c.stored(census);
        MemoryByteSource source(stored);
        EXPECT_EQ(InventoryDiffers(source, InventoryBlocksOf(census, "PC01")), c.changed) << c.name;
    }
}

// Entries that span several lines (two gateways of one adapter) and items whose line breaks became
// blanks compare in their written form: the census that wrote the file finds it unchanged.
TEST(InventoryCompare, ACensusWithLineBreaksFindsItsOwnFileUnchanged) {
    CensusRecord census = sampleRecord();
    census.Gateways = {"192.168.0.1\r\n10.0.0.1", "172.16.0.1\r\n", "10.1.1.1"};
    census.OsDetails[3] = "ACME\r\nDivision Nord";
    census.Printers = {"HP\nLaserJet"};
    const std::string stored = EncodeInventory(InventoryBlocksOf(census, "PC01"));
    MemoryByteSource source(stored);
    EXPECT_FALSE(InventoryDiffers(source, InventoryBlocksOf(census, "PC01")));

    census.Gateways[0] = "192.168.0.1\r\n10.0.0.2";
    MemoryByteSource before(stored);
    EXPECT_TRUE(InventoryDiffers(before, InventoryBlocksOf(census, "PC01")));
}

TEST(InventoryCompare, AnUnreadableFileRaises) {
    ScratchFolder folder;
    EXPECT_THROW(CompareInventoryFile(folder / "missing.inv", InventoryBlocksOf({}, "PC01")), EFOpenError);
}

RunState runIn(const ScratchFolder& folder, const std::string& baseName) {
    RunState run;
    run.WorkstationName = "PC01";
    run.FileBaseName = baseName;
    run.OutputDirectory = folder.dir();
    return run;
}

TEST(InventorySave, WritesTheFileAndRemovesTheOlderFilesUnderTheUpperCaseBaseName) {
    ScratchFolder folder;
    folder.write("PC01.lgi", "old");
    folder.write("pc01.HDW", "old");
    folder.write("pc01.lgi.keep", "other");
    SaveInventory(runIn(folder, "pc01"), sampleRecord());
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"pc01.inv", "pc01.lgi.keep"}));
    EXPECT_EQ(readFile(folder / "pc01.inv"), EncodeInventory(InventoryBlocksOf(sampleRecord(), "PC01")));
}

TEST(InventorySave, LinksPlantedAtTheWorkstationsNamesAreReplacedNeverWrittenThrough) {
    ScratchFolder folder;
    varnolt::test::TempFolder elsewhere("varnolt-elsewhere");
    std::filesystem::create_symlink(elsewhere / "created-by-agent", folder / "PC01.inv");
    std::filesystem::create_symlink(elsewhere / "kept", folder / "PC01.lgi");
    elsewhere.write("kept", "planter's file");
    SaveInventory(runIn(folder, "PC01"), sampleRecord());
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "created-by-agent"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "PC01.inv"));
    EXPECT_EQ(readFile(folder / "PC01.inv"), EncodeInventory(InventoryBlocksOf(sampleRecord(), "PC01")));
    EXPECT_EQ(readFile(elsewhere / "kept"), "planter's file");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"PC01.inv"});
}

TEST(InventorySave, StaleTemporaryFilesOfTheWorkstationGoOthersAndFreshOnesStay) {
    ScratchFolder folder;
    folder.write("PC01.inv", "an older census");
    const auto tenMinutesAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
    for (const char* name : {"PC01.inv.00000000000000A1.tmp", "pc01.LOG.00000000000000A2.tmp",
                             "PC02.inv.00000000000000A3.tmp"}) {
        folder.write(name, "left by a killed run");
        std::filesystem::last_write_time(folder / name, tenMinutesAgo);
    }
    folder.write("PC01.inv.00000000000000A4.tmp", "a run writing now");
    SaveInventory(runIn(folder, "PC01"), sampleRecord());
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"PC01.inv", "PC01.inv.00000000000000A4.tmp",
                                                        "PC02.inv.00000000000000A3.tmp"}));
}

// Looking for them may read the whole output folder: a first census and an unchanged re-run leave
// them to the next run that replaces the file.
TEST(InventorySave, OnlyAReplacingWriteRemovesStaleTemporaryFiles) {
    ScratchFolder folder;
    const std::string stale = folder.write("PC01.inv.00000000000000A1.tmp", "left by a killed run");
    std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
    SaveInventory(runIn(folder, "PC01"), sampleRecord());
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"PC01.inv", "PC01.inv.00000000000000A1.tmp"}));
    SaveInventory(runIn(folder, "PC01"), sampleRecord());
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"PC01.inv", "PC01.inv.00000000000000A1.tmp"}));
    CensusRecord changed = sampleRecord();
    changed.RamSize = "1024";
    SaveInventory(runIn(folder, "PC01"), changed);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"PC01.inv"});
}

TEST(InventorySave, AnUnchangedFileKeepsItsContentAndTimeStampAndTheOlderFilesStay) {
    ScratchFolder folder;
    const std::string stored = encodedWith(sampleRecord(), [](CensusRecord& c) { c.DriveFreeSpace = {"1", ""}; });
    const std::string path = folder.write("PC01.inv", stored);
    folder.write("PC01.lgi", "old");
    const auto stamp = std::filesystem::last_write_time(path) - std::chrono::hours(1);
    std::filesystem::last_write_time(path, stamp);
    SaveInventory(runIn(folder, "PC01"), sampleRecord());
    EXPECT_EQ(readFile(path), stored);
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
    EXPECT_TRUE(fileExists(folder / "PC01.lgi"));
}

TEST(InventorySave, AChangedFileIsReplacedUnderTheNameItHasWhateverItsCase) {
    ScratchFolder folder;
    folder.write("pc01.INV", "\x05\x00\x00\x00" "short");
    SaveInventory(runIn(folder, "PC01"), sampleRecord());
    EXPECT_EQ(folder.names(), std::vector<std::string>{"pc01.INV"});
    EXPECT_EQ(readFile(folder / "pc01.INV"), EncodeInventory(InventoryBlocksOf(sampleRecord(), "PC01")));
}

TEST(InventorySave, AWriteThatFailsHalfwayLeavesTheOldFileWholeAndNoTemporaryFile) {
    ScratchFolder folder;
    const std::string old = EncodeInventory(InventoryBlocksOf(sampleRecord(), "PC01"));
    const std::string path = folder.write("PC01.inv", old);
    CensusRecord bigger = sampleRecord();
    bigger.Software.assign(400, std::string(40, 's')); // about 17 kB, past the 4 kB limit below
    const int exitCode = test::runWithFileSizeLimit(4096, [&] {
        try {
            SaveInventory(runIn(folder, "PC01"), bigger);
        } catch (const EWriteError&) {
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"PC01.inv"});
}

TEST(InventorySave, TheTemporaryFileIsASiblingOfItsOwnThatDoesNotEndInInv) {
    const std::string first = host::TemporaryNameFor("/repo/PC01.inv");
    EXPECT_TRUE(first.starts_with("/repo/PC01.inv.")) << first;
    EXPECT_TRUE(first.ends_with(".tmp")) << first;
    EXPECT_EQ(first.find('/', 6), std::string::npos) << first;
    EXPECT_NE(host::TemporaryNameFor("/repo/PC01.inv"), first);
}

} // namespace
} // namespace varnolt::agent
