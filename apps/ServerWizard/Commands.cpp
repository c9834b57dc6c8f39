/*
 * Runs the parsed command line. It picks the language from --lang or from the language-choice
 * file, then either prints a usage error followed by the help, or runs prepare, script, version or
 * help. Texts from the language files are Windows-1252 and are converted for the terminal by
 * printLine; values taken from the arguments are UTF-8 and pass through utf8ToAnsi before they
 * join those texts. Prepare checks the folders, the repository state and open clients before
 * PrepareRepository, and only then imports the previous version. Any exception ends the run with
 * exit 1 and its message.
 */
#include "Commands.h"

#include "CommandLine.h"
#include "TerminalUi.h"

#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/Language.h"
#include "shared/Paths.h"
#include "wizard/LanguageTexts.h"
#include "wizard/OpenClients.h"
#include "wizard/RepositoryFiles.h"
#include "wizard/RepositoryPreparation.h"
#include "wizard/RepositoryState.h"
#include "wizard/ScriptAgent.h"
#include "wizard/SoftwareListFile.h"
#include "wizard/StartupScript.h"
#include "wizard/tables/ImportPreviousVersion.h"

namespace varnolt::serverwizard {
namespace {

using wizard::LanguageTexts;
using wizard::textOr;

void printLine(std::FILE* stream, const std::string& ansiText) {
    // Every output line goes through terminalText, so line breaks inside a text also become single
    // newlines.
    std::fprintf(stream, "%s\n", terminalText(ansiText).c_str());
}

std::string failureText(std::exception_ptr failure) {
    // The message is followed by the exception's class in parentheses, for example "Access denied
    // (EOSError)".
    const FailureDescription description = describeFailure(failure);
    return description.message + " (" + description.className + ")";
}

// ---- --help ---------------------------------------------------------------------------------

void printHelp(const wizard::WizardTexts& texts, std::FILE* out) {
    // Prints the syntax indented by two spaces and its explanation indented by six. The
    // explanation comes from section CommandLine of the language file, or from the English
    // fallback when the key is absent.
    const auto line = [&](const std::string& syntax, const std::string& key, const std::string& fallback) {
        printLine(out, "  " + syntax);
        printLine(out, "      " + textOr(texts, "CommandLine", key, fallback));
    };
    printLine(out, textOr(texts, "CommandLine", "Usage", "Server configuration wizard, command-line mode:"));
    line("ServerWizard --prepare <folder> [--import <folder>] [--yes]", "Prepare",
         "Checks and prepares the repository folder: its folders, the census agent, the tables, the "
         "version marker and the client installer.");
    line("    --import <folder>", "Import",
         "Imports the comments and the group tree of the previous version installed in that folder.");
    line("    --yes", "Yes", "Answers yes to the questions (creates a missing repository folder).");
    line("ServerWizard --script [--share SERVER SHARE | --map PATH] [--mac] [--optimise] [--repository <folder>] "
         "[--lang fr|en]",
         "Script", "Prints the logon-script lines that run the census agent.");
    line("    --share SERVER SHARE", "Share", "The repository is reached through \\\\SERVER\\SHARE\\.");
    line("    --map PATH", "Map", "The repository is reached through a mapped drive path.");
    line("    --mac", "Mac", "Workstation names may repeat: the agent names its files by MAC address.");
    line("    --optimise", "Optimise", "Copies the agent to the workstation and runs it there (slow networks).");
    line("    --repository <folder>", "Repository",
         "The repository whose census agent the lines run (otherwise the one the installation ships).");
    line("    --lang fr|en", "Lang", "The language of the texts and of the defaults: fr or en.");
    line("ServerWizard --help", "Help", "Shows this text.");
    line("ServerWizard --version", "Version", "Prints the program's version.");
    printLine(out, "");
    printLine(out, textOr(texts, "CommandLine", "ExitCodes",
                          "Exit codes: 0 done, 1 the work failed, 2 the command line made no sense."));
}

void printUsageError(const UsageError& error, const wizard::WizardTexts& texts, std::FILE* messages) {
    // The key's text is followed directly by the subject (often empty), then a blank line and the
    // full help, all on the messages stream.
    printLine(messages, "ServerWizard: " + texts.Text("CommandLine", error.key) + utf8ToAnsi(error.subject));
    printLine(messages, "");
    printHelp(texts, messages);
}

// A path given as a folder that names a file: told, and the run ends.
bool refuseFileAsFolder(const std::string& path, const wizard::WizardTexts& texts, std::FILE* messages) {
    // Anything for which wizard::fileExists does not hold passes this check. A path that does not
    // exist yet is therefore left to the later steps.
    if (!wizard::fileExists(path)) return false;
    printLine(messages, wizard::displayPath(path) +
                            textOr(texts, "CommandLine", "NotAFolder", ": is a file, not a folder."));
    return true;
}

// ---- --script -------------------------------------------------------------------------------

// The agent the lines run: the one the named repository holds, or the one the installation ships.
std::optional<std::string> scriptAgent(const CommandLineOptions& options, const wizard::WizardTexts& texts,
                                       const ProgramContext& context) {
    // This folder is used only to name the place in the "no agent" message. Without --repository
    // it is the program folder's "Dozuvezad" entry.
    const std::string folder = options.scriptRepository
                                   ? includeTrailingPathDelimiter(*options.scriptRepository)
                                   : wizard::entryPath(includeTrailingPathDelimiter(context.programFolder), "Dozuvezad") +
                                         kPathDelimiter;
    // A --repository naming a file is refused before any agent lookup; runScript then returns exit
    // 1.
    if (options.scriptRepository && refuseFileAsFolder(*options.scriptRepository, texts, context.messages))
        return std::nullopt;
    const std::optional<std::string> agent =
        options.scriptRepository ? wizard::RepositoryAgentName(*options.scriptRepository, context.programFolder)
                                 : wizard::ShippedAgentName(context.programFolder);
    // The message is printed only when no agent was found; the empty result makes runScript fail.
    if (!agent)
        printLine(context.messages, textOr(texts, "CommandLine", "NoAgent", "No census agent (*.exe) in ") +
                                        wizard::displayPath(folder));
    return agent;
}

int runScript(const CommandLineOptions& options, const wizard::WizardTexts& texts, int languageCode,
              const ProgramContext& context) {
    const std::optional<std::string> agent = scriptAgent(options, texts, context);
    if (!agent) return kExitFailure;
    wizard::ScriptChoices choices;
    choices.languageCode = languageCode;
    choices.agentName = *agent;
    // The language file's defaults, with literal fallbacks, fill the server, share and mapped path
    // when the options do not.
    choices.server = textOr(texts, "Script", "eServeur", "Serveur01");
    choices.share = textOr(texts, "Script", "eShare", "Zerarirozo");
    choices.mappedPath = textOr(texts, "Script", "eMap", "Z:\\Zerarirozo");
    if (options.share) {
        choices.server = utf8ToAnsi(options.share->first);
        choices.share = utf8ToAnsi(options.share->second);
    }
    if (options.mappedPath) {
        // With --map the line is built through the mapped path, and the default server and share
        // remain unused. Parsing has already refused --share together with --map.
        choices.throughShare = false;
        choices.mappedPath = utf8ToAnsi(*options.mappedPath);
    }
    // --mac turns unique names off, so the agent names its files by MAC address.
    choices.uniqueNames = !options.mac;
    choices.optimise = options.optimise;
    for (const std::string& line : wizard::BuildScript(choices)) printLine(context.out, line);
    return kExitOk;
}

// ---- --prepare ------------------------------------------------------------------------------

bool importFolderUsable(const std::string& importFolder) {
    // A previous-version folder counts as usable only when it holds a "Tables" folder.
    return wizard::directoryExists(wizard::entryPath(includeTrailingPathDelimiter(importFolder), "Tables"));
}

// The composed message, after the failure itself unless a warning of the run has told it already.
// Outside the window there is no Next button to press again: the end of the message says so.
int reportPreparationFailure(const wizard::WizardTexts& texts, const std::string& repository,
                             const std::string& failure, bool alreadyWarned, std::FILE* messages) {
    // The failure text is skipped when it is empty or when a warning already told it, so it is
    // never printed twice. The closing part uses the command-line variant of ProblemCopySuite when
    // the language file has one.
    if (!alreadyWarned && !failure.empty()) printLine(messages, failure);
    printLine(messages, texts.Text("MSG", "ProblemCopy") + wizard::displayPath(repository) +
                            textOr(texts, "CommandLine", "ProblemCopySuite", texts.Text("MSG", "ProblemCopySuite")));
    return kExitFailure;
}

void printImportSummary(const wizard::ImportSummary& summary, const wizard::WizardTexts& texts, std::FILE* messages) {
    printLine(messages, textOr(texts, "CommandLine", "ImportComments", "Comments imported: ") +
                            std::to_string(summary.comments));
    printLine(messages, textOr(texts, "CommandLine", "ImportGroups", "Groups added: ") + std::to_string(summary.groups));
    printLine(messages, textOr(texts, "CommandLine", "ImportMemberships", "Workstations filed in a group: ") +
                            std::to_string(summary.memberships));
}

void importPreviousVersion(const CommandLineOptions& options, const std::string& repository,
                           const wizard::WizardTexts& texts, const ProgramContext& context) {
    // Without --import the folder is an empty string, and the flag passed next tells the import
    // that no folder was given.
    const wizard::DataModulePaths paths{repository, options.importFolder.value_or(""), context.programFolder};
    const wizard::ImportSummary summary = wizard::ImportPreviousVersionData(
        paths, options.importFolder.has_value(), [&](const wizard::CommentImportResult& result) {
            printLine(context.messages, texts.Text("Msg", "ErreurCommentaires"));
            printLine(context.messages, result.errorMessage + " (" + result.errorClass + ")");
        });
    // The counts are printed only when a previous version was named.
    if (options.importFolder) printImportSummary(summary, texts, context.messages);
}

// The folders the command names, checked before anything is created.
bool foldersUsable(const CommandLineOptions& options, const wizard::WizardTexts& texts, TerminalUi& ui,
                   std::FILE* messages) {
    // The repository is checked first, then the import folder: it must not be a file, and it must
    // hold "Tables". Otherwise the NotExist warning is shown and the run ends before anything is
    // created.
    if (refuseFileAsFolder(options.repository, texts, messages)) return false;
    if (!options.importFolder) return true;
    if (refuseFileAsFolder(*options.importFolder, texts, messages)) return false;
    if (importFolderUsable(*options.importFolder)) return true;
    ui.Warn(texts.Text("Msg", "NotExist"));
    return false;
}

int runPrepare(const CommandLineOptions& options, const wizard::WizardTexts& texts, const ProgramContext& context) {
    // This text follows every question in the log, so the log shows how --yes answered it.
    const std::string answer = options.yes ? textOr(texts, "CommandLine", "AnsweredYes", "(yes: --yes)")
                                           : textOr(texts, "CommandLine", "AnsweredNo", "(no: --yes not given)");
    TerminalUi ui(options.yes, answer, context.messages, context.drawProgressBar);
    if (!foldersUsable(options, texts, ui, context.messages)) return kExitFailure;
    // Declared before the check so that both the state check and PrepareRepository run inside the
    // same scope.
    const FileNameIndexScope oneListingPerFolder; // the checks and the run share the listings
    const wizard::RepositoryCheck check = wizard::CheckRepositoryState(options.repository, texts, ui);
    // The state's label is printed whatever the state; only states that allow the wizard's Next
    // step go on.
    printLine(context.messages, check.label);
    if (!wizard::allowsNext(check.state)) return kExitFailure;
    // A true result ends the run with exit 1 before anything is copied.
    if (wizard::CheckClientsOpen(check.path, texts, ui)) return kExitFailure;

    wizard::SoftwareListModel softwareList;
    wizard::LoadSoftwareList(softwareList, check.path, wizard::agentListFileName(context.programFolder));
    wizard::PreparationSettings settings;
    settings.repository = check.path;
    settings.wizardFolder = context.programFolder;
    settings.importFolder = options.importFolder.value_or("");
    std::string failure;
    // Clears warnings raised by the checks above, so that the flag read after a failure reflects
    // only PrepareRepository's own warnings.
    ui.takeWarned();
    // PrepareRepository writes its failure text through the pointer; reportPreparationFailure
    // always returns exit 1.
    if (!wizard::PrepareRepository(settings, softwareList, texts, ui, &failure))
        return reportPreparationFailure(texts, check.path, failure, ui.takeWarned(), context.messages);

    // The previous version is imported only after a successful preparation, into the checked
    // repository path.
    importPreviousVersion(options, check.path, texts, context);
    printLine(context.messages, texts.Text("Terminer", "ConfigEnd"));
    return kExitOk;
}

} // namespace

int runCommandLine(const std::vector<std::string>& arguments, const ProgramContext& context) {
    // Parsing happens outside the try block; reading the language and building the texts happen
    // inside it. If the language files cannot be read, even a usage error ends with exit 1 rather
    // than 2.
    const ParseResult parsed = parseCommandLine(arguments);
    try {
        // The language-choice file is read only when --lang does not choose.
        const int languageCode =
            parsed.options.languageCode ? *parsed.options.languageCode : ReadLangCode(context.programFolder);
        const TLanguage language(languageFolder(context.programFolder), languageCode);
        const LanguageTexts texts(language);
        if (parsed.error) {
            printUsageError(*parsed.error, texts, context.messages);
            return kExitUsage;
        }
        switch (parsed.options.command) {
        case Command::Prepare: return runPrepare(parsed.options, texts, context);
        case Command::Script: return runScript(parsed.options, texts, languageCode, context);
        case Command::Version:
            printLine(context.out, "ServerWizard " + wizard::VersionDisplay(wizard::WizardVersion));
            return kExitOk;
        case Command::Help:
        // Help goes to the result stream with exit 0; a usage error goes to the messages stream
        // with exit 2.
        case Command::None: printHelp(texts, context.out); return kExitOk;
        }
    } catch (...) {
        printLine(context.messages, failureText(std::current_exception()));
    }
    // Reached after an exception has been printed.
    return kExitFailure;
}

} // namespace varnolt::serverwizard
