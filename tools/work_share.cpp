/*
 * Runs numbered jobs on several threads and lets idle ones help with parts of jobs still running.
 * Work hands out whole jobs first; once none is left, it takes parts that a job has listed through
 * Split. One mutex guards the counters and the list, and it is released while a job or part runs.
 */
#include "tools/work_share.h"

#include <algorithm>
#include <thread>

namespace bilder {

// Lives on the stack of Split, which therefore may not return before `done` reaches `count`.
struct TWorkShare::TParts {
    const std::function<void(std::size_t)>* part;
    std::size_t count;
    std::size_t taken = 0; // under the share's mutex
    std::size_t done = 0;
};

bool TWorkShare::AllHandedOut() const {
    const std::lock_guard lock(mutex_);
    return handedOut_ == jobs_;
}

void TWorkShare::Split(std::size_t count, const std::function<void(std::size_t)>& part) {
    // No parts: nothing to list, and a listed one would outlive this call.
    if (count == 0)
        return;
    TParts parts{&part, count};
    std::unique_lock lock(mutex_);
    open_.push_back(&parts);
    changed_.notify_all();
    while (parts.taken < parts.count) {
        const std::size_t index = parts.taken++;
        // The entry leaves the list with its last part, so no helper can take an index past the
        // end.
        if (parts.taken == parts.count)
            std::erase(open_, &parts);
        lock.unlock();
        part(index);
        lock.lock();
        ++parts.done;
    }
    // Parts that helpers took are still being drawn.
    changed_.wait(lock, [&] { return parts.done == parts.count; });
}

void TWorkShare::Work(const std::function<void(std::size_t, TWorkShare&)>& job) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (handedOut_ < jobs_) {
            const std::size_t index = handedOut_++;
            lock.unlock();
            job(index, *this);
            lock.lock();
            ++finished_;
            changed_.notify_all();
            continue;
        }
        // A running job may still call Split, so an idle worker waits until all jobs are finished.
        changed_.wait(lock, [&] { return !open_.empty() || finished_ == jobs_; });
        if (open_.empty())
            return;
        TParts& parts = *open_.front();
        const std::size_t index = parts.taken++;
        if (parts.taken == parts.count)
            open_.erase(open_.begin());
        lock.unlock();
        (*parts.part)(index);
        lock.lock();
        // Counted under the lock, as Split may return and end `parts` once it is released.
        if (++parts.done == parts.count)
            changed_.notify_all();
    }
}

void OnAllCores(std::size_t count, const std::function<void(std::size_t, TWorkShare&)>& job) {
    TWorkShare share(count);
    // hardware_concurrency may return 0. The calling thread is one of the workers, so one thread
    // fewer is started.
    const std::size_t workers =
        std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back([&] { share.Work(job); });
    share.Work(job);
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace bilder
