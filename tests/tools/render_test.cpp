#include "fixtures.h"

#include "tools/picture_render.h"

#include <QPainter>

#include <functional>

namespace {

// Where the red pixels of a rendered picture lie.
QRect RedArea(const QImage& picture) {
    QImage mask(picture.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90)
                mask.setPixel(x, y, 0xFF000000);
        }
    return bilder::ContentRect(mask, true);
}

struct TRenderCase {
    const char* what;
    const char* file;
    std::function<std::string()> bytes;
    QRect red; // expected, give or take a pixel or two at the edges
};

// A red square in one corner of a larger image: the picture must be the
// square alone, fitted into the centred 210-pixel box.
const TRenderCase kCases[] = {
    {"transparent PNG", "a.png",
     [] {
         QImage image = Filled(300, 200, Qt::transparent);
         QPainter(&image).fillRect(10, 20, 40, 40, Qt::red);
         return ImageBytes(image, "PNG");
     },
     QRect(20, 20, 210, 210)},
    {"photo on white, wider than high", "b.jpg",
     [] {
         QImage image = Filled(800, 600, Qt::white);
         QPainter(&image).fillRect(100, 100, 400, 200, Qt::red);
         return ImageBytes(image, "JPEG");
     },
     QRect(20, 72, 210, 105)},
    {"SVG drawn off-centre", "c.svg",
     [] {
         return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)"
                            R"(<rect x="24" y="2" width="10" height="20" fill="#D9342B"/></svg>)");
     },
     QRect(73, 20, 105, 210)},
    // White shapes are part of a drawing (garlic, cauliflower): trimming must
    // go by transparency, not by whiteness, or the red corner would fill the box.
    {"SVG with white shapes", "d.svg",
     [] {
         return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)"
                            R"(<rect x="4" y="4" width="16" height="16" fill="#FFFFFF"/>)"
                            R"(<rect x="4" y="4" width="4" height="4" fill="#D9342B"/></svg>)");
     },
     QRect(20, 20, 52, 52)},
    {"tiny image scaled up", "e.png", [] { return ImageBytes(Filled(10, 5, Qt::red), "PNG"); },
     QRect(20, 72, 210, 105)},
};

void PrintTo(const TRenderCase& c, std::ostream* out) {
    *out << c.what;
}

class Render : public TempFolderTest, public ::testing::WithParamInterface<TRenderCase> {};

TEST_P(Render, TrimsAndFitsIntoTheCentredBox) {
    const fs::path source = Dir() / GetParam().file;
    WriteFile(source, GetParam().bytes());
    std::string error;
    const QImage picture = bilder::RenderPicture(QString::fromStdString(source.string()), error);
    ASSERT_FALSE(picture.isNull()) << error;
    EXPECT_EQ(picture.size(), QSize(250, 250));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(249, 249), qRgb(255, 255, 255));
    const QRect red = RedArea(picture), want = GetParam().red;
    for (const auto& [got, expected] :
         {std::pair{red.left(), want.left()}, std::pair{red.top(), want.top()},
          std::pair{red.right(), want.right()}, std::pair{red.bottom(), want.bottom()}})
        EXPECT_NEAR(got, expected, 2) << "red area " << red.x() << "," << red.y() << " "
                                      << red.width() << "x" << red.height();
}

INSTANTIATE_TEST_SUITE_P(Sources, Render, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TRenderCase>& info) {
                             return TestName(info.param.what);
                         });

using RenderFails = TempFolderTest;

TEST_F(RenderFails, WithAGermanMessageForEmptyOrUnreadableSources) {
    const struct {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"leer.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36"></svg>)",
         "ist leer"},
        {"kaputt.svg", "<svg", "keine lesbare SVG-Zeichnung"},
        {"weiss.png", ImageBytes(Filled(20, 20, Qt::white), "PNG"), "ist leer"},
        {"text.jpg", "kein Bild", "lässt sich nicht lesen"},
    };
    for (const auto& c : cases) {
        WriteFile(Dir() / c.file, c.bytes);
        std::string error;
        EXPECT_TRUE(bilder::RenderPicture(QString::fromStdString((Dir() / c.file).string()), error)
                        .isNull())
            << c.file;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
    }
}

} // namespace
