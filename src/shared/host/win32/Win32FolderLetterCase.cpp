// FolderIgnoresLetterCase (FolderLetterCase.h) on Windows, whose file systems find a name whatever
// its letter case.
#include "shared/host/FolderLetterCase.h"

namespace varnolt::host {

bool FolderIgnoresLetterCase(const std::string&) { return true; }

} // namespace varnolt::host
