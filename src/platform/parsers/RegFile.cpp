#include "platform/parsers/RegFile.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileErrors.h"

namespace varnolt::platform {
namespace {

constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";
constexpr std::string_view kVersion4Header = "REGEDIT4";
constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";
constexpr std::string_view kOtherRoots[] = {"HKEY_CLASSES_ROOT", "HKEY_USERS", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
                                            "HKEY_PERFORMANCE_DATA"};

struct ExportText {
    std::string text;      // Windows-1252, or (undecided) the bytes as they are
    bool decoded = false;  // the bytes carried their encoding (a byte-order mark or UTF-16)
};

ExportText exportText(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return {utf16leToAnsi(bytes.substr(2)), true};
    if (bytes.starts_with("\xEF\xBB\xBF")) return {utf8ToAnsi(bytes.substr(3)), true};
    // UTF-16LE without its mark: the header's first letter followed by a zero byte.
    if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0') return {utf16leToAnsi(bytes), true};
    return {std::string(bytes), false};
}

// ---- Lines ----------------------------------------------------------------------------------

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isCommentOrEmpty(std::string_view trimmed) { return trimmed.empty() || trimmed.front() == ';'; }

struct LogicalLine {
    std::string text; // trimmed, continuations joined
    int line = 0;
};

// Physical lines joined where a value line ends in a backslash.
std::vector<LogicalLine> logicalLines(const std::vector<std::string>& lines) {
    std::vector<LogicalLine> result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LogicalLine logical{std::string(trimBlanks(lines[i])), static_cast<int>(i) + 1};
        const bool joinable = !logical.text.empty() && logical.text.front() != '[' && logical.text.front() != ';';
        while (joinable && !logical.text.empty() && logical.text.back() == '\\') {
            logical.text.pop_back();
            if (i + 1 >= lines.size()) break;
            logical.text += trimBlanks(lines[++i]);
        }
        result.push_back(std::move(logical));
    }
    return result;
}

// ---- Parsing --------------------------------------------------------------------------------

class RegFileParser {
public:
    RegFileParser(std::string_view fileName, bool unicode) : fileName_(fileName) { file_.unicode = unicode; }

    void parseLine(const LogicalLine& line) {
        line_ = line.line;
        const std::string_view text = line.text;
        if (isCommentOrEmpty(text)) return;
        if (text.front() == '[') return parseKeyLine(text);
        if (text.front() == '"' || text.front() == '@') return parseValueLine(text);
        fail("unrecognized line (expected [key], \"name\"=value, @=value or ; comment)");
    }

    RegFile result() { return std::move(file_); }

private:
    [[noreturn]] void fail(std::string_view problem) const {
        throw EReadError(std::string(fileName_) + ":" + std::to_string(line_) + ": " + std::string(problem));
    }

    void parseKeyLine(std::string_view text) {
        const std::size_t close = text.rfind(']');
        if (close == std::string_view::npos) fail("missing ']' at the end of the key name");
        if (!isCommentOrEmpty(trimBlanks(text.substr(close + 1)))) fail("unexpected text after the key name");
        std::string_view name = text.substr(1, close - 1);
        const bool deletion = name.starts_with('-');
        if (deletion) name.remove_prefix(1);

        const std::size_t slash = name.find('\\');
        const std::string_view root = name.substr(0, slash);
        const std::string_view path = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
        const bool localMachine = sameText(root, kLocalMachine);
        if (localMachine || sameText(root, kCurrentUser)) {
            if (deletion && path.find_first_not_of('\\') == std::string_view::npos)
                fail(std::string(localMachine ? kLocalMachine : kCurrentUser) + " itself cannot be deleted");
            currentRoot_ = localMachine ? RegRoot::LocalMachine : RegRoot::CurrentUser;
            add(deletion ? RegFileChange::Kind::DeleteKey : RegFileChange::Kind::AddKey, std::string(path));
            currentKey_ = deletion ? std::nullopt : std::optional<std::string>(path);
        } else if (isOtherRoot(root)) {
            currentKey_.reset();
        } else {
            fail("unknown registry root \"" + std::string(root) + "\"");
        }
        inSection_ = true;
    }

    static bool isOtherRoot(std::string_view root) {
        for (const auto other : kOtherRoots)
            if (sameText(root, other)) return true;
        return false;
    }

    void parseValueLine(std::string_view text) {
        if (!inSection_) fail("value before the first key");
        std::size_t pos = 0;
        std::string name;
        if (text.front() == '@') pos = 1;
        else name = quotedText(text, pos);
        while (pos < text.size() && isBlank(text[pos])) ++pos;
        if (pos >= text.size() || text[pos] != '=') fail("missing '=' after the value name");
        const std::string_view data = trimBlanks(text.substr(pos + 1));

        if (data == "-") return addValue(RegFileChange::Kind::DeleteValue, std::move(name), {});
        addValue(RegFileChange::Kind::SetValue, std::move(name), valueData(data));
    }

    RegValue valueData(std::string_view data) {
        if (data.starts_with('"')) {
            std::size_t pos = 0;
            std::string content = quotedText(data, pos);
            if (!isCommentOrEmpty(trimBlanks(data.substr(pos)))) fail("unexpected text after the closing quote");
            return regSz(content);
        }
        if (startsWithText(data, "dword:")) return regDword(dwordData(data.substr(6)));
        if (startsWithText(data, "hex:")) return regBinary(hexBytes(data.substr(4)));
        if (startsWithText(data, "hex(")) {
            const std::size_t close = data.find("):");
            if (close == std::string_view::npos) fail("malformed hex(type): value");
            const auto type = hexNumber(data.substr(4, close - 4), 8, "malformed value type in hex(type):");
            return typedValue(type, hexBytes(data.substr(close + 2)));
        }
        fail("unknown value type (expected \"text\", dword:, hex:, hex(type): or -)");
    }

    RegValue typedValue(std::uint32_t type, std::string bytes) const {
        constexpr std::uint32_t kString = 1, kExpandString = 2, kMultiString = 7;
        const bool text = type == kString || type == kExpandString || type == kMultiString;
        if (text && file_.unicode) bytes = utf16leToAnsi(bytes);
        return regBinary(std::move(bytes), static_cast<RegType>(type));
    }

    static bool startsWithText(std::string_view data, std::string_view prefix) {
        return data.size() >= prefix.size() && sameText(data.substr(0, prefix.size()), prefix);
    }

    std::uint32_t dwordData(std::string_view digits) const {
        return hexNumber(trimBlanks(digits), 8, "malformed dword value (expected 1 to 8 hexadecimal digits)");
    }

    std::uint32_t hexNumber(std::string_view digits, std::size_t maxDigits, std::string_view problem) const {
        if (digits.empty() || digits.size() > maxDigits) fail(problem);
        std::uint32_t value = 0;
        for (const char c : digits) {
            const int digit = hexDigitValue(c);
            if (digit < 0) fail(problem);
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        return value;
    }

    // "01,02,ff": bytes of one or two hexadecimal digits separated by commas; a comma may end the
    // list; an empty list is an empty value.
    std::string hexBytes(std::string_view list) const {
        std::string bytes;
        list = trimBlanks(list);
        std::size_t start = 0;
        while (start < list.size()) {
            std::size_t comma = list.find(',', start);
            if (comma == std::string_view::npos) comma = list.size();
            bytes += static_cast<char>(hexNumber(trimBlanks(list.substr(start, comma - start)), 2,
                                                 "malformed byte in hex: list (expected 00 to ff)"));
            start = comma + 1;
        }
        return bytes;
    }

    // The text between the quote at `pos` and its closing quote, \" and \\ unescaped; `pos` ends
    // after the closing quote.
    std::string quotedText(std::string_view text, std::size_t& pos) const {
        std::string content;
        for (++pos; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (c == '"') {
                ++pos;
                return content;
            }
            if (c == '\\' && pos + 1 < text.size() && (text[pos + 1] == '"' || text[pos + 1] == '\\')) ++pos;
            content += text[pos];
        }
        fail("missing closing quote");
    }

    void add(RegFileChange::Kind kind, std::string keyPath) {
        RegFileChange change;
        change.kind = kind;
        change.root = currentRoot_;
        change.keyPath = std::move(keyPath);
        change.line = line_;
        file_.changes.push_back(std::move(change));
    }

    void addValue(RegFileChange::Kind kind, std::string name, RegValue value) {
        if (!currentKey_) return; // another root, or a deleted key
        RegFileChange change;
        change.kind = kind;
        change.root = currentRoot_;
        change.keyPath = *currentKey_;
        change.valueName = std::move(name);
        change.value = std::move(value);
        change.line = line_;
        file_.changes.push_back(std::move(change));
    }

    std::string_view fileName_;
    RegFile file_;
    int line_ = 0;
    bool inSection_ = false;
    std::optional<std::string> currentKey_; // the key whose values follow
    RegRoot currentRoot_ = RegRoot::LocalMachine;
};

} // namespace

RegFile parseRegFile(std::string_view bytes, std::string_view fileName) {
    const ExportText content = exportText(bytes);
    auto lines = logicalLines(splitLines(content.text));
    std::size_t first = 0;
    while (first < lines.size() && lines[first].text.empty()) ++first;
    const std::string_view header = first < lines.size() ? std::string_view(lines[first].text) : std::string_view();
    const bool version5 = header == kVersion5Header;
    if (!version5 && header != kVersion4Header) {
        const int line = first < lines.size() ? lines[first].line : 1;
        throw EReadError(std::string(fileName) + ":" + std::to_string(line) +
                         ": not a registry export (the first line must be \"" + std::string(kVersion5Header) +
                         "\" or \"" + std::string(kVersion4Header) + "\")");
    }
    // A version 5 file without a byte-order mark is UTF-8 (its header is plain ASCII either way).
    if (version5 && !content.decoded) lines = logicalLines(splitLines(utf8ToAnsi(content.text)));

    RegFileParser parser(fileName, version5);
    for (std::size_t i = first + 1; i < lines.size(); ++i) parser.parseLine(lines[i]);
    return parser.result();
}

RegFile loadRegFile(const std::string& hostPath) {
    std::ifstream file(hostPath, std::ios::binary);
    if (!file.is_open())
        throw EFOpenError(fileErrorMessage("open", hostPath, errnoReason(errno)));
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) throw EFOpenError("Cannot read file \"" + hostPath + "\"");
    return parseRegFile(bytes.str(), hostPath);
}

} // namespace varnolt::platform
