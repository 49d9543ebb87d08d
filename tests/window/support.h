#pragma once

// Shared helpers of the window tests: fixtures on disk, answered dialogs,
// scripted random draws.
#include "quiz/quiz.h"
#include "support/standard_table.h"
#include "support/temp_dir.h"
#include "window/ui/dialogs.h"
#include "window/ui/error_reporter.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace testing_support {

// JPEG bytes of an image, encoded with TurboJPEG at full chroma resolution.
std::vector<unsigned char> EncodeJpeg(const QImage& image, int quality = 95);
QImage SolidImage(int width, int height, const QColor& colour);
void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

// The screen's logical resolution that the test runs at.
int ScreenDpi();
// The resolution the binary was started for (--expect-dpi=N), 0 if none.
int ExpectedDpi();
// Design pixels to screen pixels, worked out here independently of the window.
int Px(int design);
QRect PxRect(int left, int top, int width, int height);

// One box the program showed.
struct TShownBox {
    enum Kind { Information, Error } kind;
    QString caption;
    QString text;
    bool windowVisible; // was any window on screen when it came up
};

// Answers every box at once and records it.
class TFakeDialogs : public ui::TDialogs {
public:
    void Information(const QString& caption, const QString& text) override;
    ui::TErrorAnswer Error(const QString& title, const QString& text) override;

    std::vector<TShownBox> shown;
    ui::TErrorAnswer answer = ui::TErrorAnswer::CarryOn;
    int CountOf(TShownBox::Kind kind) const;
};

// Installs fake dialogs and a terminator that only records, for one scope.
class TScopedFakes {
public:
    TScopedFakes();
    ~TScopedFakes();
    TFakeDialogs dialogs;
    static std::vector<int>& TerminatedWith();

private:
    ui::TDialogs* previousDialogs_;
    ui::TTerminator previousTerminator_;
};

// Random draws taken from a queue first, then from a fixed-seed generator.
struct TScript {
    std::deque<int> values;
    std::mt19937 fallback{20240611};
    // Queues one question: asked entry, wording (-1 when it has no other
    // name), the eight distractors and the right slot.
    void Question(int asked, int wording, const std::array<int, 8>& distractors, int slot);
};
quiz::RandomSource Scripted(const std::shared_ptr<TScript>& script);

// One picture per entry, each of its own width (20 + index) so that a slot
// shows which one it holds; no picture for the other names.
void WritePictures(const quiz::TDidirur& table);
int PictureWidthOf(int index);

// The rows a query gives on an SQLite file, each value as text, read
// through Qt's driver past the program's store; none when it cannot open.
using TSqlRows = std::vector<std::vector<std::string>>;
TSqlRows SqlRows(const std::filesystem::path& file, const std::string& sql);

} // namespace testing_support
