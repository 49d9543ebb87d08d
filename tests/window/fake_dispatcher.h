#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace testing_support {

// A speech-dispatcher address of the test's own, where a fake server
// answers every command line with one fixed reply (or, with an empty one,
// never). It serves in a thread of its own, so it answers while the test
// waits for a process. Points the speech clients of this process and of
// the processes it starts at itself; the previous address comes back at
// its end.
class TFakeDispatcher {
public:
    explicit TFakeDispatcher(QByteArray reply);
    ~TFakeDispatcher();
    TFakeDispatcher(const TFakeDispatcher&) = delete;
    TFakeDispatcher& operator=(const TFakeDispatcher&) = delete;

    // Empty once it listens, else what went wrong.
    const QByteArray& Error() const { return error_; }
    // The process ids of the clients that connected so far.
    std::vector<qint64> Clients() const;

private:
    void Serve();

    QTemporaryDir dir_;
    QByteArray reply_, error_, previousAddress_;
    bool hadAddress_ = false;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<qint64> clients_;
    std::thread thread_;
};

} // namespace testing_support
