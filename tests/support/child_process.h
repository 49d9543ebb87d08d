#pragma once

// Work that may hang, or that needs other rights than the test has, runs in
// a child process of its own: a hang then fails the test in seconds, and a
// dropped right stays dropped in the child.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct TChildRun {
    bool finished = false; // ended by itself within the time limit
    bool timedOut = false; // stopped at the time limit
    std::string output;    // what the body returned, or why it failed
    long peakKiB = 0;      // the child's peak resident memory
};

// Runs `body` in a forked child and hands back what it returned. The body
// must not use the test framework's assertions: they would stay in the child.
TChildRun RunInChild(std::chrono::seconds limit, const std::function<std::string()>& body);

// Runs the program argv[0] with its arguments in a child, standard output
// and error together into `output`, as the user nobody first when `asNobody`
// and the test runs as root. `exitCode` is -1 unless it ended by itself
// within the time limit.
struct TProgramRun {
    int exitCode = -1;
    std::string output;
    long peakKiB = 0; // the child's peak resident memory
};
TProgramRun RunProgramInChild(std::vector<std::string> argv, std::chrono::seconds limit,
                              bool asNobody = false);

// A copy of the program that the user nobody can run wherever the build
// folder lies (a clone in a private folder, say), made once per program and
// removed at the end; the program itself when the copy cannot be made.
const std::string& ProgramForNobody(const std::string& program);

// Gives up root in this process for good, becoming the user "nobody".
// Returns the empty text on success, else why it is not possible here.
std::string DropRoot();

} // namespace testing_support
