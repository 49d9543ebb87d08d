/*
 * Runs a small Unix socket server in one background thread. The constructor binds the socket,
 * points SPEECHD_ADDRESS at it and starts Serve, which accepts clients, notes their process ids
 * and answers their lines until the destructor raises stop_. Only the client list is shared under
 * the mutex.
 */
#include "fake_dispatcher.h"

#include <QFile>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testing_support {

// A failure sets error_ and returns before the thread starts and the environment changes. A path
// as long as sun_path is refused too, to leave room for the closing zero: with Linux's 108 bytes,
// 107 is the longest that fits.
TFakeDispatcher::TFakeDispatcher(QByteArray reply) : reply_(std::move(reply)) {
    const QByteArray path = QFile::encodeName(dir_.filePath(QStringLiteral("speechd.sock")));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (!dir_.isValid() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        error_ = "no folder for the socket";
        return;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
        ::listen(listener_, 8)) {
        error_ = QByteArray("cannot listen: ") + std::strerror(errno);
        return;
    }
    // Kept apart from the value, since qgetenv gives an empty result both for an unset variable
    // and for an empty one.
    hadAddress_ = qEnvironmentVariableIsSet("SPEECHD_ADDRESS");
    previousAddress_ = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path);
    thread_ = std::thread(&TFakeDispatcher::Serve, this);
}

TFakeDispatcher::~TFakeDispatcher() {
    // Serve looks at this at least about every 20 ms while idle, so the join is short. The
    // listener is closed only afterwards, as Serve still polls it.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
        // A joinable thread also tells that the address was replaced, so a failed start leaves the
        // variable alone.
        if (hadAddress_)
            qputenv("SPEECHD_ADDRESS", previousAddress_);
        else
            qunsetenv("SPEECHD_ADDRESS");
    }
    if (listener_ >= 0)
        ::close(listener_);
}

std::vector<qint64> TFakeDispatcher::Clients() const {
    const std::lock_guard lock(mutex_);
    return clients_;
}

void TFakeDispatcher::Serve() {
    // Entry 0 stays the listener; clients follow from index 1, where both loops over them begin.
    std::vector<pollfd> watched{{listener_, POLLIN, 0}};
    while (!stop_) {
        if (::poll(watched.data(), watched.size(), 20) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            ucred peer{};
            socklen_t size = sizeof peer;
            if (client >= 0 && ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0) {
                const std::lock_guard lock(mutex_);
                clients_.push_back(peer.pid);
            }
            if (client >= 0)
                watched.push_back({client, POLLIN, 0});
        }
        for (auto it = watched.begin() + 1; it != watched.end();) {
            char buffer[4096];
            // -2 marks a client with nothing to read, including one accepted in this round, whose
            // revents is still 0. It is kept, while 0 (closed) and -1 (error) remove it.
            const ssize_t got = (it->revents & (POLLIN | POLLHUP | POLLERR))
                                    ? ::read(it->fd, buffer, sizeof buffer)
                                    : -2;
            if (got == 0 || got == -1) {
                ::close(it->fd);
                it = watched.erase(it);
                continue;
            }
            // One reply per command line.
            for (ssize_t i = 0; i < got && !reply_.isEmpty(); ++i)
                if (buffer[i] == '\n' &&
                    ::send(it->fd, reply_.constData(), static_cast<size_t>(reply_.size()),
                           MSG_NOSIGNAL) < 0)
                    break;
            ++it;
        }
    }
    for (auto it = watched.begin() + 1; it != watched.end(); ++it)
        ::close(it->fd);
}

} // namespace testing_support
