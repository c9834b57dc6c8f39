// The library calls of the machine the process runs on.
#include <climits>
#include <string_view>
#include <cstdlib>
#include <dlfcn.h>
#include <ctime>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cups/cups.h>

#include "platform/linux/HostQueries.h"
#include "shared/DateTime.h"

namespace varnolt::platform::linuxbackend {

namespace {

// How long the print server may take to answer before the printer list is given up: a local
// server answers in milliseconds; one that is stopped or hung must not hold the logon. The library
// waits this long at most three times (connection, request, its one reconnection): 1.5 s.
constexpr int kPrintServerTimeoutMs = 500;

// The CUPS client library, loaded only when a local print server is there to ask: it brings some
// thirty libraries with it (TLS, Kerberos, DNS-SD), whose loading would cost every census several
// milliseconds at start-up.
struct CupsLibrary {
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
    decltype(&::httpShutdown) httpShutdown = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::ippNewRequest) ippNewRequest = nullptr;
    decltype(&::ippAddString) ippAddString = nullptr;
    decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
    decltype(&::ippFirstAttribute) ippFirstAttribute = nullptr;
    decltype(&::ippNextAttribute) ippNextAttribute = nullptr;
    decltype(&::ippGetName) ippGetName = nullptr;
    decltype(&::ippGetString) ippGetString = nullptr;
    decltype(&::ippDelete) ippDelete = nullptr;

    // nullptr when the library or one of its functions is missing.
    static const CupsLibrary* load() {
        static const std::optional<CupsLibrary> library = open();
        return library ? &*library : nullptr;
    }

private:
    static std::optional<CupsLibrary> open() {
        void* handle = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return std::nullopt;
        CupsLibrary l;
        const bool complete =
            bind(handle, "httpConnect2", l.httpConnect2) && bind(handle, "httpSetTimeout", l.httpSetTimeout) &&
            bind(handle, "httpShutdown", l.httpShutdown) && bind(handle, "httpClose", l.httpClose) &&
            bind(handle, "ippNewRequest", l.ippNewRequest) && bind(handle, "ippAddString", l.ippAddString) &&
            bind(handle, "cupsDoRequest", l.cupsDoRequest) && bind(handle, "ippFirstAttribute", l.ippFirstAttribute) &&
            bind(handle, "ippNextAttribute", l.ippNextAttribute) && bind(handle, "ippGetName", l.ippGetName) &&
            bind(handle, "ippGetString", l.ippGetString) && bind(handle, "ippDelete", l.ippDelete);
        if (!complete) {
            ::dlclose(handle);
            return std::nullopt;
        }
        return l; // stays loaded for the rest of the run
    }

    template <typename Function>
    static bool bind(void* handle, const char* name, Function& function) {
        function = reinterpret_cast<Function>(::dlsym(handle, name));
        return function != nullptr;
    }
};

std::string numericAddress(const sockaddr* address) {
    const socklen_t length = address->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    char text[NI_MAXHOST];
    if (::getnameinfo(address, length, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) return {};
    std::string numeric(text);
    return numeric.substr(0, numeric.find('%')); // no "%eth0" zone suffix
}

// A wait that runs out ends the conversation.
int giveUpOnTimeout(http_t* http, void* library) {
    static_cast<CupsLibrary*>(library)->httpShutdown(http);
    return 0;
}

class NativeHostQueries : public HostQueries {
public:
    std::vector<InterfaceAddress> InterfaceAddresses() override {
        std::vector<InterfaceAddress> addresses;
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) != 0) return addresses;
        for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
            if (!entry->ifa_addr || !entry->ifa_name) continue;
            const int family = entry->ifa_addr->sa_family;
            if (family != AF_INET && family != AF_INET6) continue;
            addresses.push_back({entry->ifa_name, family, numericAddress(entry->ifa_addr)});
        }
        ::freeifaddrs(list);
        return addresses;
    }

    std::optional<FileSystemSpace> SpaceOf(const std::string& hostPath) override {
        struct statvfs info {};
        if (::statvfs(hostPath.c_str(), &info) != 0) return std::nullopt;
        return FileSystemSpace{std::uint64_t(info.f_blocks) * info.f_frsize, std::uint64_t(info.f_bavail) * info.f_frsize};
    }

    // Asks the local print server only, through its socket, in one CUPS-Get-Printers request (the
    // printers and classes that cupsGetDests lists, without its further requests, each of which
    // would wait in turn on a hung server) with a bounded wait.
    std::vector<std::string> PrinterNames(const std::string& socketPath) override {
        std::vector<std::string> names;
        const CupsLibrary* cups = CupsLibrary::load();
        if (!cups) return names;
        http_t* http = cups->httpConnect2(socketPath.c_str(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1,
                                          kPrintServerTimeoutMs, nullptr);
        if (!http) return names;
        cups->httpSetTimeout(http, kPrintServerTimeoutMs / 1000.0, &giveUpOnTimeout, const_cast<CupsLibrary*>(cups));
        ipp_t* request = cups->ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
        if (ipp_t* response = cups->cupsDoRequest(http, request, "/")) { // takes the request
            for (ipp_attribute_t* a = cups->ippFirstAttribute(response); a; a = cups->ippNextAttribute(response)) {
                const char* name = cups->ippGetName(a);
                const char* value = cups->ippGetString(a, 0, nullptr);
                if (name && value && *value && std::string_view(name) == "printer-name") names.emplace_back(value);
            }
            cups->ippDelete(response);
        }
        cups->httpClose(http);
        return names;
    }

    std::string ProcessUserName() override {
        for (const char* variable : {"LOGNAME", "USER"})
            if (const char* value = std::getenv(variable); value && *value) return value;
        passwd entry{};
        passwd* found = nullptr;
        char buffer[4096];
        if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
            return found->pw_name;
        return {};
    }

    std::string TerminalName() override {
        char name[PATH_MAX];
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            if (::ttyname_r(fd, name, sizeof name) == 0) {
                const std::string path(name);
                return path.rfind("/dev/", 0) == 0 ? path.substr(5) : path;
            }
        return {};
    }

    std::string ExecutablePath() override {
        char path[PATH_MAX];
        const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
        return length > 0 ? std::string(path, std::size_t(length)) : std::string();
    }

    TDateTime Now() override {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::tm local{};
        ::localtime_r(&now.tv_sec, &local);
        TDateTime date = 0, time = 0;
        TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
        TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                      static_cast<int>(now.tv_nsec / 1000000), time);
        return combineDateTime(date, time);
    }
};

} // namespace

std::unique_ptr<HostQueries> createNativeHostQueries() { return std::make_unique<NativeHostQueries>(); }

} // namespace varnolt::platform::linuxbackend
