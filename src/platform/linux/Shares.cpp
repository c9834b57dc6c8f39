/*
 * Lists the file shares configured on the machine: Samba sections that have a path, and NFS export
 * paths. Both parsers first join backslash-continued lines, then skip comments and blank lines.
 * The Samba parser keeps one open section and emits it when the next header or the end of the text
 * closes it. readShares reads the configuration files and concatenates the results, Samba shares
 * first.
 */
#include "platform/linux/Shares.h"

#include "platform/linux/TextFields.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::linuxbackend {

namespace {

// Samba option names ignore letter case, blanks and underscores ("Path", "print ok").
std::string optionName(std::string_view name) {
    // For example, "Print OK" becomes "printok" and "read_only" becomes "readonly".
    std::string key;
    for (char c : name)
        if (c != ' ' && c != '\t' && c != '_') key += ansiLowerChar(c);
    return key;
}

bool isTrue(std::string_view value) {
    // Normalised like a name, so "Yes", "TRUE" and "1" count as true and anything else is false.
    const std::string v = optionName(value);
    return v == "yes" || v == "true" || v == "1";
}

struct Section {
    std::string name, path;
    bool printable = false;
};

void finish(const Section& section, std::vector<ShareEntry>& shares) {
    // A section is dropped when it lacks a name or a path, or when it is marked printable.
    if (section.name.empty() || section.path.empty() || section.printable) return;
    // The global section is skipped in any letter case.
    if (sameText(section.name, "global")) return;
    shares.push_back({utf8ToAnsi(section.name), utf8ToAnsi(section.path)});
}

// Lines ending with a backslash go on with the next one, without its leading blanks.
constexpr LineContinuation kBackslashContinuation{.escape = '\\', .trimContinuingLines = true};

} // namespace

std::vector<ShareEntry> parseSambaShares(std::string_view smbConf) {
    std::vector<ShareEntry> shares;
    Section section;
    for (const std::string& raw : continuedLines(smbConf, kBackslashContinuation)) {
        const std::string_view line = trimView(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            // The section before a header is closed before the header starts a new one.
            finish(section, shares);
            section = {};
            const std::size_t close = line.find(']');
            // A header without a closing bracket leaves the section unnamed, so its options are
            // read but it is never emitted.
            if (close != std::string_view::npos) section.name = std::string(trimView(line.substr(1, close - 1)));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string key = optionName(line.substr(0, equals));
        const std::string_view value = trimView(line.substr(equals + 1));
        // "path" and its synonym "directory" are both read; a later assignment in the same section
        // replaces an earlier one.
        if (key == "path" || key == "directory") section.path = std::string(value);
        else if (key == "printable" || key == "printok") section.printable = isTrue(value);
    }
    // Closes the last section, which no header follows.
    finish(section, shares);
    return shares;
}

std::vector<ShareEntry> parseNfsExports(std::string_view exports) {
    std::vector<ShareEntry> shares;
    for (const std::string& raw : continuedLines(exports, kBackslashContinuation)) {
        const std::string_view line = trimView(raw);
        if (line.empty() || line.front() == '#') continue;
        std::string path;
        // A quoted path runs to the next quote and may hold blanks; an unclosed quote drops the
        // line.
        if (line.front() == '"') {
            const std::size_t close = line.find('"', 1);
            if (close == std::string_view::npos) continue;
            path = std::string(line.substr(1, close - 1));
        } else {
            // The line is trimmed and not empty, so it has at least one field; its \NNN escapes
            // are decoded, turning "\040" into a blank.
            path = decodeOctalEscapes(blankFields(line).front());
        }
        // Entries that are not absolute paths are skipped.
        if (path.empty() || path.front() != '/') continue;
        const std::string text = utf8ToAnsi(path);
        // An export is named by its own path.
        shares.push_back({text, text});
    }
    return shares;
}

std::vector<ShareEntry> readShares(const SystemFiles& files) {
    std::vector<ShareEntry> shares;
    if (const auto smb = files.read("/etc/samba/smb.conf", 4u << 20)) shares = parseSambaShares(*smb);
    std::vector<std::string> exportFiles{"/etc/exports"};
    // Names come sorted, so drop-in files are read in byte order after /etc/exports; the length
    // test requires at least one character before ".exports".
    for (const std::string& name : files.list("/etc/exports.d"))
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".exports") == 0) exportFiles.push_back("/etc/exports.d/" + name);
    for (const std::string& path : exportFiles)
        if (const auto exports = files.read(path, 4u << 20))
            for (ShareEntry& share : parseNfsExports(*exports)) shares.push_back(std::move(share));
    return shares;
}

} // namespace varnolt::platform::linuxbackend
