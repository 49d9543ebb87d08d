#include "tools/work_share.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Every job and every part of a split job runs exactly once, whether the
// worker that split it or an idle one draws the part, and the run ends.
TEST(OnAllCores, RunsEveryJobAndEveryPartOnce) {
    for (const std::size_t jobs :
         {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
        constexpr std::size_t kParts = 8;
        std::vector<std::atomic<int>> runs(jobs * (kParts + 1));
        std::atomic<int> splitInTail{0};
        bilder::OnAllCores(jobs, [&](std::size_t job, bilder::TWorkShare& share) {
            ++runs[job * (kParts + 1)];
            // Only the last jobs find everything handed out; they split.
            if (!share.AllHandedOut())
                return;
            ++splitInTail;
            share.Split(kParts, [&](std::size_t part) { ++runs[job * (kParts + 1) + 1 + part]; });
        });
        for (std::size_t job = 0; job < jobs; ++job) {
            EXPECT_EQ(runs[job * (kParts + 1)], 1) << jobs << " jobs, job " << job;
            // A job split all its parts or none.
            int parts = 0;
            for (std::size_t part = 1; part <= kParts; ++part)
                parts += runs[job * (kParts + 1) + part];
            EXPECT_TRUE(parts == 0 || parts == static_cast<int>(kParts)) << jobs << " jobs";
        }
        EXPECT_EQ(splitInTail > 0, jobs > 0) << "the last job sees everything handed out";
    }
}

// A split into no parts draws nothing and leaves nothing for idle workers.
TEST(OnAllCores, SplitIntoNoPartsEndsTheRun) {
    std::atomic<int> jobs{0}, parts{0};
    bilder::OnAllCores(16, [&](std::size_t, bilder::TWorkShare& share) {
        ++jobs;
        share.Split(0, [&](std::size_t) { ++parts; });
    });
    EXPECT_EQ(jobs, 16);
    EXPECT_EQ(parts, 0);
}

} // namespace
