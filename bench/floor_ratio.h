#pragma once

// Compares a piece of the program with its floor, the least any program
// could spend on the same work, measured in the same run. The two take
// turns, so that a machine busy with other work slows both alike, and the
// medians of many rounds are compared.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Seconds one call of `work` takes.
inline double TimeOnce(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes `rounds` samples of each, alternately, each sample in seconds, and
// prints and returns the ratio of their medians, subject / floor.
inline double CompareSamples(const std::string& what, int rounds,
                             const std::function<double()>& floor,
                             const std::function<double()>& subject) {
    floor();
    subject(); // warm caches and first-use allocations on both sides
    std::vector<double> floors, subjects;
    for (int round = 0; round < rounds; ++round) {
        // Alternating who goes first cancels any advantage of going second.
        if (round % 2) {
            floors.push_back(floor());
            subjects.push_back(subject());
        } else {
            subjects.push_back(subject());
            floors.push_back(floor());
        }
    }
    const double f = Median(floors), s = Median(subjects);
    std::printf("%-40s %10.4f ms  floor %10.4f ms  ratio %5.2f\n", what.c_str(), s * 1e3, f * 1e3,
                s / f);
    std::fflush(stdout);
    return s / f;
}

// Times `floor` and `subject` alternately, `rounds` times each; each sample
// is the mean of `batch` calls. `between`, untimed, follows every call of
// `subject` (to answer the question just asked, say). Prints both medians
// and returns subject / floor.
inline double CompareToFloor(
    const std::string& what, int rounds, int batch, const std::function<void()>& floor,
    const std::function<void()>& subject, const std::function<void()>& between = [] {}) {
    const auto sample = [batch](const std::function<void()>& work,
                                const std::function<void()>& after) {
        double total = 0;
        for (int i = 0; i < batch; ++i) {
            total += TimeOnce(work);
            after();
        }
        return total / batch;
    };
    return CompareSamples(
        what, rounds, [&] { return sample(floor, [] {}); },
        [&] { return sample(subject, between); });
}

inline void PrintMachine() {
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
}

} // namespace bench
