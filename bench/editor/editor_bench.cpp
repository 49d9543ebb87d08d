// The set editor opening on the default set, with its 50 thumbnails read
// and shown, against the floor: TurboJPEG reading and decoding the same 50
// pictures whole. Offscreen.
#include "../floor_ratio.h"
#include "editor/set_editor.h"

#include <QApplication>
#include <QDir>

#include <turbojpeg.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// entryList returns bare file names, so the folder is put in front of each to give a path that
// std::ifstream can open.
std::vector<std::string> Pictures() {
    std::vector<std::string> files;
    for (const QString& name : QDir(DIDIRUR_RUN_DIR "/pics").entryList({"*.jpg"}, QDir::Files))
        files.push_back(DIDIRUR_RUN_DIR "/pics/" + name.toStdString());
    return files;
}

// One decoder and one pixel buffer serve the whole list, so the floor pays for neither once per
// picture. The pixels of one picture are overwritten by the next.
void DecodeAll(const std::vector<std::string>& files) {
    const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(), &tjDestroy);
    std::vector<unsigned char> pixels;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        int width = 0, height = 0, sub = 0, space = 0;
        tjDecompressHeader3(decoder.get(), bytes.data(), bytes.size(), &width, &height, &sub,
                            &space);
        // Four bytes per pixel for TJPF_BGRX: 250 x 250 needs 250,000. The cast comes first so
        // that the product is computed in std::size_t, not int.
        pixels.resize(std::size_t(width) * height * 4);
        tjDecompress2(decoder.get(), bytes.data(), bytes.size(), pixels.data(), width, 0, height,
                      TJPF_BGRX, 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The platform must be set before QApplication is constructed, which reads it. A value already
    // in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bench::PrintMachine();
    const std::vector<std::string> files = Pictures();
    if (files.size() != 50) {
        std::fprintf(stderr, "the run folder has %zu pictures, not 50\n", files.size());
        return 1;
    }
    const double ratio = bench::CompareToFloor(
        "editor opens with 50 thumbnails", 21, 1, [&] { DecodeAll(files); },
        [] {
            // The editor lives inside the timed call, so its construction, showing, event handling
            // and destruction all count.
            TSetEditor editor(DIDIRUR_RUN_DIR);
            editor.show();
            QApplication::processEvents();
        });
    std::printf("goal: ratio at most 1.5: %s\n", ratio <= 1.5 ? "met" : "missed");
    return 0;
}
