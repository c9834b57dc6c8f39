#pragma once
// The previous version's text files, as the import reads them: "Stations.ini" (one workstation
// comment per line) and "Stations.tvs" (the tree of groups and workstations, three lines a node),
// and the table of group names by level that places the tree's nodes.
#include "shared/TextLineReader.h"

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varnolt::wizard {

// A "Stations.ini" line: the key is the text before the first run of four blanks; the comment
// starts seven characters after the key (the four blanks and three more). Without a key (no run
// of four blanks, or one at the very start) the comment starts at the line's eighth character.
struct CommentLine {
    std::string key;
    std::string comment;
};
CommentLine splitCommentLine(const std::string& line);

// A node text cut at its first run of four blanks, when that leaves a non-empty text.
std::string cutAtFourBlanks(const std::string& text);

// One record of "Stations.tvs".
struct TreeRecord {
    std::string text;     // the node's text, whole
    std::string kindLine; // the kind as written
    int kind = 0;         // 2 a workstation, 3 a group (the first record is the root whatever it is)
    int level = 0;        // 0 the root, 1 below it, ...
};

// Reads the records of a "Stations.tvs" text one after the other, as they come from `input`
// (the whole text is never held). A kind or level that is not a whole number raises
// EConvertError; a text that ends in the middle of a record, or that cannot be read, raises
// EInOutError; both name the file (`fileName`) and the place.
class TreeFileReader {
public:
    TreeFileReader(std::string fileName, std::istream& input);

    bool atEnd();
    TreeRecord read();

private:
    bool nextLine(std::string& line);
    int number(const std::string& text, std::size_t line) const;

    std::string fileName_;
    TextLineReader lines_;
    std::optional<std::string> readAhead_; // the line that atEnd had to read
    int record_ = 0;
};

// The number of the group most recently placed at each level of the tree ("no group" for a node
// of another kind). Storing at level L forgets every deeper level; a level never stored (or below
// 0) has no entry, so a node whose parent level is missing finds no parent.
class GroupPathTable {
public:
    void store(int level, std::optional<std::int64_t> group);
    std::optional<std::int64_t> at(int level) const;

private:
    std::map<int, std::optional<std::int64_t>> groups_;
};

} // namespace varnolt::wizard
