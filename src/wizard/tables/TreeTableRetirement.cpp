/*
 * Guards the conversion with a marker file. Before converting, a scoped data module either records
 * where the group and membership tables and the group counter stand, or, if a complete marker is
 * already there, deletes the rows written after those points. ConvertTreeTable then runs in its
 * own data module. Afterwards the table takes the first free backup name, and the marker is
 * deleted last.
 */
#include "wizard/tables/TreeTableRetirement.h"

#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/Paths.h"
#include "shared/uMyIniFiles.h"
#include "wizard/tables/TableFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace varnolt::wizard {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSection = "Conversion";

// Accepts only text that is wholly a number: "12" gives 12, while "12x", "" or a value too large
// for stoll give nothing.
std::optional<std::int64_t> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The marker is written whole before the conversion starts; "Fin" comes last, so a marker cut
// off while it was written (nothing converted yet) lacks it and counts as no marker.
void writeMarker(const std::string& path, const TdmInventaire::ConversionStart& start) {
    TMemIniFile marker(path);
    marker.Clear();
    marker.WriteString(kSection, "Groupes", std::to_string(start.lastGroup));
    marker.WriteString(kSection, "guidgrp", std::to_string(start.lastMembership));
    // A missing counter is written empty, and readMarker reads it back as no counter, so
    // undoConversion leaves the counter row untouched.
    marker.WriteString(kSection, "NoGroupe", start.counter ? std::to_string(*start.counter) : "");
    marker.WriteString(kSection, "Fin", "1");
    marker.UpdateFile();
}

std::optional<TdmInventaire::ConversionStart> readMarker(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    const TMemIniFile marker(path);
    const auto lastGroup = number(marker.ReadString(kSection, "Groupes", ""));
    const auto lastMembership = number(marker.ReadString(kSection, "guidgrp", ""));
    // A marker without "Fin" or without either row position counts as absent, so a new marker is
    // written over it.
    if (marker.ReadString(kSection, "Fin", "") != "1" || !lastGroup || !lastMembership) return std::nullopt;
    return TdmInventaire::ConversionStart{*lastGroup, *lastMembership,
                                          number(marker.ReadString(kSection, "NoGroupe", ""))};
}

void removeFile(const std::string& path) {
    std::error_code error;
    // A file that is already gone is not an error: remove returns false and sets no error code.
    if (!fs::remove(path, error) && error)
        throw EOSError("Cannot delete file \"" + path + "\". " + error.message());
}

// The first free name of "vtv.db.bak", "vtv.db.bak2", "vtv.db.bak3", ...
std::string freeBackupPath(const std::string& folder) {
    for (int n = 1;; ++n) {
        const std::string name = std::string(kTreeTableBackup) + (n == 1 ? "" : std::to_string(n));
        const std::string path = findFileIgnoringCase(folder + name);
        std::error_code error;
        // With vtv.db.bak and vtv.db.bak2 present, n reaches 3 and vtv.db.bak3 is returned.
        if (!fs::exists(path, error)) return path;
    }
}

std::string putAside(const std::string& folder, const std::string& table) {
    const std::string backup = freeBackupPath(folder);
    std::error_code error;
    fs::rename(table, backup, error);
    if (error)
        throw EOSError("Cannot rename file \"" + table + "\" to \"" + backup + "\". " + error.message());
    return backup;
}

} // namespace

TreeTableOutcome ConvertAndKeepTreeTable(const DataModulePaths& paths, const TdmInventaire::TreeRowEvent& afterRow) {
    const std::string folder = netDbFolder(paths.repository);
    const std::string markerPath = findFileIgnoringCase(folder + kTreeConversionMarker);
    {
        // The scope frees this data module, closing its tables, before ConvertTreeTable opens one
        // of its own.
        TdmInventaire dm(paths);
        if (const auto cutOff = readMarker(markerPath)) {
            // Back to where the cut-off conversion started; the marker stays as it is.
            dm.undoConversion(*cutOff);
        } else {
            writeMarker(markerPath, dm.conversionStart());
        }
    }
    TreeTableOutcome outcome;
    outcome.rowsNotConverted = ConvertTreeTable(paths, afterRow);
    // The rename comes before the marker is deleted, so a stop between the two leaves a marker
    // with no vtv.db, which ForgetFinishedTreeConversion clears.
    outcome.backupPath = putAside(folder, findFileIgnoringCase(folder + kTreeTableName));
    removeFile(markerPath);
    return outcome;
}

void ForgetFinishedTreeConversion(const std::string& repositoryPath) {
    const std::string folder = netDbFolder(repositoryPath);
    std::error_code error;
    // While vtv.db is still there, the marker may belong to a cut-off conversion that still has to
    // be undone, so it stays.
    if (fs::exists(findFileIgnoringCase(folder + kTreeTableName), error)) return;
    const std::string markerPath = findFileIgnoringCase(folder + kTreeConversionMarker);
    if (fs::exists(markerPath, error)) removeFile(markerPath);
}

} // namespace varnolt::wizard
