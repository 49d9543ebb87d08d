// The floor of the window: a bare QMainWindow with a menu bar of three
// menus, the least a Qt Widgets program of this kind shows.
//   bare_window          shows it and runs until closed
//   bare_window --rss    shows it, lets it paint, prints the peak resident
//                        memory in KiB and ends
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool rss = argc > 1 && std::strcmp(argv[1], "--rss") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Didirur"));
    QMenu* quiz = window.menuBar()->addMenu(QStringLiteral("Quiz"));
    quiz->addAction(QStringLiteral("Neu"));
    quiz->addAction(QStringLiteral("Verlassen"));
    QMenu* options = window.menuBar()->addMenu(QStringLiteral("Optionen"));
    options->addAction(QStringLiteral("Gruppe 1"));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("Hilfe"));
    help->addAction(QStringLiteral("Hilfe"));
    window.resize(1210, 685);
    window.show();
    if (!rss)
        return QApplication::exec();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}
