// report_sample_repository: writes a repository of generated inventory files for the report's
// browser test and benchmark. The machines start from the sample inventories (the golden censuses
// of the sample profiles) and vary in name, user, operating system, memory, disks, addresses,
// software, antivirus definitions and file dates; a few leave error logs, and one in a thousand
// files is cut short, as a file being rewritten by its agent would be.
//
//   report_sample_repository FOLDER COUNT [--date YYYY-MM-DD] [--seed N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "agent/inventory/InventoryFileLayout.h"
#include "agent/inventory/InventoryFileReader.h"
#include "report/Dates.h"
#include "report/InventoryFacts.h"
#include "shared/uMyIniFiles.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace varnolt;
using inventory::TextList;

namespace {

// One random pick fills header fields 4 and 5 from a single entry, so the system name and its
// service-pack text always stay matched.
struct OsChoice {
    const char* Name;
    const char* ServicePack;
};
const OsChoice kOperatingSystems[] = {
    {"Microsoft Windows XP Professional", "Service Pack 2"}, {"Microsoft Windows XP Professional", "Service Pack 3"},
    {"Microsoft Windows XP Professional", "Service Pack 1"}, {"Microsoft Windows 2000 Professional", "Service Pack 4"},
    {"Microsoft Windows 98", " A "},                           {"Microsoft Windows Server 2003 Standard", "Service Pack 2"},
    {"Microsoft Windows XP Home Edition", "Service Pack 2"},  {"Microsoft Windows 7 Professional", "Service Pack 1"},
};
// Sizes are kept as text because vary writes them straight into header field 3.
const char* const kRamSizes[] = {"128", "256", "504", "512", "1016", "1024", "2040", "4096"};
const char* const kUsers[] = {"mtremblay", "mgagnon", "H\xE9l\xE8ne.Roy", "jcot\xE9", "lbouchard", "Fran\xE7ois", "sgauthier", "admin"};
// softwareFor keeps each of these titles with a three-in-four chance (random() % 4 != 0), so most
// machines share them.
const char* const kCommonSoftware[] = {"Adobe Reader 7.0", "Internet Explorer 6 SP1", "WinZip", "DirectX 9.0c",
                                       "Microsoft Office 2003 Professionnel", "Logiciel de paie \xC9lite 3.1"};

// A pool of other titles, so that the number of distinct titles grows with the repository.
std::string pooledTitle(std::mt19937& random) {
    static const char* const vendors[] = {"Acomba", "Sage", "Corel", "Symantec Ghost", "AutoCAD", "Visio",
                                          "Crystal Reports", "Lotus Notes", "Nero", "Mozilla Firefox", "Java Runtime",
                                          "QuickTime", "RealPlayer", "7-Zip", "VLC media player", "Dossier Client"};
    // The two further draws give a major number from 1 to 12 and a minor number from 0 to 9. With
    // 16 vendors the pool holds at most 1920 distinct titles.
    const auto vendor = vendors[random() % std::size(vendors)];
    return std::string(vendor) + " " + std::to_string(1 + random() % 12) + "." + std::to_string(random() % 10);
}

// Only the low byte is printed, as two upper-case hex digits: 0x1AB gives "AB". The four-char
// buffer fits both digits and the terminator.
std::string twoDigitHex(unsigned value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// Duplicates drawn from the pool are kept, so a list can name the same title twice.
TextList softwareFor(std::mt19937& random, report::DayNumber today, std::size_t index) {
    TextList titles;
    for (const char* title : kCommonSoftware)
        if (random() % 4 != 0) titles.push_back(title);
    const std::size_t extra = 5 + random() % 25;
    for (std::size_t i = 0; i < extra; ++i) titles.push_back(pooledTitle(random));
    // Over any five consecutive indexes, one machine has no antivirus, two get the first product
    // with dated definitions, and two get the second product with a fixed definitions title.
    switch (index % 5) {
    case 0: break; // no antivirus
    case 1:
    case 2: {
        titles.push_back("Norton AntiVirus Corporate Edition");
        // Definitions are 0 to 89 days older than today. The ISO date is cut into year, month and
        // day and joined with slashes, so 2004-01-10 becomes "2004/01/10".
        const report::DayNumber definitions = today - static_cast<report::DayNumber>(random() % 90);
        const std::string date = report::IsoDate(definitions);
        titles.push_back("Norton Current Virus Defs " + date.substr(0, 4) + "/" + date.substr(5, 2) + "/" + date.substr(8, 2));
        break;
    }
    default: titles.push_back("McAfee VirusScan Enterprise 8.0.0"); titles.push_back("McAfee SuperDAT 4.0.4450");
    }
    // Sorting is by byte value, so the antivirus titles land among the other titles rather than at
    // the end.
    std::sort(titles.begin(), titles.end());
    return titles;
}

// Only the header and blocks 4, 5, 6, 7, 10, 11 and 21 are overwritten; every other block keeps
// the sample's content. Header lines are assigned by index, so the sample's header must already
// have at least seven lines.
inventory::InventoryBlocks vary(const inventory::InventoryBlocks& sample, std::mt19937& random, report::DayNumber today,
                            std::size_t index, std::string& name) {
    inventory::InventoryBlocks blocks = sample;
    TextList& header = blocks[0];
    char number[32];
    // Index 0 gives "PC-00001". %05zu only sets a minimum width, so index 99999 gives "PC-100000".
    std::snprintf(number, sizeof number, "PC-%05zu", index + 1);
    name = number;
    // The system, memory and user draws happen in this order. Reordering them changes every later
    // machine for the same seed.
    const OsChoice& os = kOperatingSystems[random() % std::size(kOperatingSystems)];
    header[0] = name;
    header[3] = kRamSizes[random() % std::size(kRamSizes)];
    header[4] = os.Name;
    header[5] = os.ServicePack;
    header[6] = kUsers[random() % std::size(kUsers)];
    // The disk size is 20000 to 319999. Block 6 gets 3 to 92 percent of it with integer division:
    // a size of 100000 and a draw of 10 give 100000 * 13 / 100 = 13000.
    const long long disk = 20000 + static_cast<long long>(random() % 300000);
    blocks[4] = {"C:\\", "D:\\CDROM"};
    blocks[5] = {std::to_string(disk), ""};
    blocks[6] = {std::to_string(disk * static_cast<long long>(3 + random() % 90) / 100), ""};
    blocks[7] = {"NTFS", ""};
    // The address is built from the index's three low bytes: index 70000 gives 10.1.17.112.
    // Addresses repeat only after 16777216 machines.
    blocks[10] = {"10." + std::to_string(index / 65536 % 256) + "." + std::to_string(index / 256 % 256) + "." +
                  std::to_string(index % 256)};
    // The same three bytes appear in hex after the fixed prefix: 70000 is 0x011170, giving
    // 00-0C-29-01-11-70.
    blocks[11] = {"00-0C-29-" + twoDigitHex(static_cast<unsigned>(index >> 16)) + "-" +
                  twoDigitHex(static_cast<unsigned>(index >> 8)) + "-" + twoDigitHex(static_cast<unsigned>(index))};
    blocks[21] = softwareFor(random, today, index);
    return blocks;
}

void setDate(const fs::path& file, report::DayNumber day) {
    // The day number is taken as days since the system clock's epoch, and each stamp is set 36000
    // seconds into that day.
    const auto stamp = std::chrono::sys_seconds(std::chrono::seconds(day * 86400 + 36000));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(stamp));
}

void writeErrorLog(const fs::path& folder, const std::string& name) {
    // The log is named after the machine, and its single entry goes in a section of that same
    // name; UpdateFile then writes the entries out.
    TMemIniFile log((folder / (name + ".log")).string());
    log.WriteString(name, "ErrVideo", "2700 Erreur lors de la recherche de cartes vid\xE9o Acc\xE8s refus\xE9 Exception Class = EOSError");
    log.UpdateFile();
}

} // namespace

// Exit code 2 covers both usage errors: fewer than two arguments here, and a COUNT that is not a
// whole number or is negative below.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: report_sample_repository FOLDER COUNT [--date YYYY-MM-DD] [--seed N]\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const auto count = report::WholeNumber(argv[2]);
    report::DayNumber today = report::Today();
    unsigned seed = 7;
    // Options are read in pairs from the third argument on. A trailing option with no value is
    // ignored, an unknown option is skipped together with the word after it, and a date or seed
    // that does not parse keeps the value it already had.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--date") today = report::ParseDate(argv[i + 1]).value_or(today);
        // The seed is cast to unsigned, so a negative number wraps around instead of failing.
        if (option == "--seed") seed = static_cast<unsigned>(report::WholeNumber(argv[i + 1]).value_or(seed));
    }
    // COUNT is checked only after the options are read. Zero passes: the folder is still created
    // and no files are written.
    if (!count || *count < 0) {
        std::cerr << "report_sample_repository: COUNT must be a number\n";
        return 2;
    }
    std::vector<inventory::InventoryBlocks> samples;
    // Machine i is varied from sample i % 2, so even indexes start from the first sample and odd
    // indexes from the second.
    for (const char* file : {VARNOLT_GOLDEN_DIR "/xp-workstation.inv", VARNOLT_GOLDEN_DIR "/win98-machine.inv"}) {
        const auto texts = inventory::ParseInventory(test::readFile(file));
        inventory::InventoryBlocks blocks;
        for (std::size_t i = 0; i < texts.size(); ++i) blocks[i] = inventory::BlockLines(texts[i]);
        samples.push_back(blocks);
    }
    fs::create_directories(folder);
    // One generator serves every machine in turn, and each machine takes a varying number of draws
    // (softwareFor draws 5 to 29 extra titles). Each machine therefore depends on all the draws
    // before it. The same seed and COUNT give the same names and contents; only the dates follow
    // --date or today.
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < static_cast<std::size_t>(*count); ++i) {
        std::string name;
        const auto blocks = vary(samples[i % samples.size()], random, today, i, name);
        std::string bytes = inventory::EncodeInventory(blocks);
        // Indexes 999, 1999, 2999 and so on keep only half their bytes, rounded down, so a COUNT
        // under 1000 produces no short file.
        if (i % 1000 == 999) bytes.resize(bytes.size() / 2); // cut short
        const fs::path file = folder / (name + ".inv");
        test::writeFile(file.string(), bytes);
        // Most files changed in the last months, one in eight long ago.
        const auto age = static_cast<report::DayNumber>(i % 8 == 7 ? 120 + random() % 400 : random() % 60);
        setDate(file, today - age);
        // Indexes 3, 23, 43 and so on, one machine in twenty, get a log beside their inventory
        // file.
        if (i % 20 == 3) writeErrorLog(folder, name);
    }
    return 0;
}
