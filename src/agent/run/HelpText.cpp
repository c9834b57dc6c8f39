/*
 * Builds the help text shown for the help parameter from a fixed list of lines.
 */
#include "agent/run/HelpText.h"

#include <array>
#include <string_view>

namespace varnolt::agent {

std::string HelpText() {
    // Backslashes in the examples are escaped, so each "\\" shows as one backslash.
    static constexpr std::array<std::string_view, 14> kLines{
        "Censagent\t[directory] /mac /?",
        "",
        "[directory]\tThe folder where you want to save the output files.",
        "",
        "i.e. :\t\t\"Censagent c:\\inventory\\\"",
        "\t\tThe output files will be saved in c:\\inventory\\",
        "",
        "\t\t\"Censagent \\\\server\\inventory$\\\"",
        "\t\tIn this case, the agent will save the output files",
        "\t\ton a shared folder across the local network.",
        "",
        "/mac\t\tUse MAC addresses as primary key.",
        "",
        "/?\t\tShow this help message.",
    };
    std::string text;
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        // A carriage return goes before every line but the first, so the text does not end with
        // one and the empty entries give blank lines.
        if (i > 0) text += '\r';
        text += kLines[i];
    }
    return text;
}

} // namespace varnolt::agent
