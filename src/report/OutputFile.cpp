/*
 * Writes bytes to a named file or, for "-", to standard output, and turns each failure to create,
 * write or close into an exception that names the path.
 */
#include "report/OutputFile.h"

#include <cerrno>
#include <system_error>

#include "shared/Errors.h"

namespace varnolt::report {
namespace {

std::string reason() { return std::system_category().message(errno); }

} // namespace

OutputFile::OutputFile(const std::string& path) : path_(path), standardOutput_(path == "-") {
    // Binary mode, so the bytes reach the file untranslated.
    file_ = standardOutput_ ? stdout : std::fopen(path.c_str(), "wb");
    if (!file_) throw EFCreateError("Cannot create file \"" + path + "\". " + reason());
}

OutputFile::~OutputFile() {
    // Reports nothing here; only Close reports a failed final write. Standard output is never
    // closed.
    if (file_ && !standardOutput_) std::fclose(file_);
}

void OutputFile::Write(std::string_view bytes) {
    if (!file_) throw EWriteError("File \"" + path_ + "\" is already closed");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        throw EWriteError("Cannot write file \"" + path_ + "\". " + reason());
}

void OutputFile::Close() {
    if (!file_) return;
    // Standard output is only flushed. file_ is cleared before any throw, so a second Close does
    // nothing and a later Write raises "already closed".
    const bool failed = standardOutput_ ? std::fflush(file_) != 0 : std::fclose(file_) != 0;
    file_ = nullptr;
    if (failed) throw EWriteError("Cannot write file \"" + path_ + "\". " + reason());
}

} // namespace varnolt::report
