/*
 * An INI store that loads a whole file into memory. Each section is a THashedStringList of its
 * lines, owned through sections_ by section name. TCustomIniFile builds its integer, bool,
 * hexadecimal, date and float operations on the virtual ReadString and WriteString, so a subclass
 * only supplies text access and section handling. TMemIniFile parses the text once when it is
 * constructed. Every later read and write works on the in-memory lists. UpdateFile renders them
 * with Text and writes the whole file again.
 */
#include "shared/uMyIniFiles.h"

#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/FileErrors.h"
#include "shared/Errors.h"
#include "shared/FileNames.h"
#include "shared/host/HostFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace varnolt {
namespace {

// The deleter closes the file on every exit from readWholeFile, including the throws; unique_ptr
// never calls it for a null handle.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A file exists for the store when it is there and is not a folder.
bool fileExists(const std::string& path) {
    // The error_code overload makes a missing path or an unreadable folder count as absent instead
    // of throwing.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string readWholeFile(const std::string& displayName, const std::string& path) {
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) throw EFOpenError(fileErrorMessage("open", displayName, errnoReason(errno)));
    std::string content;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, count);
    // A zero from fread means either end of file or a failure; ferror tells them apart, and a read
    // failure is reported like an open failure.
    if (std::ferror(file.get()))
        throw EFOpenError(fileErrorMessage("open", displayName, errnoReason(errno)));
    return content;
}

// One entry must stay one line of the file: line breaks and NUL bytes become blanks.
std::string oneLine(std::string_view text) {
    std::string out(text);
    // For example, "a\r\nb" becomes "a  b", with two blanks.
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return out;
}

bool isSectionHeader(std::string_view line) {
    // "[]" counts as a header with an empty name; a lone "[" does not.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

std::string entryLine(std::string_view line, TIniLoadMode mode) {
    const std::size_t equals = line.find('=');
    // The split is at the first '=', so "a = b=c" becomes "a=b=c". In Normal mode, `name = "x"`
    // becomes `name=x`. Callers pass only lines that contain '='.
    std::string joined = trimText(line.substr(0, equals)) + "=" + trimText(line.substr(equals + 1));
    if (mode == TIniLoadMode::Normal) std::erase(joined, '"');
    return joined;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

// ---- TCustomIniFile: typed operations built on ReadString / WriteString -------------------------

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) const {
    std::string text = ReadString(section, ident, "");
    // "0x1F" becomes "$1F" for StrToIntDef's '$' hexadecimal form; the size check requires at
    // least one character after the prefix.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.replace(0, 2, "$");
    return StrToIntDef(text, def);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) const {
    // def is mapped to 1 or 0, so a missing or non-integer entry gives def back, and any nonzero
    // value such as "2" reads as true.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

std::size_t TCustomIniFile::ReadBinaryStream(std::string_view section, std::string_view ident,
                                             TByteStream& stream) const {
    const std::string text = ReadString(section, ident, "");
    if (text.empty()) return 0;
    std::vector<std::uint8_t> decoded;
    decoded.reserve(text.size() / 2);
    // The loop stops before a trailing odd digit, so "4A5" decodes to the single byte 0x4A.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = hexDigitValue(text[i]), low = hexDigitValue(text[i + 1]);
        // Decoding stops at the first bad pair: "41zz42" gives one byte.
        if (high < 0 || low < 0) break;
        decoded.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    // Bytes from Position onward are replaced, and the stream is cut to Position plus the decoded
    // count, even when that count is 0.
    stream.Bytes.resize(stream.Position + decoded.size());
    std::copy(decoded.begin(), decoded.end(), stream.Bytes.begin() + static_cast<std::ptrdiff_t>(stream.Position));
    return decoded.size();
}

void TCustomIniFile::WriteBinaryStream(std::string_view section, std::string_view ident, TByteStream& stream) {
    std::string text;
    // If Position lies past the end, no bytes are written and the value is the empty text.
    for (std::size_t i = std::min(stream.Position, stream.Bytes.size()); i < stream.Bytes.size(); ++i) {
        // For example, byte 0xA7 is written as 'A' then '7'.
        text += kHexDigits[stream.Bytes[i] >> 4];
        text += kHexDigits[stream.Bytes[i] & 0x0F];
    }
    stream.Position = std::max(stream.Position, stream.Bytes.size());
    WriteString(section, ident, text);
}

namespace {

// Reads a typed value with `convert`; an empty or unconvertible text gives `def`.
template <typename Value, typename Convert>
Value readConverted(const TCustomIniFile& ini, std::string_view section, std::string_view ident, Value def,
                    Convert convert) {
    const std::string text = ini.ReadString(section, ident, "");
    Value value = def;
    // def is returned explicitly because a failed convert may already have changed value.
    if (text.empty() || !convert(text, value)) return def;
    return value;
}

} // namespace

TDateTime TCustomIniFile::ReadDate(std::string_view section, std::string_view ident, TDateTime def) const {
    return readConverted(*this, section, ident, def, TryStrToDate);
}

TDateTime TCustomIniFile::ReadDateTime(std::string_view section, std::string_view ident, TDateTime def) const {
    return readConverted(*this, section, ident, def, TryStrToDateTime);
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double def) const {
    return readConverted(*this, section, ident, def, TryStrToFloat);
}

TDateTime TCustomIniFile::ReadTime(std::string_view section, std::string_view ident, TDateTime def) const {
    return readConverted(*this, section, ident, def, TryStrToTime);
}

void TCustomIniFile::WriteDate(std::string_view section, std::string_view ident, TDateTime value) {
    WriteString(section, ident, DateToStr(value));
}

void TCustomIniFile::WriteDateTime(std::string_view section, std::string_view ident, TDateTime value) {
    WriteString(section, ident, DateTimeToStr(value));
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

void TCustomIniFile::WriteTime(std::string_view section, std::string_view ident, TDateTime value) {
    WriteString(section, ident, TimeToStr(value));
}

bool TCustomIniFile::SectionExists(std::string_view section) const {
    std::vector<std::string> names;
    // A section that is present but has no lines, such as a bare header, counts as not existing.
    ReadSection(section, names);
    return !names.empty();
}

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    std::vector<std::string> names;
    ReadSection(section, names);
    // The name comparison ignores letter case.
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return sameText(name, ident); });
}

// ---- TMemIniFile -------------------------------------------------------------------------------

TMemIniFile::TMemIniFile(const std::string& fileName, TIniLoadMode mode)
    : TCustomIniFile(fileName), mode_(mode) {
    // An empty name gives an empty store without looking for a file.
    if (fileName.empty()) return;
    const std::string path = findFileIgnoringCase(fileName);
    // Error messages use the given name; the lookup returns the path as it exists on disk.
    if (fileExists(path)) loadText(readWholeFile(fileName, path));
}

TMemIniFile::TMemIniFile(const std::string& fileName, TIniLoadMode mode, std::string_view content)
    : TCustomIniFile(fileName), mode_(mode) {
    loadText(content);
}

TMemIniFile TMemIniFile::FromText(std::string_view content, TIniLoadMode mode) {
    return TMemIniFile(std::string(), mode, content);
}

void TMemIniFile::loadText(std::string_view content) {
    const std::size_t nul = content.find('\0');
    // Text after a NUL is ignored: "a=1\0b=2" loads only a=1.
    if (nul != std::string_view::npos) content = content.substr(0, nul);
    // current stays null until the first header, so loadLine drops every line that comes before
    // it.
    THashedStringList* current = nullptr;
    for (const std::string& rawLine : splitLines(content)) loadLine(rawLine, current);
}

void TMemIniFile::loadLine(std::string_view rawLine, THashedStringList*& current) {
    const std::string line = trimText(rawLine);
    // The text is trimmed first, so indented comments are skipped as well.
    if (line.empty() || line[0] == ';') return;
    if (isSectionHeader(line)) {
        // The name inside the brackets is trimmed too: "[ Main ]" opens "Main". A repeated header
        // still adds a new section.
        current = &addSection(trimText(std::string_view(line).substr(1, line.size() - 2)));
        return;
    }
    if (current == nullptr) return;
    if (line.find('=') != std::string::npos)
        current->Add(entryLine(line, mode_));
    else
        current->Add(line);
}

THashedStringList& TMemIniFile::addSection(std::string name) {
    // The list lives on the heap, so the reference returned here, and the current pointer in
    // loadText, stay valid as sections_ grows.
    auto lines = std::make_unique<THashedStringList>();
    THashedStringList& added = *lines;
    sections_.Add(std::move(name), std::move(lines));
    return added;
}

const THashedStringList* TMemIniFile::findSection(std::string_view section) const {
    const int index = sections_.IndexOf(section);
    return index < 0 ? nullptr : sections_.Objects(index);
}

THashedStringList* TMemIniFile::findSection(std::string_view section) {
    const int index = sections_.IndexOf(section);
    return index < 0 ? nullptr : sections_.Objects(index);
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view ident,
                                    std::string_view def) const {
    if (const THashedStringList* lines = findSection(section)) {
        const int index = lines->IndexOfName(ident);
        if (index >= 0) return std::string(THashedStringList::ValueOf(lines->Strings(index)));
    }
    return std::string(def);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    // Lookup and storage use the same cleaned name, so an ident "a\nb" finds the line stored as "a
    // b".
    const std::string name = oneLine(ident);
    THashedStringList* lines = findSection(oneLine(section));
    if (lines == nullptr) lines = &addSection(oneLine(section));
    std::string line = name + "=" + oneLine(value);
    const int index = lines->IndexOfName(name);
    // An existing entry is replaced in place, keeping its position in the section.
    if (index >= 0)
        lines->Put(index, std::move(line));
    else
        lines->Add(std::move(line));
}

void TMemIniFile::ReadSection(std::string_view section, std::vector<std::string>& names) const {
    names.clear();
    if (const THashedStringList* lines = findSection(section))
        for (const std::string& line : lines->Texts()) names.emplace_back(THashedStringList::NameOf(line));
}

void TMemIniFile::ReadSections(std::vector<std::string>& sections) const { sections = sections_.Texts(); }

void TMemIniFile::ReadSectionValues(std::string_view section, std::vector<std::string>& lines) const {
    lines.clear();
    if (const THashedStringList* found = findSection(section)) lines = found->Texts();
}

void TMemIniFile::EraseSection(std::string_view section) {
    const int index = sections_.IndexOf(section);
    // Only the section that IndexOf finds is removed; any other section of the same name stays.
    if (index >= 0) sections_.Delete(index);
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    THashedStringList* lines = findSection(section);
    if (lines == nullptr) return;
    const int index = lines->IndexOfName(ident);
    if (index >= 0) lines->Delete(index);
}

void TMemIniFile::Clear() { sections_.Clear(); }

std::string TMemIniFile::Text() const {
    std::vector<std::string> out;
    for (int i = 0; i < sections_.Count(); ++i) {
        // Each section yields its header, its lines and an empty line; a section A holding "x=1"
        // gives "[A]", "x=1", "".
        out.push_back("[" + sections_.Strings(i) + "]");
        const auto& lines = sections_.Objects(i)->Texts();
        out.insert(out.end(), lines.begin(), lines.end());
        out.emplace_back();
    }
    return joinLinesCrLf(out);
}

void TMemIniFile::UpdateFile() {
    // An empty name is passed on unchanged. Otherwise an existing file is matched regardless of
    // letter case, so the write replaces that file.
    const std::string path = FileName().empty() ? FileName() : findFileIgnoringCase(FileName());
    host::WriteWholeFile(path, Text());
    // This runs only once WriteWholeFile has returned.
    noteFileCreated(path);
}

} // namespace varnolt
