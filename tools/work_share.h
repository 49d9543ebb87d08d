#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace bilder {

// The workers of one OnAllCores run. A job that is large can be cut into
// parts with Split; workers that have no job left take parts of it, so that
// the last large job of a run does not keep the others waiting idle.
class TWorkShare {
public:
    // True once every job has been handed out: from then on, workers that
    // finish stand idle and help with split parts.
    bool AllHandedOut() const;

    // Runs part(0) … part(count - 1), on this thread and on idle workers;
    // returns when all are done.
    void Split(std::size_t count, const std::function<void(std::size_t)>& part);

private:
    friend void OnAllCores(std::size_t, const std::function<void(std::size_t, TWorkShare&)>&);
    struct TParts;

    explicit TWorkShare(std::size_t jobs) : jobs_(jobs) {}
    void Work(const std::function<void(std::size_t, TWorkShare&)>& job);

    const std::size_t jobs_;
    std::size_t handedOut_ = 0;
    std::size_t finished_ = 0;
    std::vector<TParts*> open_; // split jobs with parts not yet taken
    mutable std::mutex mutex_;
    std::condition_variable changed_;
};

// Runs job(0) … job(count - 1) on every core, each job on one worker; at
// most one job per worker is under way at a time. Jobs are handed out in
// their order.
void OnAllCores(std::size_t count, const std::function<void(std::size_t, TWorkShare&)>& job);

} // namespace bilder
