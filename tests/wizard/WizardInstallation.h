#pragma once
// A wizard installation folder W for the tests, laid out as dist/ is: Dozuvezad/Dozuvezad.exe (the
// Windows agent: bytes to copy), Dozuvezad/Dozuvezad (the native agent: the fake agent program),
// Tables/ (the real template tables), Version.ini, Language/; its parent P holds the client
// installer. Also small table helpers for looking into a repository's tables.
#include "WizardTestSupport.h"

#include "tables/TField.h"

#include <map>
#include <string>
#include <vector>

namespace varnolt::wizard::test {

class Installation {
public:
    Installation();
    const std::string& W() const { return wizard_; }
    std::string P() const { return parent_.path(); }
    std::string agentExe() const { return wizard_ + "Dozuvezad/Dozuvezad.exe"; }
    std::string nativeAgent() const { return wizard_ + "Dozuvezad/Dozuvezad"; }
    std::string clientInstaller() const { return parent_ / "Client_Setup.exe"; }
    std::vector<std::string> templateNames() const;

private:
    TempFolder parent_;
    std::string wizard_;
};

// Copies a file (bytes and permissions).
void copyFile(const std::string& from, const std::string& to);

// Creates an empty table file from the repository schema ("vtv.db", "P_comm.db", ...).
void createTable(const std::string& path, const std::string& schemaFileName);
// Appends one row to the table file.
void appendRow(const std::string& path, const std::map<std::string, tables::FieldValue>& values);
// The text of one field in every row, in row order.
std::vector<std::string> columnTexts(const std::string& path, const std::string& field);

} // namespace varnolt::wizard::test
