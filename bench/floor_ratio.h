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

// Times `floor` and `subject` alternately, `rounds` times each; each sample
// is the mean of `batch` calls. Returns subject / floor of the medians.
inline double CompareToFloor(const std::string& what, int rounds, int batch,
                             const std::function<void()>& floor,
                             const std::function<void()>& subject, const char* unit = "ms",
                             double scale = 1e3) {
    floor();
    subject(); // warm caches and first-use allocations on both sides
    std::vector<double> floors, subjects;
    for (int round = 0; round < rounds; ++round) {
        const auto sample = [batch](const std::function<void()>& work) {
            return TimeOnce([&] {
                       for (int i = 0; i < batch; ++i)
                           work();
                   }) /
                   batch;
        };
        // Alternating who goes first cancels any advantage of going second.
        if (round % 2) {
            floors.push_back(sample(floor));
            subjects.push_back(sample(subject));
        } else {
            subjects.push_back(sample(subject));
            floors.push_back(sample(floor));
        }
    }
    const double f = Median(floors), s = Median(subjects);
    std::printf("%-44s %10.4f %s  floor %10.4f %s  ratio %5.2f\n", what.c_str(), s * scale, unit,
                f * scale, unit, s / f);
    std::fflush(stdout);
    return s / f;
}

inline void PrintMachine() {
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
}

} // namespace bench
