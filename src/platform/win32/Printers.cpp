/*
 * Lists printers through EnumPrintersA. On the NT family, the local and connected printers are
 * read at level 4, and each one contributes its name. Otherwise, local printers are read at level
 * 5, and each one contributes one "name on port" line for each port in its comma-separated port
 * list. printerList does the usual two-call sizing and raises EOSError on any other failure.
 */
#include <vector>
#include "platform/win32/WindowsApi.h"
#include <winspool.h>

#include "platform/win32/SystemQueries.h"
#include "platform/win32/Win32Error.h"
#include "shared/Cp1252.h"

namespace varnolt::platform::win32 {

namespace {

// The raw printer list at that level; its entry count in `count`.
std::vector<char> printerList(DWORD flags, DWORD level, DWORD& count) {
    DWORD needed = 0;
    count = 0;
    // If the first call succeeds with no buffer, there is nothing to list, and an empty buffer
    // with a count of zero is returned.
    if (EnumPrintersA(flags, nullptr, level, nullptr, 0, &needed, &count)) return {};
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) raiseLastOSError("EnumPrintersA");
    std::vector<char> buffer(needed);
    if (!EnumPrintersA(flags, nullptr, level, reinterpret_cast<BYTE*>(buffer.data()), needed, &needed, &count))
        raiseLastOSError("EnumPrintersA");
    return buffer;
}

// "LPT1:,FILE:" holds two ports.
std::vector<std::string> portsOf(const char* portList) {
    std::vector<std::string> ports;
    std::string text = portList != nullptr ? portList : "";
    std::size_t start = 0;
    // Splits at commas and trims each piece, dropping empty ones. For example, " LPT1: , ,FILE:"
    // gives "LPT1:" and "FILE:", while a null or empty list gives no ports.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string port = trimText(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!port.empty()) ports.push_back(port);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ports;
}

} // namespace

std::vector<std::string> readPrinters(bool ntFamily) {
    std::vector<std::string> printers;
    DWORD count = 0;
    if (ntFamily) {
        const auto buffer = printerList(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, 4, count);
        const auto* entries = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
        for (DWORD i = 0; i < count; ++i) printers.emplace_back(entries[i].pPrinterName ? entries[i].pPrinterName : "");
        return printers;
    }
    const auto buffer = printerList(PRINTER_ENUM_LOCAL, 5, count);
    const auto* entries = reinterpret_cast<const PRINTER_INFO_5A*>(buffer.data());
    // A level-5 printer with no ports contributes no line at all.
    for (DWORD i = 0; i < count; ++i)
        for (const std::string& port : portsOf(entries[i].pPortName))
            printers.push_back(std::string(entries[i].pPrinterName ? entries[i].pPrinterName : "") + " on " + port);
    return printers;
}

} // namespace varnolt::platform::win32
