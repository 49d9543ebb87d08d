// Writes the application icon in every size, from its one drawing:
//   didirur_ico FILE.ico                 the Windows icon resource
//   didirur_ico --pngs FOLDER NAME       FOLDER/<n>x<n>/apps/NAME.png, for the
//                                        desktop's icon theme
#include "window/ui/app_icon.h"
#include "window/ui/ico_file.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Renders every size in memory before opening the file, since one icon file holds them all. False
// means that opening or writing failed.
bool WriteIco(const char* path) {
    std::vector<QImage> images;
    for (const int size : ui::kIconSizes)
        images.push_back(ui::RenderAppIcon(size));
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::WriteOnly) && file.write(ui::IcoFileBytes(images)) >= 0;
}

bool WritePngs(const QString& folder, const QString& name) {
    for (const int size : ui::kIconSizes) {
        // The size fills both %2 marks, so 32 would give FOLDER/32x32/apps.
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        // mkpath also succeeds for a folder that exists, so a repeated run works. The first
        // failure ends the loop, and sizes already saved stay on disk.
        if (!QDir().mkpath(apps) ||
            !ui::RenderAppIcon(size).save(apps + "/" + name + ".png", "PNG"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool pngs = argc == 4 && std::strcmp(argv[1], "--pngs") == 0;
    if (argc != 2 && !pngs) {
        std::fprintf(stderr, "usage: didirur_ico <file.ico> | --pngs <folder> <name>\n");
        // Exit code 2 means wrong usage, 1 a failed write and 0 success.
        return 2;
    }
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen lets the tool draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool written =
        pngs ? WritePngs(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))
             : WriteIco(argv[1]);
    if (!written) {
        std::fprintf(stderr, "didirur_ico: cannot write %s\n", argv[pngs ? 2 : 1]);
        return 1;
    }
    return 0;
}
