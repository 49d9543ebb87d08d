// One question through the real window, offscreen: Frage clicked, the real
// handler run, until all eight slots have painted; against TurboJPEG reading
// and decoding the same nine files alone.
//   question_bench         prints the ratio
//   question_bench --rss   answers a whole 50-question quiz and prints the
//                          process's peak resident memory in KiB
#include "../floor_ratio.h"
#include "question_watch.h"

#include "window/didirur_form.h"
#include "window/ui/application.h"
#include "window/ui/dialogs.h"
#include "window/ui/picture_slot.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPushButton>

#include <sys/resource.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace {

void DecodeAlone(const std::vector<std::string>& files, tjhandle decoder,
                 std::vector<unsigned char>& bytes, std::vector<unsigned char>& pixels) {
    for (const std::string& name : files) {
        std::FILE* file = std::fopen(name.c_str(), "rb");
        bytes.resize(1 << 20);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        int width = 0, height = 0, subsampling = 0, colours = 0;
        tjDecompressHeader3(decoder, bytes.data(), bytes.size(), &width, &height, &subsampling,
                            &colours);
        pixels.resize(static_cast<std::size_t>(width) * height * 4);
        tjDecompress2(decoder, bytes.data(), bytes.size(), pixels.data(), width, width * 4, height,
                      TJPF_BGRA, 0);
    }
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    const bool rss = argc > 1 && std::strcmp(argv[1], "--rss") == 0;
    bench::TBenchProgram program(argc, argv);
    if (!program.Entered())
        return 1;
    TfDidirur window;
    window.show();
    QCoreApplication::processEvents();

    window.mOptionsDidirur3Click(); // 50 questions
    window.mQuizNewClick();
    bench::TQuestionDriver driver{window};
    if (rss) {
        for (int question = 0; question < window.Quiz.iQuestionsMax; ++question) {
            driver.Ask();
            driver.Answer();
        }
        std::printf("%ld\n", PeakKiB());
        return 0;
    }

    bench::PrintMachine();
    tjhandle decoder = tjInitDecompress();
    std::vector<unsigned char> bytes, pixels;
    std::vector<std::string> files = bench::NextNineFiles(window);
    bench::CompareToFloor(
        "one question, offscreen", 301, 1, [&] { DecodeAlone(files, decoder, bytes, pixels); },
        [&] { driver.Ask(); },
        [&] {
            driver.Answer();
            files = bench::NextNineFiles(window); // the floor's files for the next round
        });
    tjDestroy(decoder);
    return 0;
}
