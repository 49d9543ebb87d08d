// Picture sets built by didirur-bilder, as the window shows them. At 96 ppi
// a slot shows only the middle 200 of a picture's 250 pixels; every picture
// must still be whole there, and at 120 ppi.
#include "window_fixture.h"

#include "pictures/picture_loader.h"
#include "tools/picture_render.h"
#include "tools/set_build.h"

#include <QPainter>

#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>

using testing_support::Px;

namespace {

namespace fs = std::filesystem;

// The test photos: a border around their centred square, and beyond the
// square, to the photo's edges, a colour the quiz must not show.
const QColor kBorder(30, 60, 200);
const QColor kInside(40, 160, 60);
const QColor kOverhang(210, 30, 30);
constexpr int kPhotoLong = 3000, kPhotoShort = 2000, kBorderWidth = 120;
constexpr int kEntries = static_cast<int>(quiz::kVegetableCount);

QImage Photo(bool upright) {
    const int width = upright ? kPhotoShort : kPhotoLong;
    const int height = upright ? kPhotoLong : kPhotoShort;
    QImage photo = testing_support::SolidImage(width, height, kOverhang);
    const QRect square((width - kPhotoShort) / 2, (height - kPhotoShort) / 2, kPhotoShort,
                       kPhotoShort);
    QPainter painter(&photo);
    painter.fillRect(square, kBorder);
    painter.fillRect(square.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth),
                     kInside);
    return photo;
}

bool Near(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) <= 40 &&
           std::abs(qGreen(pixel) - colour.green()) <= 40 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 40;
}

// What else a shown picture must hold, beyond being whole.
using TPictureCheck = std::function<void(const QImage& shown, const QRect& content)>;

// Whole at 96 ppi says nothing when the test ran at another resolution.
class OwnSet : public AtItsResolutionTest {
protected:
    fs::path Sources() const { return dir.Path() / "fotos"; }

    // Builds the set of `table` from the pictures in `sources` into the
    // working directory, where the window reads it.
    void Build(const fs::path& sources) {
        std::string text = "Name;zweiter Name;Gruppe\n";
        for (const quiz::TKnolli& entry : table)
            text += entry.Name + ";" + entry.AltName + ";" + std::to_string(entry.Group) + "\n";
        testing_support::WriteFile(dir.Path() / "gemuese.csv", text);
        std::ostringstream out;
        ASSERT_EQ(bilder::BuildSet(dir.Path() / "gemuese.csv", sources, dir.Path(), out), 0)
            << out.str();
    }

    // Shows all 50 pictures, eight questions at a time, each picture in the
    // slot it lands in, and checks it there: the content of the grabbed slot
    // is as large as the content of the whole picture file, and white
    // separates it from every edge of the slot.
    void ExpectEveryPictureWhole(const TPictureCheck& check) {
        Open();
        window->mOptionsDidirur3->Click();
        window->mQuizNew->Click();
        std::set<int> seen;
        for (int first = 0; first < kEntries; first += quiz::kSlotCount) {
            std::array<int, quiz::kSlotCount> shown{};
            for (int slot = 0; slot < quiz::kSlotCount; ++slot)
                shown[slot] = (first + slot) % kEntries;
            // The asked one goes to slot 0, over a distractor shown nowhere.
            std::array<int, quiz::kSlotCount> distractors = shown;
            distractors[0] = (first + quiz::kSlotCount) % kEntries;
            script->Question(shown[0], table[shown[0]].AltName.empty() ? -1 : 0, distractors, 0);
            Frage();
            ASSERT_TRUE(fakes.dialogs.shown.empty()) << fakes.dialogs.shown[0].text.toStdString();
            for (int slot = 0; slot < quiz::kSlotCount; ++slot) {
                const std::string file = quiz::PictureFileName(table[shown[slot]].Name);
                SCOPED_TRACE(file + " in slot " + std::to_string(slot));
                ui::TImage* picture = window->aPictures[slot];
                ASSERT_EQ(picture->size(), QSize(Px(250), Px(250)));
                const QImage grabbed = picture->grab().toImage();
                ASSERT_EQ(grabbed.size(), picture->size());
                const QRect content = bilder::ContentRect(grabbed, false);
                const QRect whole = bilder::ContentRect(pictures::LoadPictureFile(file), false);
                ASSERT_FALSE(whole.isEmpty());
                EXPECT_EQ(content.size(), whole.size())
                    << content.width() << "x" << content.height() << " of " << whole.width() << "x"
                    << whole.height();
                EXPECT_TRUE(grabbed.rect().adjusted(1, 1, -1, -1).contains(content))
                    << "content " << content.x() << "," << content.y() << " " << content.width()
                    << "x" << content.height() << " in a slot of " << grabbed.width();
                check(grabbed, content);
                seen.insert(shown[slot]);
            }
            ClickSlot(0);
        }
        EXPECT_EQ(seen.size(), quiz::kVegetableCount);
    }
};

// Phone photos of 3000 x 2000, across and upright: each fills its slot with
// its centred square, and its own border shows inside the slot on all four
// sides, with white between the border and the slot's edge.
TEST_F(OwnSet, OfThreeByTwoPhotosShowsEachCentredSquareWholeInItsSlot) {
    const std::vector<unsigned char> across = testing_support::EncodeJpeg(Photo(false));
    const std::vector<unsigned char> upright = testing_support::EncodeJpeg(Photo(true));
    for (int i = 0; i < kEntries; ++i)
        testing_support::WriteBytes(Sources() / quiz::PictureBaseName(table[i].Name),
                                    i % 2 ? upright : across);
    ASSERT_NO_FATAL_FAILURE(Build(Sources()));
    ExpectEveryPictureWhole([](const QImage& shown, const QRect& content) {
        EXPECT_EQ(content.size(), QSize(bilder::kContentBox, bilder::kContentBox))
            << content.width() << "x" << content.height();
        // Along each side, a line a few pixels inside the picture's edge,
        // well within the border's 11 pixels.
        const QRect line = content.adjusted(4, 4, -4, -4);
        int notBorder = 0, overhang = 0;
        for (int i = line.left(); i <= line.right(); ++i)
            notBorder += !Near(shown.pixel(i, line.top()), kBorder) +
                         !Near(shown.pixel(i, line.bottom()), kBorder);
        for (int i = line.top(); i <= line.bottom(); ++i)
            notBorder += !Near(shown.pixel(line.left(), i), kBorder) +
                         !Near(shown.pixel(line.right(), i), kBorder);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                overhang += Near(shown.pixel(x, y), kOverhang);
        EXPECT_EQ(notBorder, 0) << "pixels of the border line that are not border";
        EXPECT_EQ(overhang, 0) << "pixels from beyond the centred square";
        EXPECT_TRUE(Near(shown.pixel(shown.width() / 2, shown.height() / 2), kInside));
    });
}

// The drawings that come with the quiz, built as an adult's own set.
TEST_F(OwnSet, OfTheDefaultDrawingsShowsEveryDrawingWholeInItsSlot) {
    quiz::ReadVegetableFile(DIDIRUR_SOURCE_DIR "/data/didirur.txt", table);
    ASSERT_NO_FATAL_FAILURE(Build(fs::path(DIDIRUR_SOURCE_DIR) / "data" / "art"));
    ExpectEveryPictureWhole([](const QImage&, const QRect&) {});
}

} // namespace
