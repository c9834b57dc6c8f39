/*
 * Decodes inventory blocks from any byte source. ReadBlock accepts a length only if it is not
 * negative, not above kMaxBlockLength and not above Remaining(), and only then allocates and reads
 * the text. ParseInventory applies this to an in-memory file, and BlockLines turns a block's text
 * into lines for comparison.
 */
#include "agent/inventory/InventoryFileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/FileErrors.h"

namespace varnolt::inventory {
namespace {

// Byte 0 is the lowest: 10 00 00 00 gives 16, and FF FF FF FF gives -1 after the cast, which
// ReadBlock rejects as BadLength.
std::int32_t decodeLittleEndian32(const unsigned char (&bytes)[4]) {
    const std::uint32_t value = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
                                (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
    return static_cast<std::int32_t>(value);
}

std::string describeProblem(const BlockRead& block) {
    if (block.Status == BlockStatus::BadLength)
        return "impossible block length " + std::to_string(block.Length);
    return "the file ends inside the block";
}

} // namespace

std::size_t MemoryByteSource::Read(char* buffer, std::size_t count) {
    // The count is clamped to what is left, so a read at the end returns 0 and the caller sees a
    // short read.
    const std::size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

FileByteSource::FileByteSource(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "rb")) {
    if (!file_)
        throw EFOpenError(fileErrorMessage("open", path, errnoReason(errno)));
    std::error_code error;
    // When the size cannot be queried it counts as 0, so Remaining() reports nothing left and any
    // nonzero block length reads as Truncated.
    const auto size = std::filesystem::file_size(path, error);
    size_ = error ? 0 : static_cast<std::uint64_t>(size);
}

std::size_t FileByteSource::Read(char* buffer, std::size_t count) {
    const std::size_t n = std::fread(buffer, 1, count, file_.get());
    // A short read without a stream error is the end of the file; only ferror turns it into
    // EReadError.
    if (n < count && std::ferror(file_.get()))
        throw EReadError(fileErrorMessage("read", path_, errnoReason(errno)));
    position_ += n;
    return n;
}

BlockRead ReadBlock(InventoryByteSource& source) {
    BlockRead block;
    unsigned char lengthBytes[4];
    if (source.Read(reinterpret_cast<char*>(lengthBytes), 4) < 4) {
        block.Status = BlockStatus::Truncated;
        return block;
    }
    block.Length = decodeLittleEndian32(lengthBytes);
    if (block.Length < 0 || block.Length > kMaxBlockLength) {
        block.Status = BlockStatus::BadLength;
        return block;
    }
    // This check comes before the resize, so a file that is cut short never causes an allocation
    // of the claimed length.
    if (static_cast<std::uint64_t>(block.Length) > source.Remaining()) {
        block.Status = BlockStatus::Truncated;
        return block;
    }
    block.Text.resize(static_cast<std::size_t>(block.Length));
    if (source.Read(block.Text.data(), block.Text.size()) < block.Text.size()) {
        block.Text.clear();
        block.Status = BlockStatus::Truncated;
    }
    return block;
}

TextList BlockLines(std::string_view text) {
    // For example, "a\r\nb\0junk" yields "a" and "b"; everything from the first NUL on is dropped.
    return splitLines(text.substr(0, text.find('\0')));
}

std::array<std::string, kInventoryBlockCount> ParseInventory(std::string_view bytes) {
    MemoryByteSource source(bytes);
    std::array<std::string, kInventoryBlockCount> texts;
    for (std::size_t i = 0; i < kInventoryBlockCount; ++i) {
        // The offset of this block's length bytes, worked out from what the source has consumed,
        // goes into the error message.
        const std::uint64_t offset = bytes.size() - source.Remaining();
        BlockRead block = ReadBlock(source);
        if (block.Status != BlockStatus::Ok)
            throw EReadError("Not an inventory file: block " + std::to_string(i + 1) + " at offset " +
                             std::to_string(offset) + ": " + describeProblem(block) + " (" +
                             std::to_string(bytes.size()) + " bytes in the file)");
        texts[i] = std::move(block.Text);
    }
    // Bytes after block 25 make the file invalid here, although InventoryDiffers never reads past
    // that block.
    if (source.Remaining() > 0)
        throw EReadError("Not an inventory file: " + std::to_string(source.Remaining()) +
                         " bytes follow the 25th block at offset " + std::to_string(bytes.size() - source.Remaining()));
    return texts;
}

} // namespace varnolt::inventory
