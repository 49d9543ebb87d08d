/*
 * Gives the window tests surroundings they control: pictures on disk, answered boxes, chosen
 * random draws, and pixel sizes worked out apart from the window. While a TScopedFakes lives, the
 * program's boxes and termination codes are collected in lists instead of being shown or acted on.
 * The codes sit in one static list for the whole process, which a new TScopedFakes empties. Queued
 * draws are used up front first, then a fixed-seed generator takes over.
 */
#include "support.h"

#include "window/ui/error_reporter.h"

#include <QApplication>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cmath>

namespace testing_support {

std::vector<unsigned char> EncodeJpeg(const QImage& image, int quality) {
    // Matches TJPF_RGB below. Qt pads rows to a multiple of four bytes, so bytesPerLine must go
    // along as the pitch: 21 pixels are 63 bytes in a row of 64.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    tjhandle encoder = tjInitCompress();
    // Null and 0 make TurboJPEG allocate the output, so it goes back through tjFree, after the
    // bytes are copied out.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int rc =
        tjCompress2(encoder, rgb.constBits(), rgb.width(), static_cast<int>(rgb.bytesPerLine()),
                    rgb.height(), TJPF_RGB, &buffer, &size, TJSAMP_444, quality, 0);
    std::vector<unsigned char> bytes;
    if (rc == 0)
        bytes.assign(buffer, buffer + size);
    tjFree(buffer);
    tjDestroy(encoder);
    EXPECT_EQ(rc, 0) << "the test's JPEG encoder failed";
    return bytes;
}

QImage SolidImage(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

int ScreenDpi() {
    return static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
}

// The first match wins; a value that is no number gives 0, the same as no flag.
int ExpectedDpi() {
    const QString flag = QStringLiteral("--expect-dpi=");
    for (const QString& argument : QCoreApplication::arguments())
        if (argument.startsWith(flag))
            return argument.mid(flag.size()).toInt();
    return 0;
}

int Px(int design) {
    // Nearest, ties to even, computed without floating point.
    const long long num = static_cast<long long>(design) * ScreenDpi();
    // At 180 dpi, 1 gives 180 / 120 = 1 rest 60, a tie on an odd number, so 2; 3 gives 4 rest 60
    // and stays 4.
    long long q = num / 120, r = num % 120;
    if (2 * r > 120 || (2 * r == 120 && q % 2 == 1))
        ++q;
    return static_cast<int>(q);
}

// Scales each value by itself, so the right edge can differ from Px(left + width): at 180 dpi,
// left 1 and width 1 end at 2 + 2 = 4, while Px(2) is 3.
QRect PxRect(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

namespace {

bool AnyWindowVisible() {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

void RecordTermination(int code) {
    TScopedFakes::TerminatedWith().push_back(code);
}

} // namespace

void TFakeDialogs::Information(const QString& caption, const QString& text) {
    shown.push_back({TShownBox::Information, caption, text, AnyWindowVisible()});
}

ui::TErrorAnswer TFakeDialogs::Error(const QString& title, const QString& text) {
    shown.push_back({TShownBox::Error, title, text, AnyWindowVisible()});
    return answer;
}

int TFakeDialogs::CountOf(TShownBox::Kind kind) const {
    int n = 0;
    for (const auto& box : shown)
        n += box.kind == kind;
    return n;
}

TScopedFakes::TScopedFakes()
    : previousDialogs_(ui::SetDialogs(&dialogs)),
      previousTerminator_(ui::SetTerminator(RecordTermination)) {
    TerminatedWith().clear();
}

TScopedFakes::~TScopedFakes() {
    // The members outlive this body, so the program lets go of the fake dialogs before they are
    // destroyed.
    ui::SetDialogs(previousDialogs_);
    ui::SetTerminator(previousTerminator_);
}

std::vector<int>& TScopedFakes::TerminatedWith() {
    static std::vector<int> codes;
    return codes;
}

// Without a wording nothing is queued for it, as a placeholder would shift every later draw by
// one: 11 values with a wording, 10 without.
void TScript::Question(int asked, int wording, const std::array<int, 8>& distractors, int slot) {
    values.push_back(asked);
    if (wording >= 0)
        values.push_back(wording);
    values.insert(values.end(), distractors.begin(), distractors.end());
    values.push_back(slot);
}

quiz::RandomSource Scripted(const std::shared_ptr<TScript>& script) {
    // Shares the script, so a test can queue more draws after the window is open. Queued values
    // are returned without regard to n.
    return [script](int n) {
        if (!script->values.empty()) {
            const int v = script->values.front();
            script->values.pop_front();
            return v;
        }
        return std::uniform_int_distribution<int>(0, n - 1)(script->fallback);
    };
}

int PictureWidthOf(int index) {
    return 20 + index;
}

TSqlRows SqlRows(const std::filesystem::path& file, const std::string& sql) {
    TSqlRows rows;
    // A connection name of its own keeps this apart from other open connections. The query and db
    // end with the inner block, since Qt wants no user left when removeDatabase runs.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(file.string()));
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QString::fromStdString(sql));
            while (query.next()) {
                std::vector<std::string> row;
                for (int i = 0; i < query.record().count(); ++i)
                    row.push_back(query.value(i).toString().toStdString());
                rows.push_back(row);
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

void WritePictures(const quiz::TDidirur& table) {
    for (int i = 0; i < 50; ++i) {
        const auto& entry = table[static_cast<std::size_t>(i)];
        // Hues run up to 49 * 7 = 343, within the 0 to 359 that fromHsv takes.
        const QImage image = SolidImage(PictureWidthOf(i), 12, QColor::fromHsv(i * 7, 200, 220));
        WriteBytes(quiz::PictureFileName(entry.Name), EncodeJpeg(image));
    }
}

} // namespace testing_support
