#pragma once
// The cost of a piece of work: wall-clock time and CPU time (user + system), in milliseconds.
#include <string>
#include <vector>

namespace varnolt::bench {

struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
    long peakKiB = 0; // the largest resident set of a program run, 0 when not measured
};

// Runs `program` with `arguments` (its output discarded), waits for it and gives its cost, the programs
// it started and waited for included. A program that cannot start or ends with an exit code other
// than 0 throws std::runtime_error.
Cost runProgram(const std::string& program, const std::vector<std::string>& arguments);

// The median of each figure of `costs` (not empty).
Cost medianCost(std::vector<Cost> costs);

// "12.3" (one decimal).
std::string millis(double ms);
// `value` / `base` as "1.23x", or "-" when the base is zero.
std::string ratio(double value, double base);

} // namespace varnolt::bench
