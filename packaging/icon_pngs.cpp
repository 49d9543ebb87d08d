// Writes the application icon as PNGs for the desktop's icon theme:
//   didirur_icon_pngs FOLDER NAME  ->  FOLDER/<n>x<n>/apps/NAME.png
#include "window/ui/app_icon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Returns 2 for a wrong argument count, 1 at the first icon that cannot be written, leaving
// earlier ones in place, and 0 otherwise.
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: didirur_icon_pngs <folder> <name>\n");
        return 2;
    }
    // Must precede QGuiApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int size : ui::kIconSizes) {
        // Size 48 under "icons" gives "icons/48x48/apps".
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = apps + "/" + name + ".png";
        if (!QDir().mkpath(apps) || !ui::RenderAppIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "didirur_icon_pngs: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
