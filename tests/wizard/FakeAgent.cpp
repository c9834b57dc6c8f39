// Stands in for the native census agent in the wizard tests: it writes "FAKEAGENT.inv" into its
// output folder (its last argument) holding its arguments, one a line; the file appears whole.
// FAKE_AGENT_EXIT makes it end with that exit code without writing; FAKE_AGENT_SLEEP_MS makes it
// wait first; FAKE_AGENT_WAIT_FOR makes it wait until that file exists (20 s at most, then it ends
// with exit code 6 without writing).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

bool waitForFile(const char* path) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (const char* sleep = std::getenv("FAKE_AGENT_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep)));
    if (const char* release = std::getenv("FAKE_AGENT_WAIT_FOR"); release && !waitForFile(release)) return 6;
    if (const char* code = std::getenv("FAKE_AGENT_EXIT")) return std::atoi(code);
    if (argc < 2) return 9;
    const std::string target = std::string(argv[argc - 1]) + "FAKEAGENT.inv";
    {
        std::ofstream out(target + ".tmp", std::ios::binary);
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
        if (!out) return 8;
    }
    return std::rename((target + ".tmp").c_str(), target.c_str()) == 0 ? 0 : 8;
}
