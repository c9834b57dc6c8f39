// Fuzzes the INI loader with any bytes, in both load modes, and checks what the store answers:
//   - every lookup agrees with a plain scan of the loaded lines (the last duplicate wins);
//   - the written text has CR LF line ends only and no NUL byte;
//   - in literal mode, loading the written text again writes the same text;
//   - the typed reads and the conversions take every loaded value without failing;
//   - a value written with WriteString reads back as one line.
#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/uMyIniFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using varnolt::TIniLoadMode;
using varnolt::TMemIniFile;

void check(bool condition) {
    if (!condition) std::abort();
}

struct ModelSection {
    std::string name;
    std::vector<std::string> lines;
};

// Sections read back from the written text by a plain parse: "[name]", its lines, an empty line.
std::vector<ModelSection> parseWritten(const std::string& text) {
    std::vector<ModelSection> sections;
    bool inSection = false;
    for (const std::string& line : varnolt::splitLines(text)) {
        if (!inSection) {
            check(line.size() >= 2 && line.front() == '[' && line.back() == ']');
            sections.push_back({line.substr(1, line.size() - 2), {}});
            inSection = true;
        } else if (line.empty()) {
            inSection = false;
        } else {
            sections.back().lines.push_back(line);
        }
    }
    check(!inSection);
    return sections;
}

// The value a read must find: the last line of that name in the last section of that name.
const std::string* expectedValue(const std::vector<ModelSection>& model, const std::string& section,
                                 const std::string& name) {
    for (std::size_t s = model.size(); s-- > 0;) {
        if (!varnolt::sameText(model[s].name, section)) continue;
        for (std::size_t i = model[s].lines.size(); i-- > 0;) {
            const std::string& line = model[s].lines[i];
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos && varnolt::sameText(std::string_view(line).substr(0, equals), name))
                return &line;
        }
        return nullptr;
    }
    return nullptr;
}

void checkLookups(const TMemIniFile& ini) {
    const std::vector<ModelSection> model = parseWritten(ini.Text());
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    check(sections.size() == model.size());
    for (const ModelSection& section : model) {
        for (const std::string& line : section.lines) {
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string name = line.substr(0, equals);
            const std::string* found = expectedValue(model, section.name, name);
            const std::string value = ini.ReadString(section.name, name, "\x01missing");
            // A section hidden by a later one of the same name answers nothing of its own.
            check(found == nullptr ? value == "\x01missing" : value == found->substr(found->find('=') + 1));
            varnolt::TByteStream stream;
            ini.ReadBinaryStream(section.name, name, stream);
            (void)ini.ReadInteger(section.name, name, 0);
            (void)ini.ReadFloat(section.name, name, 0);
            (void)ini.ReadDate(section.name, name, 0);
            (void)ini.ReadDateTime(section.name, name, 0);
            (void)ini.ReadTime(section.name, name, 0);
            double number = 0;
            if (varnolt::TryStrToFloat(value, number)) {
                double again = 0;
                check(varnolt::TryStrToFloat(varnolt::FloatToStr(number), again));
            }
        }
    }
}

void checkWrittenText(const std::string& text) {
    check(text.find('\0') == std::string::npos);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') check(i + 1 < text.size() && text[i + 1] == '\n');
        if (text[i] == '\n') check(i > 0 && text[i - 1] == '\r');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);

    TMemIniFile normal = TMemIniFile::FromText(content, TIniLoadMode::Normal);
    checkLookups(normal);
    checkWrittenText(normal.Text());

    const TMemIniFile literal = TMemIniFile::FromText(content, TIniLoadMode::Literal);
    checkLookups(literal);
    const std::string written = literal.Text();
    checkWrittenText(written);
    check(TMemIniFile::FromText(written, TIniLoadMode::Literal).Text() == written);

    // The input's first bytes as a value: whatever they hold, one entry stays one line.
    const std::string_view value = content.substr(0, 64);
    normal.WriteString("Fuzz", "Value", value);
    const std::string readBack = normal.ReadString("Fuzz", "Value", "");
    check(readBack.size() == value.size());
    check(readBack.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    checkWrittenText(normal.Text());

    int integer = 0;
    varnolt::TryStrToInt(value, integer);
    return 0;
}
