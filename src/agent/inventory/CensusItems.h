#pragma once
// The census items, declared once: every member of the census record, where the inventory file
// holds it, the label that invdump prints, and the census step and error key that fill it. The
// record's lines and blocks (InventoryBlocksOf), invdump's labels and the agent's check of its step
// table come from these tables; the static_asserts at the end check them against the record.
//
// Step is the error key of the census step that runs the item's code; ErrorKey is the key of the
// record that a failure there leaves in the error log (the step's own key, or one of the keys it
// guards inside: "ErrOSSpe" fills the CPU speed under "ErrCpuSpeed").
#include <array>
#include <cstddef>
#include <string_view>

#include "agent/inventory/CensusRecord.h"

namespace varnolt::inventory {

// A header text: one line of block 1.
struct HeaderItem {
    std::size_t Line; // one-based line of block 1
    std::string CensusRecord::*Member;
    std::string_view Label;
    std::string_view Step;
    std::string_view ErrorKey;
};

// One line of the OS details (block 1, after the header texts): the list CensusRecord::OsDetails,
// filled by the step "ErrOSInfo", which guards each line under its own key.
struct OsDetailItem {
    std::string_view Label;
    std::string_view ErrorKey;
};

// How a list's entries become the lines of its block.
enum class EntryLines {
    One,  // each entry takes one line; a line break inside it becomes one blank
    Split // each line break inside an entry starts a new line (the gateways of one adapter)
};

// A list: one block of its own.
struct ListItem {
    std::size_t Block; // one-based block number
    TextList CensusRecord::*Member;
    std::string_view Label;
    std::string_view Step;
    std::string_view ErrorKey;
    EntryLines Lines = EntryLines::One;
};

// Line 1 of block 1 is the workstation name of the run (not a member of the record).
inline constexpr std::string_view kWorkstationNameLabel = "workstation name";

inline constexpr std::array kHeaderItems{
    HeaderItem{2, &CensusRecord::CpuSpeed, "CPU speed", "ErrOSSpe", "ErrCpuSpeed"},
    HeaderItem{3, &CensusRecord::CpuDescription, "CPU description", "ErrCpu", "ErrCpu"},
    HeaderItem{4, &CensusRecord::RamSize, "RAM size", "ErrRam", "ErrRam"},
    HeaderItem{5, &CensusRecord::OsName, "OS name", "ErrOS", "ErrOS"},
    HeaderItem{6, &CensusRecord::OsServicePack, "OS service pack", "ErrOS", "ErrOS"},
    HeaderItem{7, &CensusRecord::UserName, "user name", "ErrUser", "ErrUser"},
    HeaderItem{8, &CensusRecord::Mainboard, "mainboard", "ErrMother", "ErrMother"},
    HeaderItem{9, &CensusRecord::MainboardSerial, "mainboard serial", "ErrSerial", "ErrSerial"},
    HeaderItem{10, &CensusRecord::BiosVersion, "BIOS version", "ErrOSSpe", "ErrBios"},
    HeaderItem{11, &CensusRecord::BiosDate, "BIOS date", "ErrOSSpe", "ErrBios"},
    HeaderItem{12, &CensusRecord::VideoCard, "video card", "ErrVideo", "ErrVideo"},
    HeaderItem{13, &CensusRecord::VideoMemory, "video memory", "ErrVidRam", "ErrVidRam"},
    HeaderItem{14, &CensusRecord::ScreenResolution, "screen resolution", "ErrVidRam", "ErrVidRam"},
    HeaderItem{15, &CensusRecord::SoundCard, "sound card", "ErrSon", "ErrSon"},
    HeaderItem{16, &CensusRecord::Model, "model", "ErrModel", "ErrModel"},
    HeaderItem{17, &CensusRecord::ModelSerial, "model serial", "ErrModelSerial", "ErrModelSerial"},
};

inline constexpr std::string_view kOsDetailsStep = "ErrOSInfo";
inline constexpr std::array kOsDetailItems{
    OsDetailItem{"product identifier", "ErrProductID"},
    OsDetailItem{"product key", "ErrProductKey"},
    OsDetailItem{"registered user", "ErrRegisteredUser"},
    OsDetailItem{"registered organisation", "ErrRegisteredOrg"},
    OsDetailItem{"time zone name", "ErrDisplayName"},
    OsDetailItem{"country", "ErrFullCountryCode"},
    OsDetailItem{"language", "ErrFullLocalizeLanguage"},
    OsDetailItem{"international currency symbol", "ErrInternationalMonetarySymbol"},
    OsDetailItem{"short date format", "ErrShortDateFormat"},
    OsDetailItem{"long date format", "ErrLongDateFormat"},
    OsDetailItem{"time format", "ErrTimeFormat"},
};

inline constexpr std::array kListItems{
    ListItem{2, &CensusRecord::RamSlotTypes, "RAM slot types", "ErrSlot", "ErrSlot"},
    ListItem{3, &CensusRecord::RamSlotSizes, "RAM slot sizes", "ErrSlot", "ErrSlot"},
    ListItem{4, &CensusRecord::RamSlotSpeeds, "RAM slot speeds", "ErrSlot", "ErrSlot"},
    ListItem{5, &CensusRecord::DriveRoots, "drive roots", "ErrDrives", "ErrDrives"},
    ListItem{6, &CensusRecord::DriveSizes, "drive sizes", "ErrDrives", "ErrDrives"},
    ListItem{7, &CensusRecord::DriveFreeSpace, "drive free space", "ErrDrives", "ErrDrives"},
    ListItem{8, &CensusRecord::DriveFileSystems, "drive file systems", "ErrDrives", "ErrDrives"},
    ListItem{9, &CensusRecord::Monitors, "monitors", "ErrMoni", "ErrMoni"},
    ListItem{10, &CensusRecord::NetworkCards, "network cards", "ErrOSSpe", "ErrNetCards"},
    ListItem{11, &CensusRecord::IPAddresses, "IP addresses", "ErrIP", "ErrIP"},
    ListItem{12, &CensusRecord::MACAddresses, "MAC addresses", "ErrMAC", "ErrMAC"},
    ListItem{13, &CensusRecord::Gateways, "gateways", "ErrGate", "ErrGate", EntryLines::Split},
    ListItem{14, &CensusRecord::NetworkDriveRoots, "network drive roots", "ErrDrives", "ErrDrives"},
    ListItem{15, &CensusRecord::NetworkDrivePaths, "network drive paths", "ErrDrives", "ErrDrives"},
    ListItem{16, &CensusRecord::ShareNames, "share names", "ErrShares", "ErrShares"},
    ListItem{17, &CensusRecord::SharePaths, "share paths", "ErrShares", "ErrShares"},
    ListItem{18, &CensusRecord::Modems, "modems", "ErrOSSpe", "ErrModems"},
    ListItem{19, &CensusRecord::Printers, "printers", "ErrPrinter", "ErrPrinter"},
    ListItem{20, &CensusRecord::Mice, "mice", "ErrSouris", "ErrSouris"},
    ListItem{21, &CensusRecord::Keyboards, "keyboards", "ErrClaviers", "ErrClaviers"},
    ListItem{22, &CensusRecord::Software, "software list", "ErrLogi", "ErrLogi"},
    ListItem{23, &CensusRecord::PhysicalDrives, "physical drives", "ErrPhysicalDrives", "ErrPhysicalDrives"},
    ListItem{24, &CensusRecord::PhysicalDriveSizes, "physical drive sizes", "ErrPhysicalDrives", "ErrPhysicalDrives"},
    ListItem{25, &CensusRecord::PhysicalDriveSerials, "physical drive serials", "ErrPhysicalDrives",
             "ErrPhysicalDrives"},
};

// The one-based block of a list.
constexpr std::size_t BlockOf(TextList CensusRecord::*member) {
    for (const ListItem& item : kListItems)
        if (item.Member == member) return item.Block;
    return 0;
}

// ---- Checks of the tables against the record ------------------------------------------------------

namespace detail {

// Converts to any member type: counts the members of an aggregate by initializing it.
struct AnyMember {
    template <typename T>
    operator T&() const;
};

template <typename Aggregate, typename... Members>
constexpr std::size_t memberCount() {
    if constexpr (requires { Aggregate{Members{}..., AnyMember{}}; })
        return memberCount<Aggregate, Members..., AnyMember>();
    else
        return sizeof...(Members);
}

template <typename Items>
constexpr bool numberedFrom(const Items& items, std::size_t first, auto number) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (number(items[i]) != first + i) return false;
    return true;
}

template <typename Items>
constexpr bool eachMemberOnce(const Items& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (items[i].Member == items[j].Member) return false;
    return true;
}

constexpr bool osDetailsListedAsOneList() {
    for (const ListItem& item : kListItems)
        if (item.Member == &CensusRecord::OsDetails) return false;
    return true;
}

} // namespace detail

// Every record member is listed once: the header texts, the OS details list and the list blocks.
static_assert(detail::memberCount<CensusRecord>() == kHeaderItems.size() + 1 + kListItems.size(),
              "every member of CensusRecord needs its line in kHeaderItems or its block in kListItems");
static_assert(detail::eachMemberOnce(kHeaderItems) && detail::eachMemberOnce(kListItems) &&
                  detail::osDetailsListedAsOneList(),
              "a member of CensusRecord is listed twice");
// Lines and blocks follow the file: header lines 2 to 17, blocks 2 to 25, in order.
static_assert(detail::numberedFrom(kHeaderItems, 2, [](const HeaderItem& item) { return item.Line; }),
              "kHeaderItems must list lines 2, 3, ... in order");
static_assert(detail::numberedFrom(kListItems, 2, [](const ListItem& item) { return item.Block; }),
              "kListItems must list blocks 2, 3, ... in order");

} // namespace varnolt::inventory
