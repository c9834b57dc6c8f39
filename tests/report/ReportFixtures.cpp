/*
 * Writes small repositories on disk for the report tests. InventoryBytes fills a census record
 * from a SampleMachine and encodes it with the agent's own encoder. WriteInventory then saves
 * those bytes and stamps the file with a chosen day. WriteErrorLog and WriteTables add the INI
 * error logs and the NetDB tables that the reader ties to machines. CollectingSink keeps
 * everything the reader hands over, so tests can look machines up by name, and ContextOn gives a
 * context for a given report day.
 */
#include "ReportFixtures.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "TableTestSupport.h"
#include "agent/inventory/InventoryFileLayout.h"
#include "shared/uMyIniFiles.h"
#include "tables/TTable.h"

namespace varnolt::report::testing {
namespace fs = std::filesystem;

// CPU, user, network and file-system values are fixed; only the name, OS, service pack, RAM,
// drives and software come from the sample.
std::string InventoryBytes(const SampleMachine& m) {
    inventory::CensusRecord record;
    record.CpuSpeed = "2800";
    record.CpuDescription = "Intel Pentium 4";
    record.RamSize = m.RamMB;
    record.OsName = m.Os;
    record.OsServicePack = m.ServicePack;
    record.UserName = "user-" + m.Name;
    // The OS detail list is sized to the count the inventory layout expects, with every item
    // empty.
    record.OsDetails.assign(inventory::kOsDetailItemCount, std::string());
    // One root and one file system per drive size, so the drive lists all have the same length.
    record.DriveRoots.assign(m.DriveSizes.size(), "C:\\");
    record.DriveSizes = m.DriveSizes;
    record.DriveFreeSpace = m.DriveFree;
    record.DriveFileSystems.assign(m.DriveSizes.size(), "NTFS");
    record.IPAddresses = {"192.168.0.10"};
    record.MACAddresses = {"00-0C-29-1A-2B-3C"};
    record.Software = m.Software;
    return inventory::EncodeInventory(inventory::InventoryBlocksOf(record, m.Name));
}

void WriteInventory(const std::string& folder, const std::string& fileName, const SampleMachine& machine, DayNumber day) {
    const std::string path = (fs::path(folder) / fileName).string();
    test::writeFile(path, InventoryBytes(machine));
    // Stamps the file at 12:00 UTC on the day, well away from either midnight. For example,
    // 2004-06-01 is day 12570, so the stamp is 12570 × 86400 + 43200 = 1086091200 seconds.
    const auto noon = std::chrono::sys_seconds(std::chrono::seconds(day * 86400 + 43200));
    fs::last_write_time(path, std::chrono::file_clock::from_sys(noon));
}

void WriteErrorLog(const std::string& folder, const std::string& fileName, const std::string& workstation,
                   const std::vector<ErrorRecord>& records) {
    // Each record becomes key = text in one section named after the workstation; UpdateFile writes
    // the log to disk.
    TMemIniFile log((fs::path(folder) / fileName).string());
    for (const ErrorRecord& record : records) log.WriteString(workstation, record.Key, record.Text);
    log.UpdateFile();
}

void WriteTables(const std::string& repository, const std::vector<std::pair<std::string, std::string>>& comments,
                 const std::vector<GroupRow>& groups, const std::vector<std::pair<std::string, long long>>& members) {
    // The tables live in the NetDB subfolder of the repository, which is created if it is absent.
    const std::string netDb = repository + "/NetDB/";
    fs::create_directories(netDb);
    // Creates each table from its schema, then inserts and posts one row per element through
    // setRow. A table is still created and closed when it has no rows.
    const auto fill = [&](const std::string& tableName, const auto& rows, const auto& setRow) {
        tables::TTable table;
        table.SetTableName(tables::testing::createSchemaTable(netDb, tableName));
        table.Open();
        for (const auto& row : rows) {
            table.Insert();
            setRow(table, row);
            table.Post();
        }
        table.Close();
    };
    fill("P_comm.db", comments, [](tables::TTable& t, const auto& row) {
        t.FieldByName("GUID").SetAsString(row.first);
        t.FieldByName("commentaire").SetAsString(row.second);
    });
    fill("Groupes.db", groups, [](tables::TTable& t, const GroupRow& row) {
        t.FieldByName("NoGroupe").SetAsInteger(row.Number);
        t.FieldByName("Nom").SetAsString(row.Name);
        t.FieldByName("Parent").SetAsInteger(row.Parent);
    });
    fill("guidgrp.db", members, [](tables::TTable& t, const auto& row) {
        t.FieldByName("GUID").SetAsString(row.first);
        t.FieldByName("NoGroupe").SetAsInteger(row.second);
    });
}

// Linear search that returns the first machine with that exact name; it throws instead of
// returning nothing, so a test with a missing machine fails with the name in the message.
const Machine& CollectingSink::MachineNamed(const std::string& name) const {
    for (const Machine& machine : Machines)
        if (machine.Name == name) return machine;
    throw std::runtime_error("no machine named " + name);
}

ReportContext ContextOn(DayNumber today) {
    // Only Today is set; every threshold keeps ReportContext's default.
    ReportContext context;
    context.Today = today;
    return context;
}

} // namespace varnolt::report::testing
