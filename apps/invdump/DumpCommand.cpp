/*
 * Implements the invdump command. It reads its options and names, then Dump parses every named
 * file, and every ".inv" file of each named folder, into blocks. The results are printed as text,
 * summaries or JSON. A file that fails is reported on err and does not stop the others, and the
 * exit code is the largest failure code met.
 */
#include "DumpCommand.h"

#include "InventoryDump.h"
#include "agent/inventory/InventoryFileReader.h"
#include "shared/Errors.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#ifndef VARNOLT_VERSION
#error "VARNOLT_VERSION names the product version"
#endif

namespace varnolt::invdump {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: invdump [--json | --summary] FILE.inv|FOLDER...\n"
    "Prints inventory files as labelled text, as JSON with --json, or only the header items and the\n"
    "size of each list with --summary; a folder stands for every inventory file (.inv) in it.\n"
    "Exit codes: 0 printed, 1 a file is not a valid inventory file, 2 wrong usage or a file or\n"
    "folder that cannot be read.\n";

// Both flags may be set; --json is checked first, so it takes precedence over --summary.
struct Request {
    bool json = false;
    bool summary = false;
    std::vector<std::string> names;
};

struct Dumped {
    std::string name;
    BlockTexts blocks;
};

class Dump {
public:
    explicit Dump(std::ostream& err) : err_(err) {}

    void addName(const std::string& name) {
        std::error_code error;
        // Only directories are expanded. Anything else, including a missing name, is treated as a
        // file and fails when it is opened.
        if (fs::is_directory(name, error)) return addFolder(name);
        addFile(name);
    }
    int exitCode() const { return exitCode_; }
    const std::vector<Dumped>& files() const { return files_; }

private:
    void addFolder(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code error;
        // The error_code overloads keep a failing listing from throwing; the loop stops at the
        // first error.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::string extension = it->path().extension().string();
            // The extension is compared in lower case, so "A.INV" is also read.
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::error_code kind;
            if (extension == ".inv" && !it->is_directory(kind)) names.push_back(it->path().string());
        }
        // Names collected before the error are dropped, and none of the folder's files are read.
        if (error) return refuse(folder, "cannot read this folder: " + error.message(), kExitUnreadable);
        // An empty folder only produces a message; the exit code stays as it was.
        if (names.empty()) err_ << "invdump: " << folder << ": no inventory file (.inv) in this folder\n";
        // Sorted so that the output order does not depend on the order of the directory listing.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) addFile(name);
    }

    void addFile(const std::string& path) {
        // errno is cleared so that a stale value is not reported. ENOENT and EIO stand in when the
        // stream fails without setting it.
        errno = 0;
        std::ifstream in(path, std::ios::binary);
        if (!in) return refuse(path, std::string("cannot read: ") + std::strerror(errno ? errno : ENOENT), kExitUnreadable);
        std::string content(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
        if (in.bad()) return refuse(path, std::string("cannot read: ") + std::strerror(errno ? errno : EIO), kExitUnreadable);
        try {
            files_.push_back({path, inventory::ParseInventory(content)});
        } catch (const EReadError& e) {
            // Only EReadError marks a file as not being an inventory; other exceptions leave
            // runDump.
            refuse(path, e.what(), kExitNotInventory);
        }
    }

    void refuse(const std::string& name, const std::string& reason, int code) {
        err_ << "invdump: " << name << ": " << reason << "\n";
        // Keeps the largest code seen, so a later success never lowers an earlier failure.
        exitCode_ = std::max(exitCode_, code);
    }

    std::ostream& err_;
    std::vector<Dumped> files_;
    int exitCode_ = kExitPrinted;
};

// JSON array of the files' objects, each as FormatJson writes it.
std::string jsonArray(const std::vector<Dumped>& files) {
    std::string out = "[";
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string object = FormatJson(files[i].name, files[i].blocks);
        while (!object.empty() && object.back() == '\n') object.pop_back();
        out += (i == 0 ? "\n" : ",\n") + object;
    }
    // With no file the result is "[]" followed by a newline.
    return out + (files.empty() ? "]\n" : "\n]\n");
}

} // namespace

int runDump(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Request request;
    for (const std::string& argument : arguments) {
        if (argument == "--json") {
            request.json = true;
        } else if (argument == "--summary") {
            request.summary = true;
        } else if (argument == "-h" || argument == "--help") {
            out << kUsage;
            return kExitPrinted;
        } else if (argument == "--version") {
            out << "invdump " << VARNOLT_VERSION << "\n";
            return kExitPrinted;
        } else if (argument.size() > 1 && argument.front() == '-') {
            err << "invdump: unknown option " << argument << "\n" << kUsage;
            return kExitUnreadable;
        } else {
            request.names.push_back(argument);
        }
    }
    if (request.names.empty()) {
        err << kUsage;
        return kExitUnreadable;
    }
    Dump dump(err);
    for (const std::string& name : request.names) dump.addName(name);
    std::error_code error;
    // A single file name gives a bare JSON object. A folder or several names give an array, even
    // when only one file was read.
    const bool oneFile = request.names.size() == 1 && !fs::is_directory(request.names[0], error);
    if (request.json && oneFile) {
        // If that single file failed, nothing is printed on out.
        if (!dump.files().empty()) out << FormatJson(dump.files()[0].name, dump.files()[0].blocks);
    } else if (request.json) {
        out << jsonArray(dump.files());
    } else {
        const auto format = request.summary ? FormatSummary : FormatText;
        for (std::size_t i = 0; i < dump.files().size(); ++i)
            out << (i == 0 ? "" : "\n") << format(dump.files()[i].name, dump.files()[i].blocks);
    }
    return dump.exitCode();
}

} // namespace varnolt::invdump
