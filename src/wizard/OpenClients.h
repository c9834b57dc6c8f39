#pragma once
// Graphical clients that have the repository open. A client holds the database engine's control
// file ("*.NET" in "NetFile") open for as long as it works; on this host it keeps a shared flock()
// on that file. The wizard refuses to prepare a repository while someone holds it, and names the
// clients listed in "Users.ini".
#include "wizard/WizardTexts.h"
#include "wizard/WizardUi.h"

#include <string>
#include <vector>

namespace varnolt::wizard {

// Fills the two parallel lists from repository + "Users.ini": for every section in file order its
// "NomPoste" and "Utilisateur" values (empty when absent). Without the file both stay empty.
void ReadOpenClients(const std::string& repository, std::vector<std::string>& workstations,
                     std::vector<std::string>& users);

// "TestClientOpen"/"Msg1", CR, then per client CR + "-workstation" (trimmed) + "Msg2" + user
// (trimmed), then CR CR + "Msg3".
std::string OpenClientsMessage(const WizardTexts& texts, const std::vector<std::string>& workstations,
                               const std::vector<std::string>& users);

// True when the first "*.NET" file of repository + "NetFile" that is no link cannot be opened
// exclusively; the
// message naming the clients has then been shown. False when there is no such file or nobody
// holds it.
bool CheckClientsOpen(const std::string& repository, const WizardTexts& texts, WizardUi& ui);

} // namespace varnolt::wizard
