#pragma once
// Starting other programs: always from an argument vector (no shell, no command-line text for
// anyone to interpret), with standard input and output on the null device. One interface, one
// POSIX and one Win32 implementation.
#include <string>
#include <vector>

namespace varnolt::host {

// Starts argv[0] with the arguments argv[1..] as a process of its own, in a session of its own,
// that this one does not wait for: it goes on when this process ends and leaves nothing behind to
// be reaped.
// Throws EOSError whose message is the system's reason when it cannot be started.
void StartDetached(const std::vector<std::string>& argv);

// A write beyond the process's file-size limit then fails with an error the program handles, instead
// of ending the process by a signal (POSIX SIGXFSZ; Windows has no such signal).
void ReportFileSizeLimitAsWriteError();

} // namespace varnolt::host
