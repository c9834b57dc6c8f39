// Stands in for the native census agent in the wizard tests: it writes "FAKEAGENT.inv" into its
// output folder (its last argument) holding its arguments, one a line. FAKE_AGENT_EXIT makes it
// end with that exit code without writing; FAKE_AGENT_SLEEP_MS makes it wait first.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (const char* sleep = std::getenv("FAKE_AGENT_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep)));
    if (const char* code = std::getenv("FAKE_AGENT_EXIT")) return std::atoi(code);
    if (argc < 2) return 9;
    std::ofstream out(std::string(argv[argc - 1]) + "FAKEAGENT.inv", std::ios::binary);
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    return out ? 0 : 8;
}
