/*
 * Keeps the store on its own thread by sending work as events to a worker object that lives there.
 * Events for one receiver run in the order they were sent, so a blocking Run() also waits for
 * everything posted earlier.
 */
#include "window/children/store_thread.h"

namespace children {

TStoreThread::TStoreThread(const std::filesystem::path& folder)
    : worker_(std::make_unique<QObject>()) {
    thread_.setObjectName(QStringLiteral("Fortschritt"));
    worker_->moveToThread(&thread_);
    // Below the window: a woken store never takes the window's core from it.
    thread_.start(QThread::IdlePriority);
    Run([&] { store_ = std::make_unique<progress::TProgressStore>(folder); });
}

TStoreThread::~TStoreThread() {
    // Closing must come before quit(), since it needs the running event loop.
    Run([this] { store_.reset(); });
    thread_.quit();
    thread_.wait();
}

void TStoreThread::Post(std::function<void(progress::TProgressStore&)> work) {
    QMetaObject::invokeMethod(
        worker_.get(), [this, work = std::move(work)] { work(*store_); }, Qt::QueuedConnection);
}

void TStoreThread::Run(const std::function<void()>& work) {
    QMetaObject::invokeMethod(worker_.get(), work, Qt::BlockingQueuedConnection);
}

} // namespace children
