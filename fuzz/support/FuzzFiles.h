#pragma once
// What the fuzz targets that read files need: a private scratch folder (in memory where the host
// offers /dev/shm), whole-file writes of the input bytes, and a check that stops the run when a
// reader breaks its promise.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace varnolt::fuzz {

inline void check(bool condition) {
    if (!condition) __builtin_trap();
}

// A new folder, "<prefix>-XXXXXX", made once per process; its path without a trailing delimiter.
inline std::string scratchFolder(const std::string& prefix) {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// Makes `bytes` the whole content of `path`, creating its missing folders.
inline void writeBytes(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

} // namespace varnolt::fuzz
