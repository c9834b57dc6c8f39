#pragma once
// A file that an output writes bit by bit, or standard output ("-"). Failures raise EFCreateError
// (cannot create) or EWriteError (cannot write), naming the file.
#include <cstdio>
#include <string>
#include <string_view>

namespace varnolt::report {

class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes);
    OutputFile& operator<<(std::string_view bytes) {
        Write(bytes);
        return *this;
    }
    // Flushes and closes; raises EWriteError when anything written was lost.
    void Close();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool standardOutput_ = false;
};

} // namespace varnolt::report
