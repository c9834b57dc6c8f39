#pragma once
// Reading inventory files back: block by block, never trusting a stored length further than the
// bytes that are really there, so a file that is cut short or holds a negative or absurd length
// costs no large allocation.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "agent/inventory/InventoryFileLayout.h"

namespace varnolt::inventory {

// Where the bytes of an inventory file come from.
class InventoryByteSource {
public:
    virtual ~InventoryByteSource() = default;
    // Reads up to `count` bytes; fewer only at the end. Raises EReadError when reading fails.
    virtual std::size_t Read(char* buffer, std::size_t count) = 0;
    // The bytes left from the current position to the end.
    virtual std::uint64_t Remaining() const = 0;
};

class MemoryByteSource : public InventoryByteSource {
public:
    explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Read(char* buffer, std::size_t count) override;
    std::uint64_t Remaining() const override { return bytes_.size() - position_; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

class FileByteSource : public InventoryByteSource {
public:
    // Opens the host file for reading; raises EFOpenError when it cannot be opened.
    explicit FileByteSource(const std::string& path);
    std::size_t Read(char* buffer, std::size_t count) override;
    std::uint64_t Remaining() const override { return size_ > position_ ? size_ - position_ : 0; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

enum class BlockStatus {
    Ok,
    Truncated, // the source ended inside the length or the text
    BadLength, // a negative length, or one longer than kMaxBlockLength
};

struct BlockRead {
    BlockStatus Status = BlockStatus::Ok;
    std::int32_t Length = 0; // as stored (meaningful once the four length bytes were read)
    std::string Text;        // the block's bytes when Status is Ok
};

// Reads the next block. A length that exceeds the bytes left is Truncated without reading further.
BlockRead ReadBlock(InventoryByteSource& source);

// The lines of a block's text as the agent compares them: the text ends at its first NUL byte;
// a line ends at CR LF, a lone CR or a lone LF; a final line break starts no extra line.
TextList BlockLines(std::string_view text);

// A whole inventory file, checked strictly: exactly 25 blocks, every length sound, nothing after the
// last block. Raises EReadError naming the first problem (block number and offset).
std::array<std::string, kInventoryBlockCount> ParseInventory(std::string_view bytes);

} // namespace varnolt::inventory
