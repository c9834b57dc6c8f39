#pragma once
// The INI store: every configuration, language, list and log file of the system is read and written
// through TMemIniFile. The whole file is loaded at creation, reads and writes work in memory, and the
// file is written back whole only by UpdateFile.
//
// Loading: lines end at CR LF, a lone CR or a lone LF, and a NUL byte ends the text. Each line is
// trimmed of bytes below 33; blank lines, ';' comments and lines before the first "[section]" header
// are dropped. A header opens a new section even when its name is already used (lookups then find
// the last one). On name=value lines both parts are trimmed and, unless the store is opened in
// literal mode, every '"' of the line is deleted. Other lines are kept as they are.
//
// Writing (UpdateFile): "[name]", the section's lines, one empty line, for every section; every line
// ends with CR LF. Text is Windows-1252 bytes; no byte-order mark.
//
// Lookups of sections and names ignore letter case by Windows-1252 rules.
//
// The typed operations use fixed regional settings (the host's locale is never consulted): short
// date dd/MM/yyyy with '/', long time hh:mm:ss, decimal separator '.'. Dates are TDateTime
// (shared/DateTime.h: a double counting days since 30/12/1899).
//
// File names are host paths. An existing file is found whatever the letter case of its name and of
// its folders (shared/FileNames.h), and UpdateFile writes back into that file rather than create a
// second one whose name differs only in letter case.
#include "shared/DateTime.h"
#include "shared/THashedStringList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

enum class TIniLoadMode { Normal, Literal };

// A byte stream with a position, for the binary operations.
struct TByteStream {
    std::vector<std::uint8_t> Bytes;
    std::size_t Position = 0;
};

class TCustomIniFile {
public:
    explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(TCustomIniFile&&) = default;
    TCustomIniFile& operator=(TCustomIniFile&&) = default;

    const std::string& FileName() const { return fileName_; }

    // The value of the entry; `def` when the section or the entry is missing. An entry with an empty
    // value gives the empty text.
    virtual std::string ReadString(std::string_view section, std::string_view ident,
                                   std::string_view def) const = 0;
    virtual void WriteString(std::string_view section, std::string_view ident, std::string_view value) = 0;

    // Integer rules of StrToInt (shared/Convert.h), "0x1F" included; any other text gives `def`.
    virtual int ReadInteger(std::string_view section, std::string_view ident, int def) const;
    virtual void WriteInteger(std::string_view section, std::string_view ident, int value);
    // True when the stored integer is not 0; a text that is no integer gives `def`.
    virtual bool ReadBool(std::string_view section, std::string_view ident, bool def) const;
    virtual void WriteBool(std::string_view section, std::string_view ident, bool value);  // "1" / "0"
    // Decodes the hexadecimal value into the stream at its position, which is left unchanged. Pairs
    // are decoded until the first pair that is not two hexadecimal digits; the stream then ends after
    // the decoded bytes. Returns the number of bytes from the position to the stream's end; an empty
    // or missing value returns 0 and leaves the stream alone.
    virtual std::size_t ReadBinaryStream(std::string_view section, std::string_view ident,
                                         TByteStream& stream) const;
    // Missing, empty or unconvertible values give `def`.
    virtual TDateTime ReadDate(std::string_view section, std::string_view ident, TDateTime def) const;
    virtual TDateTime ReadDateTime(std::string_view section, std::string_view ident, TDateTime def) const;
    virtual double ReadFloat(std::string_view section, std::string_view ident, double def) const;
    virtual TDateTime ReadTime(std::string_view section, std::string_view ident, TDateTime def) const;
    // Writes the bytes from the stream's position to its end as upper-case hexadecimal digits, high
    // half first; the stream's position moves to its end.
    virtual void WriteBinaryStream(std::string_view section, std::string_view ident, TByteStream& stream);
    virtual void WriteDate(std::string_view section, std::string_view ident, TDateTime value);
    virtual void WriteDateTime(std::string_view section, std::string_view ident, TDateTime value);
    virtual void WriteFloat(std::string_view section, std::string_view ident, double value);
    virtual void WriteTime(std::string_view section, std::string_view ident, TDateTime value);

    // The name part of every line of the section, in order (empty for a line without '=').
    virtual void ReadSection(std::string_view section, std::vector<std::string>& names) const = 0;
    // The names of all sections, in order, duplicates included.
    virtual void ReadSections(std::vector<std::string>& sections) const = 0;
    // Every line of the section, unchanged.
    virtual void ReadSectionValues(std::string_view section, std::vector<std::string>& lines) const = 0;
    virtual void EraseSection(std::string_view section) = 0;
    virtual void DeleteKey(std::string_view section, std::string_view ident) = 0;
    virtual void UpdateFile() = 0;

    // True when the section holds at least one line.
    bool SectionExists(std::string_view section) const;
    // True when a read of the entry finds it.
    bool ValueExists(std::string_view section, std::string_view ident) const;

private:
    std::string fileName_;
};

class TMemIniFile : public TCustomIniFile {
public:
    // Loads the host file `fileName`; a missing file (or an empty name) gives an empty store. A file
    // that exists but cannot be read throws EFOpenError ("Cannot open file "<name>". <reason>").
    explicit TMemIniFile(const std::string& fileName, TIniLoadMode mode = TIniLoadMode::Normal);
    // A store loaded from bytes read elsewhere; its file name is empty, so UpdateFile fails with
    // EFCreateError.
    static TMemIniFile FromText(std::string_view content, TIniLoadMode mode = TIniLoadMode::Normal);

    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view def) const override;
    // Replaces the line that a read would find, or appends name=value at the end of the section (a
    // missing section is appended first). Line breaks and NUL bytes in the texts become blanks: one
    // entry stays one line of the file.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
    void ReadSection(std::string_view section, std::vector<std::string>& names) const override;
    void ReadSections(std::vector<std::string>& sections) const override;
    void ReadSectionValues(std::string_view section, std::vector<std::string>& lines) const override;
    void EraseSection(std::string_view section) override;
    void DeleteKey(std::string_view section, std::string_view ident) override;
    // Removes every section; the file is untouched until UpdateFile.
    void Clear();
    // Writes the whole store as the file's new content (host::WriteWholeFile: a temporary file in the
    // same folder, then a rename, so a cut-off write never leaves a half file and a link at the
    // file's name is replaced, not followed). Throws EFCreateError ("Cannot create file "<name>".
    // <reason>") when the file cannot be created, EWriteError when writing fails.
    void UpdateFile() override;

    // The file content that UpdateFile writes.
    std::string Text() const;
    TIniLoadMode LoadMode() const { return mode_; }

private:
    TMemIniFile(const std::string& fileName, TIniLoadMode mode, std::string_view content);
    void loadText(std::string_view content);
    void loadLine(std::string_view rawLine, THashedStringList*& current);
    THashedStringList& addSection(std::string name);
    const THashedStringList* findSection(std::string_view section) const;
    THashedStringList* findSection(std::string_view section);

    TIniLoadMode mode_;
    THashedStringList sections_;
};

} // namespace varnolt
