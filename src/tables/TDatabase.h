#pragma once
// A named database of table files: a folder alias and an access mode. The original engine's
// databases ("VLNET" shared over the repository's tables, "VL" exclusive over the previous
// version's tables) become this: the folder where the table files live and whether the tables
// opened through it are held exclusively.
#include <string>

namespace varnolt::tables {

class TDatabase {
public:
    TDatabase() = default;
    explicit TDatabase(std::string componentName) : componentName_(std::move(componentName)) {}

    const std::string& ComponentName() const { return componentName_; }

    // The alias the tables name ("VLNET", "VL").
    std::string DatabaseName;
    // Tables opened through an exclusive database lock their file for this process alone.
    bool Exclusive = false;

    // The folder that holds the table files (host path; a trailing delimiter is added).
    void SetDirectory(const std::string& folder);
    const std::string& Directory() const { return directory_; }

    // Connects: the folder must exist (EDatabaseError naming the alias and the folder otherwise).
    void Open();
    void Close();
    bool Connected() const { return connected_; }
    bool Configured() const { return !directory_.empty(); }

    // The file of a table of this database: a name without extension gets ".db"; an existing file
    // is found whatever its letter case.
    std::string tableFilePath(const std::string& tableName) const;

private:
    std::string componentName_;
    std::string directory_;
    bool connected_ = false;
};

// The file of a table named `tableName` in `folder` (see TDatabase::tableFilePath).
std::string tableFileIn(const std::string& folder, const std::string& tableName);

} // namespace varnolt::tables
