#include "window/ui/error_reporter.h"

#include "window/ui/dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace ui {

namespace {

// Flushes what the program wrote to a stream, unless another thread holds
// the stream: a thread blocked reading one (the speech library's reader)
// keeps its lock for ever, and Abort must not wait for it.
void FlushIfFree(std::FILE* stream) {
#ifdef _WIN32
    std::fflush(stream); // a GUI program there has no console streams to wait on
#else
    if (ftrylockfile(stream) != 0)
        return;
    fflush_unlocked(stream);
    funlockfile(stream);
#endif
}

void EndProcess(int exitCode) {
    FlushIfFree(stdout);
    FlushIfFree(stderr);
    // At once: no further events, no destructors of a half-finished state.
    std::_Exit(exitCode);
}

TTerminator terminator = EndProcess;

} // namespace

QString ErrorBoxTitle() {
    QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty() && !QCoreApplication::arguments().isEmpty())
        path = QCoreApplication::arguments().constFirst();
    return QFileInfo(path).completeBaseName();
}

QString ErrorBoxText(const QString& message) {
    QString text = message;
    if (!text.endsWith(u'.'))
        text += u'.';
    return text + QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
                                 "Press Abort to kill the program.");
}

void ReportError(const QString& message) {
    if (Dialogs().Error(ErrorBoxTitle(), ErrorBoxText(message)) == TErrorAnswer::Abort)
        terminator(0);
}

void ReportCurrentException() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        ReportError(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unknown error"));
    }
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ReportCurrentException();
    }
}

TTerminator SetTerminator(TTerminator replacement) {
    TTerminator previous = terminator;
    terminator = replacement ? replacement : EndProcess;
    return previous;
}

} // namespace ui
