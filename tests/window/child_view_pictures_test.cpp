// The child view's pictures at its large slots: the default set's drawn from
// their drawings, as sharp as the drawing itself at that size; a set without
// larger sources still whole.
#include "child_view_fixture.h"

#include "pictures/fitted_picture.h"
#include "pictures/picture_loader.h"
#include "quiz/picture_file_name.h"

#include <QImageReader>

#include <sys/stat.h>

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace {

// How sharp a picture's edges are: the mean of its strongest steps in grey
// between neighbouring pixels. Soft edges spread a step over several pixels.
double EdgeContrast(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<int> steps;
    for (int y = 0; y + 1 < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        const uchar* below = grey.constScanLine(y + 1);
        for (int x = 0; x + 1 < grey.width(); ++x) {
            steps.push_back(std::abs(row[x] - row[x + 1]));
            steps.push_back(std::abs(row[x] - below[x]));
        }
    }
    const std::size_t strongest = steps.size() / 100;
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(strongest), steps.end(),
                     std::greater<>());
    double sum = 0;
    for (std::size_t i = 0; i < strongest; ++i)
        sum += steps[i];
    return sum / static_cast<double>(strongest);
}

// The drawing as its own renderer makes it at `size`, on white as in a slot.
QImage DrawingAt(const QString& svg, QSize size) {
    QSvgRenderer drawing(svg);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing.render(&painter);
    return image;
}

QImage OnWhite(const QImage& picture) {
    QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, picture);
    return image;
}

// The first entry index from `next` on that is neither `asked` nor taken.
int NextFree(int& next, int asked, const std::set<int>& taken) {
    constexpr int kCount = static_cast<int>(quiz::kVegetableCount);
    while (next % kCount == asked || taken.contains(next % kCount))
        ++next;
    return next++ % kCount;
}

} // namespace

class ChildViewPictures : public ChildViewTest {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::ExpectedDpi(), testing_support::ScreenDpi());
        ASSERT_EQ(ExpectedScreen(), Screen());
        run_ = fs::path(DIDIRUR_RUN_DIR);
        ASSERT_TRUE(fs::exists(run_ / "didirur.txt"));
    }

    // Takes the default set into the test's folder, with or without the
    // drawings beside its pictures.
    void CopyDefaultSet(bool withDrawings) {
        fs::copy_file(run_ / "didirur.txt", "didirur.txt");
        fs::copy(run_ / "pics", "pics");
        if (withDrawings)
            fs::copy(run_ / pictures::kSharperFolder, pictures::kSharperFolder);
    }

    // Asks questions until every one of the 50 pictures has been in a slot,
    // calling `seen` with each slot and the entry it shows.
    void ShowAllFifty(const std::function<void(const ui::TImage&, int entry)>& seen) {
        window->mOptionsDidirur3Click();
        window->mQuizNewClick();
        std::set<int> shown;
        int next = 0;
        for (int asked = 0; shown.size() < quiz::kVegetableCount; ++asked) {
            std::array<int, 8> distractors{};
            std::set<int> taken;
            for (int& d : distractors)
                taken.insert(d = NextFree(next, asked, taken));
            const int slot = asked % quiz::kSlotCount;
            const bool other = !window->Quiz.aVegetables[asked].AltName.empty();
            script->Question(asked, other ? 0 : -1, distractors, slot);
            Frage();
            for (int s = 0; s < quiz::kSlotCount; ++s) {
                const int entry = s == slot ? asked : distractors[static_cast<std::size_t>(s)];
                seen(*window->aPictures[static_cast<std::size_t>(s)], entry);
                shown.insert(entry);
            }
            ClickSlot(slot);
        }
    }

    std::string Stem(int entry) const {
        const std::string file = quiz::PictureBaseName(window->Quiz.aVegetables[entry].Name);
        return file.substr(0, file.rfind('.'));
    }

    fs::path run_;
};

TEST_F(ChildViewPictures, ADefaultPictureIsAsSharpAsItsDrawingAtItsSlotSize) {
    CopyDefaultSet(true);
    OpenActive();
    EnterChildView();
    int checked = 0;
    double sharpSum = 0, softSum = 0;
    ShowAllFifty([&](const ui::TImage& slot, int entry) {
        const QImage shown = OnWhite(slot.Picture());
        // At the slot's own size: as wide or as high as the slot.
        ASSERT_TRUE(shown.width() == slot.width() || shown.height() == slot.height())
            << Stem(entry) << ": " << shown.width() << "x" << shown.height() << " in "
            << slot.width();
        const QString drawing = QString::fromStdString(
            (run_ / pictures::kSharperFolder / (Stem(entry) + ".svg")).string());
        const double sharp = EdgeContrast(shown);
        EXPECT_GE(sharp, 0.95 * EdgeContrast(DrawingAt(drawing, shown.size()))) << Stem(entry);
        // The 190-pixel picture blown up to the same size is softer, so the
        // measure tells the two apart.
        const QImage blownUp =
            pictures::LoadPictureFile("pics/" + Stem(entry) + ".jpg")
                .scaled(shown.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const double soft = EdgeContrast(blownUp);
        EXPECT_GT(sharp, soft) << Stem(entry);
        sharpSum += sharp;
        softSum += soft;
        ++checked;
    });
    EXPECT_GE(checked, quiz::kVegetableCount);
    // At twice its own pixels and more, as on a 1920 x 1080 screen, the
    // blown-up pictures lose a fifth of their edges' contrast.
    if (window->aPictures[0]->width() >= 2 * 190) {
        EXPECT_GT(sharpSum, 1.2 * softSum);
    }
}

TEST_F(ChildViewPictures, ASetWithoutLargerSourcesShowsEveryPictureWhole) {
    CopyDefaultSet(false);
    OpenActive();
    EnterChildView();
    ShowAllFifty([&](const ui::TImage& slot, int entry) {
        const std::string file = "pics/" + Stem(entry) + ".jpg";
        const QSize own = QImageReader(QString::fromStdString(file)).size();
        // All of the picture, scaled up with its shape kept: nothing cut off.
        EXPECT_EQ(slot.Picture().size(), own.scaled(slot.size(), Qt::KeepAspectRatio)) << file;
        EXPECT_GT(slot.Picture().width(), own.width()) << file;
    });
}

// A big photo as the sharper source, as the picture editor keeps one: drawn
// from it at the slot's size; a pipe or a file that is no picture in its
// place costs only the sharpness, never a hang.
TEST_F(ChildViewPictures, ABigPhotoAsSharperSourceIsDrawnAtTheSlotsSizeAndABadOneIsPassedOver) {
    WriteData();
    const std::string moehre = quiz::PictureBaseName(table[0].Name);
    const std::string stem = moehre.substr(0, moehre.rfind('.'));
    const fs::path sharper = fs::path(pictures::kSharperFolder);
    fs::create_directories(sharper);
    testing_support::WriteBytes(
        sharper / (stem + ".jpg"),
        testing_support::EncodeJpeg(testing_support::SolidImage(3000, 3000, QColor(0, 0, 255))));
    const std::string suess = quiz::PictureBaseName(table[1].Name);
    ASSERT_EQ(mkfifo((sharper / (suess.substr(0, suess.rfind('.')) + ".svg")).c_str(), 0600), 0);
    const std::string gemuese = quiz::PictureBaseName(table[2].Name);
    testing_support::WriteFile(sharper / (gemuese.substr(0, gemuese.rfind('.')) + ".jpg"),
                               "kein Bild");
    OpenActive();
    EnterChildView();
    script->Question(0, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 0);
    Frage();
    const ui::TImage& shown = *window->aPictures[0];
    EXPECT_EQ(shown.Picture().size(), shown.size());
    const QColor middle = shown.Picture().pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_TRUE(middle.blue() > 240 && middle.red() < 16 && middle.green() < 16)
        << middle.name().toStdString();
    // The pipe and the broken drawing: their own pictures, smoothly enlarged.
    for (const int slot : {0, 1}) {
        const ui::TImage& passed = *window->aPictures[static_cast<std::size_t>(slot + 1)];
        EXPECT_EQ(passed.Picture().width(), passed.width()) << slot;
        EXPECT_LT(passed.Picture().pixelColor(2, 2).blue(), 240) << slot;
    }
}
