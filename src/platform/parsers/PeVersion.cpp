#include "platform/parsers/PeVersion.h"

#include <cstdint>

namespace varnolt::platform {
namespace {

// Little-endian reads that refuse to reach outside the bytes they were given.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}

    std::uint64_t size() const { return data_.size(); }
    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    std::optional<std::uint16_t> u16(std::uint64_t offset) const {
        if (!holds(offset, 2)) return std::nullopt;
        return static_cast<std::uint16_t>(byte(offset) | (byte(offset + 1) << 8));
    }
    std::optional<std::uint32_t> u32(std::uint64_t offset) const {
        if (!holds(offset, 4)) return std::nullopt;
        return static_cast<std::uint32_t>(byte(offset)) | (static_cast<std::uint32_t>(byte(offset + 1)) << 8) |
               (static_cast<std::uint32_t>(byte(offset + 2)) << 16) |
               (static_cast<std::uint32_t>(byte(offset + 3)) << 24);
    }
    // The bytes [offset, offset + length), clipped to what exists.
    Bytes slice(std::uint64_t offset, std::uint64_t length) const {
        if (offset >= data_.size()) return Bytes(std::string_view());
        const std::uint64_t available = data_.size() - offset;
        return Bytes(data_.substr(offset, length < available ? length : available));
    }

private:
    unsigned byte(std::uint64_t offset) const { return static_cast<unsigned char>(data_[offset]); }
    std::string_view data_;
};

constexpr std::uint16_t kDosSignature = 0x5A4D;      // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;   // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kRtVersion = 16;
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BDu;
constexpr std::uint32_t kFixedFileInfoSize = 52;

// One entry of the section table, as far as mapping addresses to file offsets needs.
struct Section {
    std::uint32_t VirtualAddress = 0;
    std::uint32_t VirtualSize = 0;
    std::uint32_t SizeOfRawData = 0;
    std::uint32_t PointerToRawData = 0;
};

struct Image {
    std::uint32_t ResourceRva = 0;
    std::uint32_t ResourceSize = 0;
    std::uint64_t SectionTable = 0;
    std::uint16_t SectionCount = 0;
};

std::optional<Image> readHeaders(const Bytes& file) {
    if (file.u16(0) != kDosSignature) return std::nullopt;
    const auto peOffset = file.u32(0x3C);
    if (!peOffset || file.u32(*peOffset) != kPeSignature) return std::nullopt;
    const std::uint64_t coff = std::uint64_t(*peOffset) + 4;
    const auto sectionCount = file.u16(coff + 2);
    const auto optionalSize = file.u16(coff + 16);
    if (!sectionCount || !optionalSize) return std::nullopt;
    const std::uint64_t optional = coff + 20;
    const auto magic = file.u16(optional);
    std::uint64_t directoryCountAt = 0;
    if (magic == kPe32Magic) directoryCountAt = 92;
    else if (magic == kPe32PlusMagic) directoryCountAt = 108;
    else return std::nullopt;
    const auto directoryCount = file.u32(optional + directoryCountAt);
    if (!directoryCount || *directoryCount <= kResourceDirectoryIndex) return std::nullopt;
    const std::uint64_t resourceEntry = optional + directoryCountAt + 4 + 8 * kResourceDirectoryIndex;
    // The directory must lie inside the optional header the file declares.
    if (resourceEntry + 8 > optional + *optionalSize) return std::nullopt;
    const auto rva = file.u32(resourceEntry);
    const auto size = file.u32(resourceEntry + 4);
    if (!rva || !size || *rva == 0 || *size == 0) return std::nullopt;
    return Image{*rva, *size, optional + *optionalSize, *sectionCount};
}

std::optional<Section> readSection(const Bytes& file, const Image& image, std::uint16_t index) {
    const std::uint64_t at = image.SectionTable + std::uint64_t(index) * 40;
    const auto virtualSize = file.u32(at + 8);
    const auto virtualAddress = file.u32(at + 12);
    const auto rawSize = file.u32(at + 16);
    const auto rawPointer = file.u32(at + 20);
    if (!virtualSize || !virtualAddress || !rawSize || !rawPointer) return std::nullopt;
    return Section{*virtualAddress, *virtualSize, *rawSize, *rawPointer};
}

// The file bytes that the image maps at `rva`, up to the end of the section's data in the file
// (the zero fill beyond it is not in the file and is not offered).
std::optional<Bytes> bytesAtRva(const Bytes& file, const Image& image, std::uint32_t rva) {
    for (std::uint16_t i = 0; i < image.SectionCount; ++i) {
        const auto section = readSection(file, image, i);
        if (!section) return std::nullopt; // the section table runs past the end of the file
        const std::uint64_t start = section->VirtualAddress;
        const std::uint64_t span = section->VirtualSize != 0 ? section->VirtualSize : section->SizeOfRawData;
        if (rva < start || rva >= start + span) continue;
        const std::uint64_t inSection = rva - start;
        if (inSection >= section->SizeOfRawData) return std::nullopt;
        const std::uint64_t offset = std::uint64_t(section->PointerToRawData) + inSection;
        if (offset >= file.size()) return std::nullopt;
        return file.slice(offset, std::uint64_t(section->SizeOfRawData) - inSection);
    }
    return std::nullopt;
}

struct DirectoryEntry {
    std::uint32_t Name = 0;   // an identifier, or (high bit set) the offset of a name
    std::uint32_t Target = 0; // (high bit set) a subdirectory's offset, or a data entry's offset
};

// The entries of the resource directory at `offset` of the resource section: named entries come
// first, then the entries with identifiers.
std::optional<std::uint32_t> directoryEntryCount(const Bytes& resources, std::uint64_t offset) {
    const auto named = resources.u16(offset + 12);
    const auto withId = resources.u16(offset + 14);
    if (!named || !withId) return std::nullopt;
    return std::uint32_t(*named) + *withId;
}

std::optional<DirectoryEntry> directoryEntry(const Bytes& resources, std::uint64_t offset, std::uint32_t index) {
    const std::uint64_t at = offset + 16 + std::uint64_t(index) * 8;
    const auto name = resources.u32(at);
    const auto target = resources.u32(at + 4);
    if (!name || !target) return std::nullopt;
    return DirectoryEntry{*name, *target};
}

// The subdirectory that the version type's entry leads to.
std::optional<std::uint64_t> versionTypeDirectory(const Bytes& resources) {
    const auto count = directoryEntryCount(resources, 0);
    if (!count) return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto entry = directoryEntry(resources, 0, i);
        if (!entry) return std::nullopt;
        if (entry->Name == kRtVersion && (entry->Target & kHighBit)) return entry->Target & ~kHighBit;
    }
    return std::nullopt;
}

// The target of the first entry of the directory at `offset`.
std::optional<std::uint32_t> firstEntryTarget(const Bytes& resources, std::uint64_t offset) {
    const auto count = directoryEntryCount(resources, offset);
    if (!count || *count == 0) return std::nullopt;
    const auto entry = directoryEntry(resources, offset, 0);
    if (!entry) return std::nullopt;
    return entry->Target;
}

// The bytes of the first version resource: type 16, its first name, that name's first language.
std::optional<Bytes> versionResource(const Bytes& file, const Image& image) {
    const auto mapped = bytesAtRva(file, image, image.ResourceRva);
    if (!mapped) return std::nullopt;
    const Bytes resources = mapped->slice(0, image.ResourceSize);
    const auto names = versionTypeDirectory(resources);
    if (!names) return std::nullopt;
    const auto languages = firstEntryTarget(resources, *names);
    if (!languages || !(*languages & kHighBit)) return std::nullopt;
    const auto dataEntry = firstEntryTarget(resources, *languages & ~kHighBit);
    if (!dataEntry || (*dataEntry & kHighBit)) return std::nullopt;
    const auto dataRva = resources.u32(*dataEntry);
    const auto dataSize = resources.u32(std::uint64_t(*dataEntry) + 4);
    if (!dataRva || !dataSize) return std::nullopt;
    const auto data = bytesAtRva(file, image, *dataRva);
    if (!data) return std::nullopt;
    return data->slice(0, *dataSize);
}

// VS_VERSIONINFO: wLength, wValueLength, wType, the key "VS_VERSION_INFO" in UTF-16 with its NUL,
// padding to a 32-bit boundary, then the value: VS_FIXEDFILEINFO.
std::optional<FileVersion> fixedFileVersion(const Bytes& block) {
    const auto length = block.u16(0);
    const auto valueLength = block.u16(2);
    if (!length || !valueLength || *valueLength < kFixedFileInfoSize) return std::nullopt;
    const Bytes info = block.slice(0, *length);
    std::uint64_t keyEnd = 6;
    for (;;) {
        const auto unit = info.u16(keyEnd);
        if (!unit) return std::nullopt;
        keyEnd += 2;
        if (*unit == 0) break;
    }
    const std::uint64_t value = (keyEnd + 3) & ~std::uint64_t(3);
    if (!info.holds(value, kFixedFileInfoSize)) return std::nullopt;
    if (info.u32(value) != kFixedFileInfoSignature) return std::nullopt;
    const std::uint32_t versionMs = *info.u32(value + 8);
    const std::uint32_t versionLs = *info.u32(value + 12);
    return FileVersion{static_cast<std::uint16_t>(versionMs >> 16), static_cast<std::uint16_t>(versionMs & 0xFFFF),
                       static_cast<std::uint16_t>(versionLs >> 16), static_cast<std::uint16_t>(versionLs & 0xFFFF)};
}

} // namespace

std::optional<FileVersion> ReadPeFileVersion(std::string_view fileBytes) {
    const Bytes file(fileBytes);
    const auto image = readHeaders(file);
    if (!image) return std::nullopt;
    const auto resource = versionResource(file, *image);
    if (!resource) return std::nullopt;
    return fixedFileVersion(*resource);
}

} // namespace varnolt::platform
