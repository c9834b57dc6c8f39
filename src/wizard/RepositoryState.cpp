/*
 * Classifies a path the administrator entered into a RepositoryState and the label shown for it.
 * CheckRepositoryState runs its tests in a fixed order: empty text, missing folder (offered for
 * creation), empty folder, and then the version marker read by ReadRepositoryVersion. That marker
 * is compared with WizardVersion only when it is neither "na" nor "24". Every label starts with
 * the text from section "RepPart" under the key that stateKey gives.
 */
#include "wizard/RepositoryState.h"

#include "shared/Convert.h"
#include "shared/Paths.h"
#include "shared/uMyIniFiles.h"
#include "wizard/RepositoryFiles.h"

#include "shared/host/HostFiles.h"

namespace varnolt::wizard {
namespace {

RepositoryCheck plainState(RepositoryState state, std::string path, const WizardTexts& texts) {
    return {state, std::move(path), texts.Text("RepPart", stateKey(state))};
}

RepositoryCheck versionState(const std::string& version, std::string path, const WizardTexts& texts) {
    const int repository = StrToInt(version);
    const int wizard = StrToInt(WizardVersion);
    const RepositoryState state = repository < wizard    ? RepositoryState::EtatInferieur
                                  : repository == wizard ? RepositoryState::EtatEgal
                                                         : RepositoryState::EtatSuperieur;
    std::string label = texts.Text("RepPart", stateKey(state)) + " " + VersionDisplay(WizardVersion);
    if (state != RepositoryState::EtatEgal) label += ". (" + VersionDisplay(version) + ")";
    return {state, std::move(path), std::move(label)};
}

// Declining leaves the state EtatNotExists without any attempt to create the folder. A folder that
// was just created is new, so it is reported as EtatVide. A failed creation shows a warning first
// and then reports EtatNotExists.
RepositoryCheck missingFolder(std::string path, const WizardTexts& texts, WizardUi& ui) {
    if (!ui.Confirm(texts.Text("Msg", "CreateDir"))) return plainState(RepositoryState::EtatNotExists, path, texts);
    if (createDirectory(path)) return plainState(RepositoryState::EtatVide, path, texts);
    ui.Warn(texts.Text("Msg", "ProblemCreation"));
    return plainState(RepositoryState::EtatNotExists, path, texts);
}

} // namespace

std::string stateKey(RepositoryState state) {
    switch (state) {
    case RepositoryState::EtatPasSelectionne: return "EtatPasSelectionne";
    case RepositoryState::EtatNotExists: return "EtatNotExists";
    case RepositoryState::EtatVide: return "EtatVide";
    case RepositoryState::EtatInconnu: return "EtatInconnu";
    case RepositoryState::Etat24: return "Etat24";
    case RepositoryState::EtatInferieur: return "EtatInferieur";
    case RepositoryState::EtatEgal: return "EtatEgal";
    case RepositoryState::EtatSuperieur: return "EtatSuperieur";
    }
    // Reached only for a value outside the enumerators; it gives the empty key.
    return {};
}

bool allowsNext(RepositoryState state) {
    return state != RepositoryState::EtatPasSelectionne && state != RepositoryState::EtatNotExists &&
           state != RepositoryState::EtatSuperieur;
}

bool IsDirectoryEmpty(const std::string& path) { return host::ListFolder(path).empty(); }

std::string ReadRepositoryVersion(const std::string& path) {
    const std::string versionFile = entryPath(path, "Version.ini");
    // Version.ini is checked first, so a folder that holds both files is read from Version.ini.
    if (fileExists(versionFile)) return TMemIniFile(versionFile).ReadString("Info", "VersionMineure", "24");
    if (fileExists(entryPath(path, "Config.ini"))) return "24";
    return "na";
}

std::string VersionDisplay(const std::string& version) {
    std::string shown;
    for (std::size_t i = 0; i < version.size() && i < 4; ++i) {
        if (i > 0) shown += '.';
        shown += version[i];
    }
    return shown;
}

RepositoryCheck CheckRepositoryState(const std::string& pathText, const WizardTexts& texts, WizardUi& ui) {
    if (pathText.empty()) return plainState(RepositoryState::EtatPasSelectionne, pathText, texts);
    std::string path = includeTrailingPathDelimiter(pathText);
    if (!directoryExists(path)) return missingFolder(std::move(path), texts, ui);
    // The emptiness test comes before the version read, so an empty folder is EtatVide even though
    // it holds no marker.
    if (IsDirectoryEmpty(path)) return plainState(RepositoryState::EtatVide, std::move(path), texts);
    const std::string version = ReadRepositoryVersion(path);
    if (version == "na") return plainState(RepositoryState::EtatInconnu, std::move(path), texts);
    if (version == "24") return plainState(RepositoryState::Etat24, std::move(path), texts);
    return versionState(version, std::move(path), texts);
}

} // namespace varnolt::wizard
