#include "wizard/OpenClients.h"

#include "shared/Cp1252.h"
#include "shared/uMyIniFiles.h"
#include "wizard/RepositoryFiles.h"

#include "shared/host/HostFiles.h"

namespace varnolt::wizard {

void ReadOpenClients(const std::string& repository, std::vector<std::string>& workstations,
                     std::vector<std::string>& users) {
    const std::string usersFile = entryPath(repository, "Users.ini");
    if (!fileExists(usersFile)) return;
    const TMemIniFile ini(usersFile);
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    for (const std::string& section : sections) {
        workstations.push_back(ini.ReadString(section, "NomPoste", ""));
        users.push_back(ini.ReadString(section, "Utilisateur", ""));
    }
}

std::string OpenClientsMessage(const WizardTexts& texts, const std::vector<std::string>& workstations,
                               const std::vector<std::string>& users) {
    std::string message = texts.Text("TestClientOpen", "Msg1") + "\r";
    for (std::size_t i = 0; i < workstations.size(); ++i) {
        const std::string user = i < users.size() ? users[i] : std::string();
        message += "\r" + trimText("-" + workstations[i]) + texts.Text("TestClientOpen", "Msg2") + trimText(user);
    }
    return message + "\r\r" + texts.Text("TestClientOpen", "Msg3");
}

namespace {

// The engine's control file: the first "*.NET" file of the folder that is no link. A link there was
// planted (the engine makes a file), would count as held open by nobody known, and goes with the
// preparation's stale control files.
std::optional<std::string> controlFileIn(const std::string& folder) {
    for (const std::string& name : listFiles(folder, "*.NET"))
        if (!isLink(folder + name)) return folder + name;
    return std::nullopt;
}

} // namespace

bool CheckClientsOpen(const std::string& repository, const WizardTexts& texts, WizardUi& ui) {
    const std::optional<std::string> controlFile = controlFileIn(entryPath(repository, "NetFile") + "/");
    if (!controlFile || !host::IsHeldOpen(*controlFile)) return false;
    std::vector<std::string> workstations;
    std::vector<std::string> users;
    ReadOpenClients(repository, workstations, users);
    ui.Inform(OpenClientsMessage(texts, workstations, users));
    return true;
}

} // namespace varnolt::wizard
