// Writes the application icon as a Windows .ico: didirur_ico <file.ico>
#include "window/ui/app_icon.h"
#include "window/ui/ico_file.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: didirur_ico <file.ico>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<QImage> images;
    for (const int size : ui::kIconSizes)
        images.push_back(ui::RenderAppIcon(size));
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ui::IcoFileBytes(images)) < 0) {
        std::fprintf(stderr, "didirur_ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
