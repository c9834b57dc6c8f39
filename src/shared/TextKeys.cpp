/*
 * Builds each fixed table of language-file keys once. A helper appends one section's key names as
 * (section, key) pairs, each builder lists its sections in order, and each public accessor keeps
 * its result in a function-local static. That static is built on the first call and handed out by
 * reference afterwards. C++ runs that first initialisation only once, even when threads call
 * together.
 */
#include "shared/TextKeys.h"

#include <initializer_list>

namespace varnolt {
namespace {

// Every pair views a string literal (kLauncherSection included), which lives for the whole
// program, so the string_views never dangle.
void addSection(std::vector<TextKey>& keys, std::string_view section, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) keys.push_back({section, name});
}

std::vector<TextKey> buildWizardTextKeys() {
    std::vector<TextKey> keys;
    // The sections add 5, 7, 14, 6, 8, 7, 5, 7, 7, 16, 2, 9, 3, 2 and 8 keys, totalling the 106
    // pairs that WizardTextKeys is documented to hold. Adding or dropping a name here changes that
    // count.
    addSection(keys, "Form", {"Caption", "bPrior", "bNext", "bClose", "bFinish"});
    addSection(keys, "Intro", {"Bienvenue", "Explication", "Explication2", "Explication22", "Explication23",
                               "Explication24", "Explication3"});
    addSection(keys, "RepPart", {"Etape", "Explication", "Explication2", "Explication3", "Emplacement",
                                 "Proprietes", "EtatPasSelectionne", "EtatNotExists", "EtatVide", "EtatInconnu",
                                 "Etat24", "EtatInferieur", "EtatEgal", "EtatSuperieur"});
    addSection(keys, "ExplRecenseur", {"Etape", "Explication", "Explication2", "Question", "Non", "Oui"});
    addSection(keys, "ConfRecenseur", {"Etape", "Colonne", "Colonne2", "bAjouter", "bModifier", "bSupprimer",
                                       "MsgSelLogi", "MsgSupLogi"});
    addSection(keys, "Import", {"Etape", "Explication", "Question", "Non", "Oui", "Emplacement", "DirImport"});
    addSection(keys, "Confirm", {"Etape", "Explication", "Explication2", "Explication3", "InfoVerifier"});
    addSection(keys, "Terminer", {"ConfigEnd", "Explication", "Explication2", "Explication22", "Explication23",
                                  "Explication24", "Explication3"});
    addSection(keys, "Methode", {"Etape", "Explication", "Explication2", "Explication3", "Question", "Non", "Oui"});
    addSection(keys, "Script", {"Etape", "Architecture", "Unique", "PasUnique", "TypeConnexion", "Partage",
                                "rbMap", "NomServeur", "NomPartage", "Map", "Optimiser", "eServeur", "eShare",
                                "eMap", "AAjouter", "CopyCommand"});
    addSection(keys, "Fin", {"Etape", "Explication"});
    // Only "Msg" is listed, because "Msg" and "MSG" name one section; listing both would count its
    // pairs twice.
    addSection(keys, "Msg", {"ConfirmQuit", "ConfirmQuit2", "NotExist", "CreateDir", "ProblemCreation",
                             "ErreurCommentaires", "ProblemCopy", "ProblemCopySuite", "PasAccessProp"});
    addSection(keys, "TestClientOpen", {"Msg1", "Msg2", "Msg3"});
    addSection(keys, "Progress", {"Copie", "Vers"});
    addSection(keys, "AjoutLogiciel", {"NomLogiciel", "Emplacement", "Note", "MsgNomLogi", "MsgPathLogi",
                                       "OpenDlgTitle", "TitleAdd", "TitleMod"});
    return keys;
}

std::vector<TextKey> buildLauncherTextKeys() {
    std::vector<TextKey> keys;
    // The section name comes from the header's kLauncherSection, so this table and that constant
    // cannot disagree. The list holds the 13 keys documented for LauncherTextKeys.
    addSection(keys, kLauncherSection, {"Title", "FormCaption", "gbInterface", "memoInterface", "bInterface",
                                        "gbConfigServer", "memoConfigServer", "bConfigServer", "bClose", "NotNT",
                                        "BDEInUse", "BDEInstall", "NoRights"});
    return keys;
}

} // namespace

const std::vector<TextKey>& WizardTextKeys() {
    // The vector is built on the first call only, so every caller receives the same object and the
    // reference stays valid.
    static const std::vector<TextKey> keys = buildWizardTextKeys();
    return keys;
}

const std::vector<TextKey>& LauncherTextKeys() {
    static const std::vector<TextKey> keys = buildLauncherTextKeys();
    return keys;
}

} // namespace varnolt
