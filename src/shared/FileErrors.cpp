/*
 * Builds the messages of failed file operations by joining an action, a file name and a reason
 * taken from an errno or a Windows error code.
 */
#include "shared/FileErrors.h"

#include <system_error>

#include "shared/Cp1252.h"

namespace varnolt {

std::string errnoReason(int error) { return std::generic_category().message(error); }

std::string windowsErrorReason(unsigned long code) {
    // System-category texts can end with a line break, which trimText drops.
    return trimText(std::system_category().message(static_cast<int>(code)));
}

std::string fileErrorMessage(std::string_view action, std::string_view name, std::string_view reason) {
    std::string message = "Cannot ";
    message.append(action).append(" file \"").append(name).append("\". ").append(reason);
    return message;
}

} // namespace varnolt
