#pragma once
// The check of a proposed repository folder: is it there, empty, of an older, the same or a newer
// generation than this wizard. The state's text key (section "RepPart") names it, and the state
// label shows that text, with the versions where they matter.
#include "wizard/WizardTexts.h"
#include "wizard/WizardUi.h"

#include <string>

namespace varnolt::wizard {

// The version of this wizard generation ("2700" is 2.7.0.0).
inline const std::string WizardVersion = "2700";

enum class RepositoryState {
    EtatPasSelectionne,  // no path entered
    EtatNotExists,       // folder missing and not created
    EtatVide,            // folder empty (or just created)
    EtatInconnu,         // not empty, no version marker
    Etat24,              // the 2.4 generation
    EtatInferieur,       // an older generation
    EtatEgal,            // this generation
    EtatSuperieur,       // a newer generation
};

// The state's key in section "RepPart" of the language file.
std::string stateKey(RepositoryState state);
// Whether the wizard may leave the repository page in this state.
bool allowsNext(RepositoryState state);

struct RepositoryCheck {
    RepositoryState state = RepositoryState::EtatPasSelectionne;
    std::string path;   // the path text, with a trailing delimiter once one was entered
    std::string label;  // what the state label shows
};

// True when the folder lists no entry besides "." and "..", or cannot be listed. Stops at the first
// real entry, so a repository of any size answers at once.
bool IsDirectoryEmpty(const std::string& path);
// "na" without "Version.ini" and "Config.ini"; "24" with "Config.ini" alone, or a "Version.ini"
// without [Info] VersionMineure; otherwise that value.
std::string ReadRepositoryVersion(const std::string& path);
// "2700" -> "2.7.0.0", "270" -> "2.7.0": the first four characters joined by dots ("27" -> "2.7").
std::string VersionDisplay(const std::string& version);

// The repository check on the path text the administrator entered. A missing folder is created
// (one level) when the administrator confirms "Msg"/"CreateDir". A "VersionMineure" that is not a
// whole number raises EConvertError.
RepositoryCheck CheckRepositoryState(const std::string& pathText, const WizardTexts& texts, WizardUi& ui);

} // namespace varnolt::wizard
