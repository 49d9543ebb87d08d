#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A speech-dispatcher of the caller's own that cannot block on a machine
// without sound: its own configuration, socket and logs in a temporary
// folder, espeak-ng playing into ALSA's null device, autospawn of any other
// server switched off, and an idle timeout so that it ends by itself even
// when its owner dies. Points this process's speech clients at it.
class TPrivateDispatcher {
public:
    // The Debian package that is missing for speech, or empty when none is.
    static QString MissingPackage();

    TPrivateDispatcher();
    ~TPrivateDispatcher();

    // Empty once the server listens, else what went wrong.
    const QString& Error() const { return error_; }

    // Freezes and thaws the server, as a hung one would be.
    void Pause();
    void Resume();
    // Ends the server, as when it is stopped while a client runs.
    void End();

private:
    void Signal(int signal);

    QTemporaryDir dir_;
    QProcess server_;
    QString error_;
};

} // namespace testing_support
