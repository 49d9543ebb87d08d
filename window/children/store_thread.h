#pragma once

// The progress store on a thread of its own, so that an answer's handler
// never waits for the disk: answers are handed over and written in order,
// while questions to the store (the profiles, the parent's view) wait for
// their answer. Qt's SQL connections belong to the thread that made them,
// so the store is made, used and closed on that thread only.
#include "progress/progress_store.h"

#include <QObject>
#include <QThread>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace children {

class TStoreThread {
public:
    explicit TStoreThread(const std::filesystem::path& folder);
    // Writes what was handed over, then closes the store.
    ~TStoreThread();
    TStoreThread(const TStoreThread&) = delete;
    TStoreThread& operator=(const TStoreThread&) = delete;

    // Runs `work` on the store's thread after what was handed over before,
    // and returns its result. Only from the thread that made this object.
    template <class Work> auto Call(Work work) {
        using TResult = std::invoke_result_t<Work, progress::TProgressStore&>;
        if constexpr (std::is_void_v<TResult>) {
            Run([&] { work(*store_); });
        } else {
            std::optional<TResult> result;
            Run([&] { result.emplace(work(*store_)); });
            return std::move(*result);
        }
    }
    // Hands `work` over and returns at once.
    void Post(std::function<void(progress::TProgressStore&)> work);

private:
    void Run(const std::function<void()>& work);

    QThread thread_;
    std::unique_ptr<QObject> worker_; // lives on thread_
    std::unique_ptr<progress::TProgressStore> store_;
};

} // namespace children
