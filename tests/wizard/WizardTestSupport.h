#pragma once
// Fixtures of the wizard tests: temporary folders, file helpers, a recording WizardUi and texts
// that name their own key.
#include "wizard/WizardTexts.h"
#include "wizard/WizardUi.h"
#include "support/TempFolder.h"

#include <map>
#include <string>
#include <vector>

namespace varnolt::wizard::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    // The folder's path, ending with '/'.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + relative; }

private:
    varnolt::test::TempFolder folder_{"varnolt-wizard"};
    std::string path_ = folder_.dir();
};

using varnolt::test::readFile;
using varnolt::test::writeFile;
bool exists(const std::string& path);
bool ownerCanWrite(const std::string& path);
// Waits until the file exists, 20 s at most (a bound for a file written by a detached process,
// not a measure of time); true when it appeared.
bool waitForFile(const std::string& path);
// Every entry under `folder` (links not followed), by its path relative to `folder`: its kind, its
// permissions and what it holds (a file's bytes, a link's target). Two snapshots of a folder are
// equal when nothing in it was created, removed, changed or had its permissions changed.
std::map<std::string, std::string> folderSnapshot(const std::string& folder);

// Every text is "[Section/Key]", so a composed message shows which texts it used and where.
class KeyTexts : public WizardTexts {
public:
    std::string Text(const std::string& section, const std::string& key) const override {
        return "[" + section + "/" + key + "]";
    }
};

class RecordingUi : public WizardUi {
public:
    bool confirmAnswer = false;
    std::vector<std::string> confirmations, warnings, informations, progressFiles;
    std::vector<int> positions;
    std::string progressCaption;
    bool progressVisible = false;
    int hideCount = 0;

    bool Confirm(const std::string& text) override {
        confirmations.push_back(text);
        return confirmAnswer;
    }
    void Warn(const std::string& text) override { warnings.push_back(text); }
    void Inform(const std::string& text) override { informations.push_back(text); }
    void ProgressShow(const std::string& caption) override {
        progressCaption = caption;
        progressVisible = true;
    }
    void ProgressFile(const std::string& text) override { progressFiles.push_back(text); }
    void ProgressPosition(int percent) override { positions.push_back(percent); }
    void ProgressHide() override {
        progressVisible = false;
        ++hideCount;
    }
};

} // namespace varnolt::wizard::test
