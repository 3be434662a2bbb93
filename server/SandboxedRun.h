// Runs a program that must not be trusted: in a folder of its own, in a network namespace
// of its own (no network at all), with a clean environment, limits on CPU time, memory,
// file size and open files, and killed (with everything it started) at a wall-clock
// deadline. Its standard output is kept, up to a bound.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace scores {

struct SandboxLimits {
    double cpuSeconds = 10;
    double wallSeconds = 20;
    std::size_t memoryBytes = 1024ull * 1024 * 1024;  // address space
    std::size_t fileBytes = 16ull * 1024 * 1024;      // the largest file it may write
    std::size_t outputBytes = 64 * 1024;              // kept of its standard output
};

struct SandboxOutcome {
    enum class End { Exited, Signalled, TimedOut, TooMuchOutput, NotStarted };
    End end = End::NotStarted;
    int code = 0;  // the exit status, or the signal
    std::string output;
    std::string error;  // why it could not start (NotStarted)
};

// Runs `argv` (argv[0] the program's path) in `folder`, which must exist and belong to the
// run; HOME and TMPDIR point into it.
SandboxOutcome RunSandboxed(const std::vector<std::string>& argv,
                            const std::filesystem::path& folder, const SandboxLimits& limits);

}  // namespace scores
