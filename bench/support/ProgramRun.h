#pragma once
// The cost of a piece of work: wall-clock time and CPU time (user + system), in milliseconds.
#include <string>
#include <vector>

namespace varnolt::bench {

struct Cost {
    double wallMs = 0;      // until the program ended
    double wallAllMs = 0;   // until the program and every program it started (detached ones too) ended
    double cpuMs = 0;       // of the program and every program it started
    long peakKiB = 0; // the largest resident set of a program run, 0 when not measured
};

// Runs `program` with `arguments` (its output discarded; `environment` added to this process's),
// waits for it and for every program it started, detached ones included (this process takes them
// over as they are orphaned), and gives their cost. A program that cannot start or ends with an
// exit code other than 0 throws std::runtime_error.
Cost runProgram(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {});

// The median of each figure of `costs` (not empty).
Cost medianCost(std::vector<Cost> costs);

// "12.3" (one decimal).
std::string millis(double ms);
// `value` / `base` as "1.23x", or "-" when the base is zero.
std::string ratio(double value, double base);

} // namespace varnolt::bench
