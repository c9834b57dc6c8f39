#!/usr/bin/env python3
"""Writes French.ini and English.ini (Windows-1252, CR LF) from the texts below.

Run it after changing a text and commit the two .ini files with it:
    python3 data/Language/make_language_files.py

Notes on the wording:
- The INI store trims every value and deletes every double quote when it loads a language file, so
  a text cannot start or end with a blank nor hold a '"'. Where a text is glued to another piece
  (see the compositions in the wizard and the launcher), the blank it needs at its edge is a
  no-break space (NBSP, byte 0xA0), which the loader keeps and the windows show as a blank.
- Words shown between quotes use guillemets in French and curly quotes in English (bytes 0x93 and
  0x94), which the loader keeps.
- The indented lines of the two list memos are indented with no-break spaces for the same reason.
"""
import os

NB = "\u00a0"  # no-break space: survives the loader's trimming
HERE = os.path.dirname(os.path.abspath(__file__))

# Texts that are the same in both languages: a folder and a share name shown as examples.
EXAMPLE_IMPORT_FOLDER = "C:\\Program Files\\Kestrane Software\\Zerarirozo"
EXAMPLE_SHARE = "Zerarirozo"
EXAMPLE_MAPPED_FOLDER = "Z:\\Zerarirozo"


def memo_lines(indent, lines):
    """The lines of a list memo, keys Explication22, Explication23, ..., indented with no-break spaces."""
    return {f"Explication2{number}": NB * indent + line for number, line in enumerate(lines, start=2)}


FRENCH = {
    "Form": {
        "Caption": "Assistant de configuration serveur",
        "bPrior": "&Précédent",
        "bNext": "&Suivant",
        "bClose": "&Fermer",
        "bFinish": "&Terminer",
    },
    "Intro": {
        "Bienvenue": "Bienvenue dans l'assistant de configuration serveur.",
        "Explication": "Cet assistant vous permet de configurer la partie serveur d'Varnolt. "
                       "Cette partie s'occupe de recenser et regrouper l'information des ordinateurs "
                       "de votre réseau.",
        "Explication2": "Voici les trois volets couverts par cet assistant de configuration :",
        **memo_lines(8, [
            "1. Configurer le répertoire partagé",
            "2. Importer les données d'une ancienne version d'Varnolt",
            "3. Choisir une méthode de prise d'inventaire",
        ]),
        "Explication3": f"Veuillez appuyer sur «{NB}Suivant{NB}» pour débuter la configuration.",
    },
    "RepPart": {
        "Etape": "Étape 1 : Configuration du répertoire partagé",
        "Explication": "Lorsqu'un poste exécute le recenseur, un fichier contenant ces informations "
                       "est produit.  Tous ces fichiers doivent être copiés dans le même répertoire.",
        "Explication2": "Vous devez sélectionner le répertoire où ces fichiers seront entreposés. "
                        "Ce répertoire doit être accessible sur le réseau par tout les utilisateurs.",
        "Explication3": f"Utilisez le bouton «{NB}Propriétés{NB}» pour modifier les droits sur le répertoire "
                        "choisit si celui-ci est situé sur le poste où vous travaillez présentement.",
        "Emplacement": "Emplacement du dépôt de données",
        "Proprietes": "P&ropriétés",
        "EtatPasSelectionne": "État : Aucun répertoire sélectionné",
        "EtatNotExists": "État : Le répertoire n'existe pas",
        "EtatVide": "État : Répertoire vide, prêt pour une nouvelle installation",
        "EtatInconnu": "État : Le répertoire n'est pas vide et ne contient aucun dépôt de données d'Varnolt",
        "Etat24": "État : Dépôt de données de la version 2.4 d'Varnolt, il sera mis à jour",
        # followed by " 2.7.0.0. (<repository version>)"
        "EtatInferieur": "État : Dépôt de données d'une version antérieure, il sera mis à jour à la version",
        # followed by " 2.7.0.0"
        "EtatEgal": "État : Dépôt de données déjà à la version",
        # followed by " 2.7.0.0. (<repository version>)"
        "EtatSuperieur": "État : Dépôt de données d'une version plus récente que cet assistant, "
                         "qui installe la version",
    },
    "ExplRecenseur": {
        "Etape": "Configuration du recenseur (Optionnel)",
        "Explication": "Varnolt détecte tous les logiciels que l'on retrouve dans "
                       "Ajout/Suppression de programme dans Windows. Une minorité de "
                       "logiciels "
                       "ne s'inscrive malheureusement pas dans les registres de Windows.",
        "Explication2": "Vous pouvez toutefois spécifier au recenseur de vérifier la présence d'un "
                        "fichier. De cette façon, vous pouvez aussi inventorier les logiciels qui ne se "
                        "trouve pas dans Ajout/Suppression de programme.",
        "Question": "Désirez-vous ajouter des logiciels spéciaux à détecter?",
        "Non": "&Non",
        "Oui": "&Oui",
    },
    "ConfRecenseur": {
        "Etape": "Logiciel à détecter qui ne se retrouve pas dans Ajout/Suppression de programmes",
        "Colonne": "Nom du logiciel",
        "Colonne2": "Emplacement de l'exécutable du logiciel",
        "bAjouter": "Ajouter un logiciel",
        "bModifier": "Modifier le logiciel sélectionné",
        "bSupprimer": "Supprimer le logiciel sélectionné",
        "MsgSelLogi": "Veuillez d'abord sélectionner un logiciel dans la liste.",
        # followed by the software name and "?"
        "MsgSupLogi": "Voulez-vous vraiment supprimer le logiciel" + NB,
    },
    "Import": {
        "Etape": "Étape 2 : Importation des données d'Varnolt 2.3",
        "Explication": "Si vous avez déjà une version antérieure d'Varnolt installée sur "
                       "votre poste, vous pouvez importer des données, comme les commentaires "
                       "pour chaque poste, dans Varnolt 2.4. Ces données seront "
                       "désormais conservées sur le réseau plutôt que localement.",
        "Question": "Avez-vous une version antérieur d'Varnolt d'installée ?",
        "Non": "&Non",
        "Oui": "&Oui",
        "Emplacement": "Emplacement d'Varnolt",
        "DirImport": EXAMPLE_IMPORT_FOLDER,
    },
    "Confirm": {
        "Etape": "Confirmation",
        "Explication": "L'assistant va maintenant procéder à la configuration du répertoire partagé.",
        "Explication2": "N'oubliez pas que vous devez avoir les droits d'écriture sur le "
                        "répertoire ci-haut pour la prochaine étape.",
        "Explication3": f"Appuyer sur «{NB}Suivant{NB}» pour débuter la copie des fichiers.",
        "InfoVerifier": "Emplacement du dépôt de données",
    },
    "Terminer": {
        "ConfigEnd": "Configuration du répertoire partagé terminée !",
        "Explication": "La copie de fichiers dans le répertoire partagé est maintenant terminée.",
        "Explication2": "Dans ce répertoire vous retrouverez :",
        **memo_lines(5, [
            "- L'exécutable servant à faire la prise d'inventaire (Dozuvezad.exe)",
            "- Les fichiers .inv contenant l'information sur les postes inventoriés",
            "- Le fichier config.ini où sont conservé les logiciels spéciaux entrés (si lieu)",
        ]),
        "Explication3": f"Appuyer sur «{NB}Suivant{NB}» pour choisir la méthode de prise d'inventaire.",
    },
    "Methode": {
        "Etape": "Méthode de prise d'inventaire",
        "Explication": "Pour recenser un poste, l'exécutable Dozuvezad.exe doit être exécuté sur "
                       "celui-ci. Un fichier .inv contenant l'information sur le poste sera alors produit. "
                       "Vous pouvez donc utiliser divers outils pour faire la prise d'inventaire : "
                       "scripts de démarrage, taches planifiés, sur diskette, etc.",
        "Explication2": "Comme le recensement d'un poste prend en moyenne 4 secondes à se "
                        "faire, nous vous conseillons d'utiliser le script de démarrage pour recenser "
                        "vos postes chaque fois qu'ils se connectent sur le réseau.",
        "Explication3": "Un assistant peut générer pour vous la ligne que vous devrez ajouter à vos "
                        "scripts de démarrage pour automatiser la prise d'inventaire.",
        "Question": "Désirez-vous démarrer l'assistant aux scripts de démarrage?",
        "Non": "&Non, je veux quitter l'assistant de configuration maintenant.",
        "Oui": "&Oui",
    },
    "Script": {
        "Etape": "Assistant aux scripts de démarrage",
        "Architecture": "Architecture réseau",
        "Unique": "Avec nom de poste unique (Microsoft, Novell, etc. )",
        "PasUnique": "Avec nom de poste dupliqué (Novell et autres)",
        "TypeConnexion": "Type de connexion réseau",
        "Partage": "Partage",
        "rbMap": "Lecteur réseau (plus rapide)",
        "NomServeur": "Nom du serveur",
        "NomPartage": "Nom de partage",
        "Map": "Lecteur réseau",
        "Optimiser": "Optimisation pour les réseaux plus lents (seul les fichiers contenant "
                     "l'information des postes sont transfèrés sur le réseau)",
        "eServeur": "Serveur01",
        "eShare": EXAMPLE_SHARE,
        "eMap": EXAMPLE_MAPPED_FOLDER,
        "AAjouter": "Lignes de commande à ajouter au script de démarrage",
        "CopyCommand": "Copier les lignes de commande dans le presse-papiers",
    },
    "Fin": {
        "Etape": "La configuration de la partie serveur est terminée.",
        "Explication": "Maintenant que la partie serveur d'Varnolt est installé et que votre "
                       "répertoire partagé est en place, vous pouvez installer la partie client qui vous "
                       "permettra de consulter votre inventaire.",
    },
    "Msg": {
        # ConfirmQuit, two line breaks, ConfirmQuit2
        "ConfirmQuit": "La configuration de la partie serveur n'est pas terminée.",
        "ConfirmQuit2": "Voulez-vous vraiment quitter l'assistant de configuration ?",
        "NotExist": f"Ce dossier ne contient pas de dossier «{NB}Tables{NB}». Veuillez indiquer le dossier "
                    "d'installation de la version antérieure d'Varnolt.",
        "CreateDir": "Ce répertoire n'existe pas. Voulez-vous le créer ?",
        # alone, or after "<repository>NetFile "
        "ProblemCreation": "Impossible de créer le répertoire.",
        "ErreurCommentaires": "Une erreur est survenue lors de l'importation des commentaires de la version antérieure.",
        # ProblemCopy + repository path + ProblemCopySuite
        "ProblemCopy": f"Un problème est survenu lors de la préparation du répertoire «{NB}",
        "ProblemCopySuite": f"{NB}». Vérifiez que vous avez les droits d'écriture sur ce répertoire, "
                            f"puis appuyez de nouveau sur «{NB}Suivant{NB}».",
        "PasAccessProp": "Impossible d'afficher les propriétés de ce répertoire.",
    },
    "TestClientOpen": {
        # Msg1, then per client "-" + workstation + Msg2 + user, then Msg3
        "Msg1": "Le dépôt de données est présentement ouvert par Varnolt sur les postes suivants :",
        "Msg2": ", utilisateur" + NB + ":" + NB,
        "Msg3": "Veuillez fermer Varnolt sur ces postes avant de poursuivre la configuration.",
    },
    "Progress": {
        "Copie": "Copie des fichiers",
        # file name + Vers + destination folder
        "Vers": NB + "vers" + NB,
    },
    "AjoutLogiciel": {
        "NomLogiciel": "Nom du logiciel :",
        "Emplacement": "Emplacement de l'exécutable du logiciel :",
        "Note": "Note : Vous pouvez ajouter plusieurs emplacements de logiciels en les séparants "
                "par des points virgules ( ; )",
        "MsgNomLogi": "Veuillez entrer le nom du logiciel.",
        "MsgPathLogi": "Veuillez entrer l'emplacement de l'exécutable du logiciel.",
        "OpenDlgTitle": "Sélectionner l'exécutable du logiciel",
        "TitleAdd": "Ajouter un logiciel",
        "TitleMod": "Modifier un logiciel",
    },
    "MainInstaller": {
        "Title": "Installation d'Varnolt",
        "FormCaption": "Installation d'Varnolt 2.4",
        "gbInterface": "Interface graphique",
        "memoInterface": "L'interface graphique doit être installée sur le ou les postes d'où vous voulez consulter "
                         "l'inventaire de votre réseau. Elle interprète les données receuillies par le recenseur et "
                         "permet de produire des rapports.",
        "bInterface": "Installation de l'interface graphique",
        "gbConfigServer": "Répertoire de données",
        "memoConfigServer": "La partie serveur d'Varnolt doit être installée sur un poste en Windows "
                            "95/98/Nt/2000/Xp. Toutefois, vous pouvez l'installer sur votre serveur (Novell ou autres) "
                            "à distance si vous avez les droits appropriés. Il suffit d'installer la partie serveur "
                            "d'Varnolt sur un poste et de spécifier l'emplacement de votre serveur dans "
                            "l'utilitaire de configuration.",
        "bConfigServer": "Installation du serveur",
        "bClose": "&Fermer",
        "NotNT": "L'interface graphique ne s'installe que sur Windows NT 4.0, 2000, XP ou 2003.",
        "BDEInUse": "Le moteur de base de données Borland (BDE) est présentement utilisé. Veuillez fermer les "
                    "programmes qui l'utilisent, comme l'interface graphique d'Varnolt, puis recommencer.",
        "BDEInstall": "Le moteur de base de données Borland (BDE) n'est pas encore prêt. Appuyez sur OK pour "
                      "relancer son installation ou sur Annuler pour abandonner.",
        "NoRights": "Vous devez avoir les droits d'administrateur sur ce poste pour installer Varnolt.",
    },
}

Q1, Q2 = "\u201c", "\u201d"  # curly double quotes (0x93, 0x94 in Windows-1252)

ENGLISH = {
    "Form": {
        "Caption": "Server Configuration Wizard",
        "bPrior": "&Previous",
        "bNext": "&Next",
        "bClose": "&Close",
        "bFinish": "&Finish",
    },
    "Intro": {
        "Bienvenue": "Welcome to the server configuration wizard.",
        "Explication": "This wizard sets up the server part of Varnolt. The server part takes a census "
                       "of the computers of your network and gathers their information.",
        "Explication2": "The wizard covers three steps:",
        **memo_lines(8, [
            "1. Set up the shared folder",
            "2. Import the data of an earlier version of Varnolt",
            "3. Choose how the inventory is taken",
        ]),
        "Explication3": f"Press {Q1}Next{Q2} to start the configuration.",
    },
    "RepPart": {
        "Etape": "Step 1: Shared folder setup",
        "Explication": "Each time a workstation runs the census agent, a file holding its information "
                       "is produced. All these files must be copied into the same folder.",
        "Explication2": "Select the folder where these files will be kept. "
                        "Every user must be able to reach this folder over the network.",
        "Explication3": f"Use the {Q1}Properties{Q2} button to change the rights on the chosen folder "
                        "when it is on the computer you are working on.",
        "Emplacement": "Location of the data repository",
        "Proprietes": "P&roperties",
        "EtatPasSelectionne": "State: no folder selected",
        "EtatNotExists": "State: the folder does not exist",
        "EtatVide": "State: empty folder, ready for a new installation",
        "EtatInconnu": "State: the folder is not empty and holds no Varnolt data repository",
        "Etat24": "State: Varnolt 2.4 data repository, it will be upgraded",
        "EtatInferieur": "State: data repository of an earlier version, it will be upgraded to version",
        "EtatEgal": "State: data repository already at version",
        "EtatSuperieur": "State: data repository of a newer version than this wizard, which installs version",
    },
    "ExplRecenseur": {
        "Etape": "Census agent setup (optional)",
        "Explication": "Varnolt detects every program listed in Add/Remove Programs in Windows. "
                       "Unfortunately, a few programs do not register themselves with Windows.",
        "Explication2": "You can tell the census agent to check for a file instead. That way you can also "
                        "inventory the programs that are not listed in Add/Remove Programs.",
        "Question": "Do you want to add special software to detect?",
        "Non": "&No",
        "Oui": "&Yes",
    },
    "ConfRecenseur": {
        "Etape": "Software to detect that is not listed in Add/Remove Programs",
        "Colonne": "Software name",
        "Colonne2": "Location of the software's executable",
        "bAjouter": "Add software",
        "bModifier": "Modify the selected software",
        "bSupprimer": "Delete the selected software",
        "MsgSelLogi": "Please select a software entry in the list first.",
        "MsgSupLogi": "Do you really want to delete the software" + NB,
    },
    "Import": {
        "Etape": "Step 2: Import of Varnolt 2.3 data",
        "Explication": "If an earlier version of Varnolt is installed on your computer, you can import "
                       "its data, such as the comments of each workstation, into Varnolt 2.4. This data "
                       "will then be kept on the network rather than locally.",
        "Question": "Is an earlier version of Varnolt installed?",
        "Non": "&No",
        "Oui": "&Yes",
        "Emplacement": "Location of Varnolt",
        "DirImport": EXAMPLE_IMPORT_FOLDER,
    },
    "Confirm": {
        "Etape": "Confirmation",
        "Explication": "The wizard will now configure the shared folder.",
        "Explication2": "Remember that you need write rights on the folder above for the next step.",
        "Explication3": f"Press {Q1}Next{Q2} to start copying the files.",
        "InfoVerifier": "Location of the data repository",
    },
    "Terminer": {
        "ConfigEnd": "Shared folder setup complete!",
        "Explication": "The files have been copied into the shared folder.",
        "Explication2": "In this folder you will find:",
        **memo_lines(5, [
            "- The executable that takes the inventory (Censagent.exe)",
            "- The .inv files holding the information of the inventoried workstations",
            "- The file Censagent.ini that keeps the special software you entered (if any)",
        ]),
        "Explication3": f"Press {Q1}Next{Q2} to choose how the inventory is taken.",
    },
    "Methode": {
        "Etape": "How the inventory is taken",
        "Explication": "To take the census of a workstation, Censagent.exe must run on it. It then produces "
                       "a .inv file holding the workstation's information. You can use several tools to take "
                       "the inventory: logon scripts, scheduled tasks, floppy disks, etc.",
        "Explication2": "Since the census of a workstation takes about 4 seconds, we recommend running it "
                        "from the logon script, so that each workstation is counted whenever it connects "
                        "to the network.",
        "Explication3": "A wizard can write for you the lines to add to your logon scripts to automate "
                        "the inventory.",
        "Question": "Do you want to start the logon script wizard?",
        "Non": "&No, I want to leave the configuration wizard now.",
        "Oui": "&Yes",
    },
    "Script": {
        "Etape": "Logon script wizard",
        "Architecture": "Network architecture",
        "Unique": "Unique workstation names (Microsoft, Novell, etc.)",
        "PasUnique": "Duplicated workstation names (Novell and others)",
        "TypeConnexion": "Network connection type",
        "Partage": "Share",
        "rbMap": "Network drive (faster)",
        "NomServeur": "Server name",
        "NomPartage": "Share name",
        "Map": "Network drive",
        "Optimiser": "Optimise for slower networks (only the files holding the workstations' "
                     "information travel over the network)",
        "eServeur": "Server01",
        "eShare": EXAMPLE_SHARE,
        "eMap": EXAMPLE_MAPPED_FOLDER,
        "AAjouter": "Command lines to add to the logon script",
        "CopyCommand": "Copy the command lines to the clipboard",
    },
    "Fin": {
        "Etape": "The server part is configured.",
        "Explication": "Now that the server part of Varnolt is installed and your shared folder is in place, "
                       "you can install the client part, with which you will consult your inventory.",
    },
    "Msg": {
        "ConfirmQuit": "The server configuration is not finished.",
        "ConfirmQuit2": "Do you really want to leave the configuration wizard?",
        "NotExist": f"This folder has no {Q1}Tables{Q2} folder. Please give the installation folder "
                    "of the earlier version of Varnolt.",
        "CreateDir": "This folder does not exist. Do you want to create it?",
        "ProblemCreation": "The folder could not be created.",
        "ErreurCommentaires": "An error occurred while importing the comments of the earlier version.",
        "ProblemCopy": f"A problem occurred while preparing the folder {Q1}",
        "ProblemCopySuite": f"{Q2}. Check that you have write rights on this folder, then press {Q1}Next{Q2} again.",
        "PasAccessProp": "The properties of this folder cannot be shown.",
    },
    "TestClientOpen": {
        "Msg1": "The data repository is open in Varnolt on these workstations:",
        "Msg2": ", user:" + NB,
        "Msg3": "Please close Varnolt on these workstations before going on with the configuration.",
    },
    "Progress": {
        "Copie": "Copying files",
        "Vers": NB + "to" + NB,
    },
    "AjoutLogiciel": {
        "NomLogiciel": "Software name:",
        "Emplacement": "Location of the software's executable:",
        "Note": "Note: you can give several locations for one software, separated by semicolons ( ; )",
        "MsgNomLogi": "Please enter the software name.",
        "MsgPathLogi": "Please enter the location of the software's executable.",
        "OpenDlgTitle": "Select the software's executable",
        "TitleAdd": "Add software",
        "TitleMod": "Modify software",
    },
    "MainInstaller": {
        "Title": "Varnolt Setup",
        "FormCaption": "Varnolt 2.4 Setup",
        "gbInterface": "Graphical interface",
        "memoInterface": "The graphical interface must be installed on each computer from which you want to "
                         "consult the inventory of your network. It reads the data gathered by the census agent "
                         "and produces reports.",
        "bInterface": "Install the graphical interface",
        "gbConfigServer": "Data repository",
        "memoConfigServer": "The server part of Varnolt must be installed on a Windows 95/98/NT/2000/XP "
                            "computer. You can however set it up on your server (Novell or others) remotely "
                            "when you have the proper rights: install the server part of Varnolt on a "
                            "workstation and give the location of your server in the configuration utility.",
        "bConfigServer": "Install the server",
        "bClose": "&Close",
        "NotNT": "The graphical interface can only be installed on Windows NT 4.0, 2000, XP or 2003.",
        "BDEInUse": "The Borland database engine (BDE) is in use. Please close the programs that use it, "
                    "such as the Varnolt graphical interface, and try again.",
        "BDEInstall": "The Borland database engine (BDE) is not ready yet. Press OK to run its installation "
                      "again or Cancel to give up.",
        "NoRights": "You need administrator rights on this computer to install Varnolt.",
    },
}


# The wizard's messages about the census agent on this host, and its command-line mode
# ("ServerWizard --help"). Each Msg text is followed by a path or a reason.
FRENCH["Msg"].update({
    "AgentAbsent": "Le recenseur à copier dans le répertoire partagé est introuvable" + NB + ":" + NB,
    "AgentCopyFailed": "Le recenseur n'a pas pu être copié dans le répertoire partagé" + NB + ":" + NB,
    "AgentRunFailed": "Le recensement de cet ordinateur a échoué" + NB + ":" + NB,
    # old table file + TableNameTaken / TableNotMoved + new table file
    "TableNameTaken": NB + "garde son nom, car ce fichier porte déjà le nouveau nom" + NB + ":" + NB,
    "TableNotMoved": NB + "n'a pas pu être renommé en" + NB,
    # number of rows + TreeRowsNotConverted + the old tree table's backup file
    "TreeRowsNotConverted": NB + "lignes de l'ancienne arborescence n'ont donné ni groupe ni appartenance" + NB + ";"
                            + NB + "l'ancienne arborescence est conservée dans" + NB,
})
ENGLISH["Msg"].update({
    "AgentAbsent": "The census agent to copy into the shared folder cannot be found:" + NB,
    "AgentCopyFailed": "The census agent could not be copied into the shared folder:" + NB,
    "AgentRunFailed": "The census of this computer failed:" + NB,
    "TableNameTaken": NB + "keeps its name, because this file already holds the new name:" + NB,
    "TableNotMoved": NB + "could not be renamed to" + NB,
    "TreeRowsNotConverted": NB + "rows of the old group tree gave no group and no membership; the old tree is kept in" + NB,
})
FRENCH["CommandLine"] = {
    "Usage": "Assistant de configuration serveur, mode ligne de commande :",
    "Prepare": "Vérifie et prépare le répertoire partagé : ses dossiers, le recenseur, les tables, "
               "le fichier de version et l'installateur du client.",
    "Import": "Importe les commentaires et l'arborescence des groupes de la version antérieure "
              "installée dans ce dossier.",
    "Yes": "Répond oui aux questions (crée le répertoire partagé s'il n'existe pas).",
    "Script": "Affiche les lignes à ajouter au script de démarrage pour exécuter le recenseur.",
    "Share": "Le répertoire partagé est atteint par \\\\SERVEUR\\PARTAGE\\.",
    "Map": "Le répertoire partagé est atteint par un lecteur réseau.",
    "Mac": "Les noms de poste peuvent se répéter : le recenseur nomme ses fichiers d'après l'adresse MAC.",
    "Optimise": "Copie le recenseur sur le poste et l'y exécute (réseaux plus lents).",
    "Repository": "Le répertoire partagé dont les lignes exécutent le recenseur (sinon celui que "
                  "l'installation fournit).",
    "Lang": "La langue des textes et des valeurs par défaut : fr ou en.",
    "Help": "Affiche ce texte.",
    "Version": "Affiche la version du programme.",
    "ExitCodes": "Codes de sortie : 0 terminé, 1 le travail a échoué, 2 la ligne de commande est incorrecte.",
    # each usage error text is followed by the option or argument it is about (often nothing)
    "ErrExclusive": "--prepare, --script, --help et --version s'excluent mutuellement.",
    "ErrValue": "Il manque une valeur après" + NB,
    "ErrLang": "--lang prend fr ou en.",
    "ErrUnknown": "Argument inconnu" + NB + ":" + NB,
    "ErrNoCommand": "Il faut --prepare, --script, --help ou --version.",
    "ErrPrepareOnly": "Ces options ne vont qu'avec --prepare" + NB + ":" + NB,
    "ErrScriptOnly": "Ces options ne vont qu'avec --script" + NB + ":" + NB,
    "ErrShareMap": "--share et --map s'excluent mutuellement.",
    # path + NotAFolder
    "NotAFolder": NB + ":" + NB + "c'est un fichier, pas un dossier.",
    # folder + NoAgent
    "NoAgent": "Aucun recenseur (*.exe) dans" + NB,
    # MSG/ProblemCopy + path + ProblemCopySuite, outside the window
    "ProblemCopySuite": f"{NB}». Vérifiez que vous avez les droits d'écriture sur ce répertoire, "
                        "puis relancez la commande.",
    # each followed by a number
    "ImportComments": "Commentaires importés" + NB + ":" + NB,
    "ImportGroups": "Groupes ajoutés" + NB + ":" + NB,
    "ImportMemberships": "Postes classés dans un groupe" + NB + ":" + NB,
    # after a question, the answer the command line gave
    "AnsweredYes": "(oui" + NB + ":" + NB + "--yes)",
    "AnsweredNo": "(non" + NB + ":" + NB + "--yes n'est pas donné)",
}
ENGLISH["CommandLine"] = {
    "Usage": "Server configuration wizard, command-line mode:",
    "Prepare": "Checks and prepares the shared folder: its folders, the census agent, the tables, "
               "the version file and the client installer.",
    "Import": "Imports the comments and the group tree of the earlier version installed in that folder.",
    "Yes": "Answers yes to the questions (creates a missing shared folder).",
    "Script": "Prints the lines to add to the logon script to run the census agent.",
    "Share": "The shared folder is reached through \\\\SERVER\\SHARE\\.",
    "Map": "The shared folder is reached through a mapped network drive.",
    "Mac": "Workstation names may repeat: the census agent names its files after the MAC address.",
    "Optimise": "Copies the census agent to the workstation and runs it there (slower networks).",
    "Repository": "The shared folder whose census agent the lines run (otherwise the one the installation ships).",
    "Lang": "The language of the texts and of the defaults: fr or en.",
    "Help": "Shows this text.",
    "Version": "Prints the program's version.",
    "ExitCodes": "Exit codes: 0 done, 1 the work failed, 2 the command line made no sense.",
    "ErrExclusive": "--prepare, --script, --help and --version exclude one another.",
    "ErrValue": "A value is missing after" + NB,
    "ErrLang": "--lang takes fr or en.",
    "ErrUnknown": "Unknown argument:" + NB,
    "ErrNoCommand": "--prepare, --script, --help or --version is needed.",
    "ErrPrepareOnly": "These options belong to --prepare only:" + NB,
    "ErrScriptOnly": "These options belong to --script only:" + NB,
    "ErrShareMap": "--share and --map exclude one another.",
    "NotAFolder": ": is a file, not a folder.",
    "NoAgent": "No census agent (*.exe) in" + NB,
    "ProblemCopySuite": f"{Q2}. Check that you have write rights on this folder, then run the command again.",
    "ImportComments": "Comments imported:" + NB,
    "ImportGroups": "Groups added:" + NB,
    "ImportMemberships": "Workstations filed in a group:" + NB,
    "AnsweredYes": "(yes: --yes)",
    "AnsweredNo": "(no: --yes not given)",
}

def render(texts):
    lines = []
    for section, entries in texts.items():
        lines.append(f"[{section}]")
        for key, value in entries.items():
            assert value == value.strip(" \t") and '"' not in value and "\n" not in value, (section, key)
            lines.append(f"{key}={value}")
        lines.append("")
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def main():
    assert FRENCH.keys() == ENGLISH.keys()
    for section in FRENCH:
        assert FRENCH[section].keys() == ENGLISH[section].keys(), section
    for name, texts in (("French.ini", FRENCH), ("English.ini", ENGLISH)):
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(render(texts))


if __name__ == "__main__":
    main()
