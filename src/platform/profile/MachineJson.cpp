/*
 * Turns a machine-description JSON document into the fields of a ProfilePlatform. applyMachineJson
 * parses the text, then reads the top-level members in a fixed order through Members, which pairs
 * a JSON object with its dotted path. MachineReader checks type and range and throws EReadError
 * naming the file and that path. Missing and null members read as 0 or empty text, and a missing
 * parent makes everything below it missing. Lists and maps are cleared before filling. A failure
 * stops at the first bad member, leaving members already read assigned.
 */
#include "platform/profile/MachineJson.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/profile/ProfilePlatform.h"
#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/DateTime.h"
#include "shared/Errors.h"

namespace varnolt::platform::profile {
namespace {

using nlohmann::json;

// Reads members with the profile's rules and names the member in every error.
class MachineReader {
public:
    // Only the view is kept, so the file name's storage must outlive the reader.
    explicit MachineReader(std::string_view fileName) : fileName_(fileName) {}

    // Messages read like "machine.json: Pack.Devices[2].Name must be a text".
    [[noreturn]] void fail(const std::string& where, std::string_view problem) const {
        throw EReadError(std::string(fileName_) + ": " + where + " " + std::string(problem));
    }

    // The member, or nullptr when it is missing or null. `object` must be an object (or null).
    const json* member(const json* object, const std::string& where, const char* name) const {
        // A null object means an enclosing member was missing, which spreads that missing state to
        // every member below it.
        if (!object) return nullptr;
        if (!object->is_object()) fail(where, "must be an object");
        const auto found = object->find(name);
        // A JSON null counts exactly as an absent member.
        if (found == object->end() || found->is_null()) return nullptr;
        return &*found;
    }

    std::string text(const json* value, const std::string& where) const {
        if (!value) return {};
        if (!value->is_string()) fail(where, "must be a text");
        // The JSON text is UTF-8 and is converted with utf8ToAnsi.
        return utf8ToAnsi(value->get_ref<const std::string&>());
    }

    template <typename Int>
    Int integer(const json* value, const std::string& where) const {
        if (!value) return 0;
        // Positive numbers are checked as unsigned, negative ones through fitsSigned.
        // Floating-point numbers, booleans and texts fail, as does 300 for std::uint8_t, whose
        // message gives the range 0 to 255.
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())
                              : value->is_number_integer() && fitsSigned<Int>(value->get<std::int64_t>());
        if (!fits)
            fail(where, "must be a whole number from " + std::to_string(std::numeric_limits<Int>::min()) + " to " +
                            std::to_string(std::numeric_limits<Int>::max()));
        // The cast comes after the range check, so it never truncates.
        return value->is_number_unsigned() ? static_cast<Int>(value->get<std::uint64_t>())
                                           : static_cast<Int>(value->get<std::int64_t>());
    }

    // A 32-bit unsigned value, also accepted as the signed number of the same bits (recordings of
    // display memory from 2 GiB on may hold it negative).
    std::uint32_t dword(const json* value, const std::string& where) const {
        if (!value) return 0;
        // The accepted range is -2147483648 to 4294967295.
        constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t kHighest = std::numeric_limits<std::uint32_t>::max();
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kHighest)
                              : value->is_number_integer() && value->get<std::int64_t>() >= kLowest &&
                                    value->get<std::int64_t>() <= kHighest;
        if (!fits) fail(where, "must be a whole number from " + std::to_string(kLowest) + " to " + std::to_string(kHighest));
        // Reading as std::int64_t covers both accepted kinds, and the cast keeps the low 32 bits,
        // so -2147483648 becomes 2147483648.
        return static_cast<std::uint32_t>(value->get<std::int64_t>());
    }

    const json* array(const json* value, const std::string& where) const {
        // A missing list is allowed and comes back as nullptr; only a present value that is not a
        // list fails.
        if (value && !value->is_array()) fail(where, "must be a list");
        return value;
    }

    std::vector<std::string> texts(const json* value, const std::string& where) const {
        std::vector<std::string> result;
        forEach(value, where, [&](const json& item, const std::string& itemWhere) {
            result.push_back(text(&item, itemWhere));
        });
        return result;
    }

    template <typename Visit>
    void forEach(const json* value, const std::string& where, Visit visit) const {
        if (!array(value, where)) return;
        // Each item's path carries its index, as in "Pack.Printers[3]".
        for (std::size_t i = 0; i < value->size(); ++i) visit((*value)[i], where + "[" + std::to_string(i) + "]");
    }

private:
    template <typename Int>
    static bool fitsSigned(std::int64_t v) {
        // The upper bound is compared as unsigned so that it also works for std::uint64_t, whose
        // maximum does not fit in std::int64_t; for unsigned types the minimum is 0, so -1 fails.
        return v >= static_cast<std::int64_t>(std::numeric_limits<Int>::min()) &&
               (v < 0 || static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max()));
    }

    std::string_view fileName_;
};

// Member access with the path for messages: M(object, "Where", "Name").
struct Members {
    const MachineReader& reader;
    const json* object;
    std::string where;

    // Fails when object is present but is not a JSON object.
    const json* get(const char* name) const { return reader.member(object, where, name); }
    // At the root, where is empty, so names carry no leading dot.
    std::string path(const char* name) const { return where.empty() ? name : where + "." + name; }
    // A missing or null member yields a Members with a null object, so reads below it give their
    // defaults instead of failing.
    Members sub(const char* name) const { return {reader, get(name), path(name)}; }
    std::string text(const char* name) const { return reader.text(get(name), path(name)); }
    template <typename Int>
    Int integer(const char* name) const { return reader.integer<Int>(get(name), path(name)); }
    std::uint32_t dword(const char* name) const { return reader.dword(get(name), path(name)); }
    std::vector<std::string> texts(const char* name) const { return reader.texts(get(name), path(name)); }
    template <typename Visit>
    void forEach(const char* name, Visit visit) const {
        reader.forEach(get(name), path(name), [&](const json& item, const std::string& itemWhere) {
            // Each list item becomes a Members rooted at that item, so its fields are named like
            // "Pack.Disk.Drives[0].Letter".
            visit(Members{reader, &item, itemWhere});
        });
    }
};

// "00-0C-29-1A-2B-3C" (or with ':') -> the six raw bytes; "" -> no address.
std::string physicalAddress(const MachineReader& reader, const std::string& text, const std::string& where) {
    std::string bytes;
    std::size_t i = 0;
    // Each pass takes two hexadecimal digits, then one separator if more text follows. A lone
    // trailing digit, a ninth byte, a trailing separator or any other character fails. "00:0C"
    // gives the bytes 0x00 and 0x0C.
    while (i < text.size()) {
        if (i + 1 >= text.size() || hexDigitValue(text[i]) < 0 || hexDigitValue(text[i + 1]) < 0 || bytes.size() == 8)
            reader.fail(where, "must be up to 8 bytes of two hexadecimal digits separated by '-' (00-0C-29-1A-2B-3C)");
        bytes += static_cast<char>(hexDigitValue(text[i]) * 16 + hexDigitValue(text[i + 1]));
        i += 2;
        if (i < text.size() && (text[i] == '-' || text[i] == ':') && i + 1 < text.size()) ++i;
        else if (i < text.size()) reader.fail(where, "must be bytes separated by '-' (00-0C-29-1A-2B-3C)");
    }
    return bytes;
}

// "2.7.0.0" -> the four numbers (missing trailing numbers are 0).
FileVersion fileVersion(const MachineReader& reader, const std::string& text, const std::string& where) {
    std::uint32_t parts[4] = {};
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        // With no further dot, find returns npos and min clamps it to the text's end, so the last
        // part runs to the end.
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string part = text.substr(start, dot - start);
        // The count check refuses a fifth number, the five-digit limit keeps stoul from
        // overflowing, and an empty part fails. So "", "2..7" and "2.7." are refused, while "2.7"
        // gives 2.7.0.0.
        if (count == 4 || part.empty() || part.size() > 5 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoul(part) > 0xFFFF)
            reader.fail(where, "must be a version like \"2.7.0.0\" (up to four numbers from 0 to 65535)");
        parts[count++] = static_cast<std::uint32_t>(std::stoul(part));
        if (dot == text.size()) break;
        start = dot + 1;
    }
    return FileVersion{static_cast<std::uint16_t>(parts[0]), static_cast<std::uint16_t>(parts[1]),
                       static_cast<std::uint16_t>(parts[2]), static_cast<std::uint16_t>(parts[3])};
}

// "2004-01-10T12:00:00" (or with a blank in place of the T, or a date alone) -> local date-time.
TDateTime isoDateTime(const MachineReader& reader, const std::string& text, const std::string& where) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    TDateTime date = 0, time = 0;
    // %n records how far scanning got, and comparing it with the size refuses trailing text after
    // the date.
    const bool dateOnly = std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &consumed) == 3 &&
                          static_cast<std::size_t>(consumed) == text.size();
    // Only 19-character texts qualify, and %*c skips the T or blank already checked at position
    // 10.
    const bool dateTime =
        !dateOnly && text.size() == 19 && (text[10] == 'T' || text[10] == ' ') &&
        std::sscanf(text.c_str(), "%4d-%2d-%2d%*c%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) == 6 &&
        consumed == 19;
    // The length check and the fixed dash positions refuse forms that sscanf would take, such as
    // "2004-1-10". A date alone leaves the time at midnight, and the encoders refuse impossible
    // dates such as February 30.
    if ((!dateOnly && !dateTime) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        !TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time))
        reader.fail(where, "must be a date and time like \"2004-01-10T12:00:00\"");
    return combineDateTime(date, time);
}

DriveType driveType(const MachineReader& reader, const std::string& text, const std::string& where) {
    static const std::pair<const char*, DriveType> kTypes[] = {
        {"fixed", DriveType::Fixed},       {"cdrom", DriveType::CDROM},     {"remote", DriveType::Remote},
        {"removable", DriveType::Removable}, {"ramdisk", DriveType::RamDisk}, {"unknown", DriveType::Unknown}};
    // An empty or missing type counts as unknown; other names are matched with sameText against
    // the table.
    if (text.empty()) return DriveType::Unknown;
    for (const auto& [name, type] : kTypes)
        if (sameText(text, name)) return type;
    reader.fail(where, "must be one of \"fixed\", \"cdrom\", \"remote\", \"removable\", \"ramdisk\", \"unknown\"");
}

void readVersion(const Members& version, ProfilePlatform& platform) {
    const auto platformId = version.integer<std::uint32_t>("PlatformId");
    // "Build" is the number as the system reports it.
    platform.VersionValue = OsVersion{platformId, version.integer<std::uint32_t>("Major"),
                                      version.integer<std::uint32_t>("Minor"),
                                      BuildNumberOf(platformId, version.integer<std::uint32_t>("Build")),
                                      version.text("CSD")};
    const json* extended = version.get("Extended");
    if (extended && !extended->is_boolean()) version.reader.fail(version.path("Extended"), "must be true or false");
    // A missing "Extended" acts as true: the extended data is set, with ProductType and SuiteMask
    // defaulting to 0. Only an explicit false clears it.
    if (extended && !extended->get<bool>()) platform.VersionExValue.reset();
    else platform.VersionExValue = OsVersionEx{version.integer<std::uint8_t>("ProductType"), version.integer<std::uint16_t>("SuiteMask")};
}

// Reads the member at the dotted path under `from` ("Machine.SMBIOS.SystemSerial") with
// `read(members, name)`.
template <typename Read>
auto readAt(const Members& from, std::string_view path, Read read) {
    // "Machine.SMBIOS.SystemSerial" descends through sub("Machine") and sub("SMBIOS"), then reads
    // "SystemSerial". A missing parent makes the read give its default.
    const std::size_t dot = path.find('.');
    // The temporary string lives until the end of this full expression, so the name pointer stays
    // valid for the whole read call.
    if (dot == std::string_view::npos) return read(from, std::string(path).c_str());
    return readAt(from.sub(std::string(path.substr(0, dot)).c_str()), path.substr(dot + 1), read);
}

// Reads every property of `properties` (PackProperty, SystemInfo.h) into its field, in the order
// listed (a failure names the first bad one).
template <typename Properties, typename Read>
void readProperties(const Members& pack, SystemInfoData& data, const Properties& properties, Read read) {
    for (const auto& property : properties)
        property.Field(data) = readAt(pack, property.JsonMember, [&](const Members& at, const char* name) {
            return read(at, name, property);
        });
}

// The properties that hold one value or a list of texts.
void readPackProperties(const Members& pack, SystemInfoData& data) {
    readProperties(pack, data, kPackTexts, [](const Members& at, const char* name, const auto&) { return at.text(name); });
    readProperties(pack, data, kPackTextLists,
                   [](const Members& at, const char* name, const auto&) { return at.texts(name); });
    readProperties(pack, data, kPackUnsigned32, [](const Members& at, const char* name, const auto& property) {
        // Properties flagged SignedBitsAccepted also take negative numbers as their 32-bit pattern
        // through dword.
        return property.SignedBitsAccepted ? at.dword(name) : at.integer<std::uint32_t>(name);
    });
    readProperties(pack, data, kPackSigned32,
                   [](const Members& at, const char* name, const auto&) { return at.integer<std::int32_t>(name); });
    readProperties(pack, data, kPackUnsigned64,
                   [](const Members& at, const char* name, const auto&) { return at.integer<std::uint64_t>(name); });
}

TDevice device(const Members& item) {
    TDevice device;
    device.ClassName = item.text("ClassName");
    device.FriendlyName = item.text("FriendlyName");
    device.Description = item.text("Description");
    // A present "Name" wins even when empty; otherwise FriendlyName is used, or Description when
    // FriendlyName is empty.
    device.Name = item.get("Name") ? item.text("Name") : (device.FriendlyName.empty() ? device.Description : device.FriendlyName);
    device.DeviceClass = item.integer<int>("DeviceClass");
    device.SymbolicLink = item.text("SymbolicLink");
    return device;
}

// The memory modules and devices of the SMBIOS part.
void readMemoryRecords(const Members& smbios, SystemInfoData::MachineData::SmbiosData& s) {
    smbios.forEach("MemoryModules", [&](const Members& module) {
        // The records are filled in field order from Size, Speed and Types (Size, Speed and Device
        // below); a missing field reads as 0.
        s.MemoryModules.push_back({module.integer<std::uint32_t>("Size"), module.integer<std::uint16_t>("Speed"),
                                   module.integer<std::uint16_t>("Types")});
    });
    smbios.forEach("MemoryDevices", [&](const Members& memory) {
        s.MemoryDevices.push_back({memory.integer<std::uint32_t>("Size"), memory.integer<std::uint32_t>("Speed"),
                                   memory.integer<std::uint8_t>("Device")});
    });
}

DriveInfo drive(const Members& item) {
    DriveInfo drive;
    const std::string letter = item.text("Letter");
    // "C", "C:" or "C:\".
    const bool valid = !letter.empty() && std::isalpha(static_cast<unsigned char>(letter[0])) &&
                       (letter.size() == 1 || letter.substr(1) == ":" || letter.substr(1) == ":\\");
    if (!valid) item.reader.fail(item.path("Letter"), "must be a drive letter (\"C\")");
    drive.Letter = ansiUpperChar(letter[0]);
    drive.Type = driveType(item.reader, item.text("Type"), item.path("Type"));
    drive.Capacity = item.integer<std::uint64_t>("Capacity");
    drive.FreeSpace = item.integer<std::uint64_t>("Free");
    drive.FileSystem = item.text("FileSystem");
    drive.UniversalName = item.text("UNC");
    // Without a UNC name, a drive is named by its letter and colon, as in "C:".
    if (drive.UniversalName.empty()) drive.UniversalName = std::string(1, drive.Letter) + ":";
    return drive;
}

void readPack(const Members& pack, ProfilePlatform& platform) {
    SystemInfoData& data = platform.PackData;
    // Starting from a default SystemInfoData means any property the pack omits is left at its
    // default, not at a value from an earlier document.
    data = SystemInfoData{};
    readPackProperties(pack, data);
    // The lists of records.
    pack.sub("Network").sub("TCPIP").forEach("Adapters", [&](const Members& adapter) {
        data.Network.Adapters.push_back(TAdapter{adapter.texts("Gateway_IPAddress")});
    });
    pack.forEach("Devices", [&](const Members& item) { data.Devices.push_back(device(item)); });
    readMemoryRecords(pack.sub("Machine").sub("SMBIOS"), data.Machine.SMBIOS);
    pack.sub("Disk").forEach("Drives", [&](const Members& item) { data.Drives.push_back(drive(item)); });
    pack.forEach("Storage", [&](const Members& item) {
        // Storage records are filled in field order from Model, Size and Serial.
        data.Storage.push_back({item.text("Model"), item.integer<std::uint64_t>("Size"), item.text("Serial")});
    });

    // These lists live outside PackData, so they are cleared here before appending.
    platform.ShareList.clear();
    pack.forEach("Shares", [&](const Members& item) { platform.ShareList.push_back({item.text("Name"), item.text("Path")}); });
    platform.NetworkResourceList.clear();
    pack.forEach("NetworkResources", [&](const Members& item) {
        platform.NetworkResourceList.push_back({item.text("LocalName"), item.text("RemoteName")});
    });
    // Replaces the printer list; a missing member gives an empty list.
    platform.PrinterNames = pack.texts("Printers");
}

void readBiosArea(const Members& area, ProfilePlatform& platform) {
    platform.BiosArea.clear();
    if (!area.object) return;
    if (!area.object->is_object()) area.reader.fail(area.where, "must be an object");
    for (const auto& [address, text] : area.object->items()) {
        std::string digits = address;
        // The "0x" prefix is optional, so "0xFE061" and "FE061" both give 0xFE061, and the later
        // of the two in iteration order replaces the earlier. The eight-digit limit keeps stoul's
        // result within 32 bits.
        if (digits.starts_with("0x") || digits.starts_with("0X")) digits.erase(0, 2);
        const bool hex = !digits.empty() && digits.size() <= 8 &&
                         std::all_of(digits.begin(), digits.end(), [](char c) { return hexDigitValue(c) >= 0; });
        if (!hex) area.reader.fail(area.where + "." + address, "is not a hexadecimal address (\"FE061\")");
        platform.BiosArea[static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16))] =
            area.reader.text(&text, area.where + "." + address);
    }
}

// "x64" is a 64-bit machine; "x86" or nothing a 32-bit one.
bool is64BitArchitecture(const Members& root) {
    const std::string architecture = root.text("Architecture");
    if (sameText(architecture, "x64")) return true;
    // Missing or empty counts as x86; both names are matched with sameText, and anything else
    // fails.
    if (architecture.empty() || sameText(architecture, "x86")) return false;
    root.reader.fail(root.path("Architecture"), "must be \"x64\" or \"x86\"");
}

// {"AntiVirusProduct": [{"displayName": "...", "productState": 397568}]}; missing: no answer.
void readSecurityCenter(const Members& center, ProfilePlatform& platform) {
    platform.SecurityCenterValue.reset();
    // A present object, even one without "AntiVirusProduct", gives an answer with no products;
    // only a missing or null member leaves no answer.
    if (!center.object) return;
    platform.SecurityCenterValue.emplace();
    center.forEach("AntiVirusProduct", [&](const Members& product) {
        // productState goes through dword, so a recorded negative number keeps its 32-bit pattern.
        platform.SecurityCenterValue->push_back({product.text("displayName"), product.dword("productState")});
    });
}

void readFileTimes(const Members& times, ProfilePlatform& platform) {
    platform.FileTimes.clear();
    if (!times.object) return;
    if (!times.object->is_object()) times.reader.fail(times.where, "must be an object");
    for (const auto& [path, time] : times.object->items()) {
        const std::string where = times.where + "." + path;
        // Paths are converted to ANSI like other texts. Each value must be a full date or
        // date-time, so an empty text fails here.
        platform.FileTimes[utf8ToAnsi(path)] = isoDateTime(times.reader, times.reader.text(&time, where), where);
    }
}

void readFailures(const Members& failures, ProfilePlatform& platform) {
    platform.Failures.clear();
    if (!failures.object) return;
    if (!failures.object->is_object()) failures.reader.fail(failures.where, "must be an object");
    for (const auto& [operation, failure] : failures.object->items()) {
        const Members entry{failures.reader, &failure, failures.where + "." + operation};
        // A failure entry that is not an object fails inside text through member. Operation names
        // are kept as written, without ANSI conversion.
        platform.Failures[operation] = {entry.text("Class"), entry.text("Message")};
    }
}

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string jsonProblem(const json::exception& e) {
    std::string what = e.what();
    // Cuts at the first "] ", so a message without the tag stays whole.
    const std::size_t tag = what.find("] ");
    if (tag != std::string::npos) what.erase(0, tag + 2);
    return what;
}

int lineOf(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

} // namespace

void applyMachineJson(std::string_view text, std::string_view fileName, ProfilePlatform& platform) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        // e.byte locates the error, giving messages like "machine.json:4: malformed JSON: ...".
        throw EReadError(std::string(fileName) + ":" + std::to_string(lineOf(text, e.byte)) + ": malformed JSON: " + jsonProblem(e));
    } catch (const json::exception& e) {
        // A number too large for any number type: the parser names the number but not its place,
        // so the line is that of the number's first appearance.
        const std::string problem = jsonProblem(e);
        // Takes the text between the first and last single quote of the message. Without a pair,
        // open < close fails and the message carries no line.
        const std::size_t open = problem.find('\''), close = problem.rfind('\'');
        const std::size_t at = open < close ? text.find(problem.substr(open + 1, close - open - 1)) : std::string::npos;
        const std::string line = at == std::string_view::npos ? "" : ":" + std::to_string(lineOf(text, at));
        throw EReadError(std::string(fileName) + line + ": malformed JSON: " + problem);
    }
    const MachineReader reader(fileName);
    // A top-level array, number or text is refused before any field of the platform changes.
    if (!document.is_object()) reader.fail("the whole file", "must be a JSON object");
    const Members root{reader, &document, ""};

    platform.ComputerNameValue = root.text("ComputerName");
    platform.Is64Bit = is64BitArchitecture(root);
    readVersion(root.sub("Version"), platform);
    // A missing member takes compiledVersion(), an explicit null leaves no version, and a text
    // must parse as up to four numbers.
    if (!document.contains("ExeVersion")) platform.ExeVersion = compiledVersion();
    else if (document["ExeVersion"].is_null()) platform.ExeVersion.reset();
    else platform.ExeVersion = fileVersion(reader, root.text("ExeVersion"), "ExeVersion");
    const std::string now = root.text("Now");
    // A missing or empty "Now" stores 0.
    platform.NowValue = now.empty() ? 0 : isoDateTime(reader, now, "Now");
    platform.CommonFilesFolderValue = root.text("CommonFilesFolder");
    // An explicit null leaves no user name; a missing member stores an empty text.
    if (document.contains("NetworkUserName") && document["NetworkUserName"].is_null()) platform.NetworkUserNameValue.reset();
    else platform.NetworkUserNameValue = root.text("NetworkUserName");
    // Cleared so that rows are never appended to an earlier document's table.
    platform.InterfaceTableValue.clear();
    root.forEach("InterfaceTable", [&](const Members& row) {
        platform.InterfaceTableValue.push_back({physicalAddress(reader, row.text("PhysAddr"), row.path("PhysAddr"))});
    });
    // Each of these replaces its own part of the platform; a failure in a later one leaves the
    // earlier parts already changed.
    readBiosArea(root.sub("BiosArea"), platform);
    readPack(root.sub("Pack"), platform);
    readSecurityCenter(root.sub("SecurityCenter"), platform);
    readFileTimes(root.sub("FileTimes"), platform);
    readFailures(root.sub("Failures"), platform);
}

} // namespace varnolt::platform::profile
