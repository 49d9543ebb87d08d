#include "fixtures.h"

#include "tools/picture_render.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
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
// square alone, fitted into the centred 190-pixel box.
const TRenderCase kCases[] = {
    {"transparent PNG", "a.png",
     [] {
         QImage image = Filled(300, 200, Qt::transparent);
         QPainter(&image).fillRect(10, 20, 40, 40, Qt::red);
         return ImageBytes(image, "PNG");
     },
     QRect(30, 30, 190, 190)},
    {"photo on white, wider than high", "b.jpg",
     [] {
         QImage image = Filled(800, 600, Qt::white);
         QPainter(&image).fillRect(100, 100, 400, 200, Qt::red);
         return ImageBytes(image, "JPEG");
     },
     QRect(30, 77, 190, 95)},
    {"SVG drawn off-centre", "c.svg",
     [] {
         return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)"
                            R"(<rect x="24" y="2" width="10" height="20" fill="#D9342B"/></svg>)");
     },
     QRect(77, 30, 95, 190)},
    // White shapes are part of a drawing (garlic, cauliflower): trimming must
    // go by transparency, not by whiteness, or the red corner would fill the box.
    {"SVG with white shapes", "d.svg",
     [] {
         return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)"
                            R"(<rect x="4" y="4" width="16" height="16" fill="#FFFFFF"/>)"
                            R"(<rect x="4" y="4" width="4" height="4" fill="#D9342B"/></svg>)");
     },
     QRect(30, 30, 47, 47)},
    // Red to its edges, it fills its frame: its centred square fills the box.
    {"tiny image scaled up", "e.png", [] { return ImageBytes(Filled(10, 5, Qt::red), "PNG"); },
     QRect(30, 30, 190, 190)},
    // A phone photo, its own background to every edge: its centred square
    // (red) fills the box, what stands over on either side (blue) is cut off.
    {"photo to its edges, wider than high", "f.jpg",
     [] {
         QImage image = Filled(300, 200, Qt::blue);
         QPainter(&image).fillRect(50, 0, 200, 200, Qt::red);
         return ImageBytes(image, "JPEG");
     },
     QRect(30, 30, 190, 190)},
    {"photo to its edges, higher than wide", "g.jpg",
     [] {
         QImage image = Filled(200, 300, Qt::blue);
         QPainter(&image).fillRect(0, 50, 200, 200, Qt::red);
         return ImageBytes(image, "JPEG");
     },
     QRect(30, 30, 190, 190)},
    // Touching every edge but mostly empty there: a cut-out, kept whole.
    {"cut-out touching every edge", "h.png",
     [] {
         QImage image = Filled(300, 100, Qt::transparent);
         QPainter painter(&image);
         painter.fillRect(0, 40, 300, 20, Qt::red);
         painter.fillRect(140, 0, 20, 100, Qt::red);
         return ImageBytes(image, "PNG");
     },
     QRect(30, 93, 190, 63)},
    {"shape on white touching every edge", "i.jpg",
     [] {
         QImage image = Filled(300, 100, Qt::white);
         QPainter painter(&image);
         painter.fillRect(0, 40, 300, 20, Qt::red);
         painter.fillRect(140, 0, 20, 100, Qt::red);
         return ImageBytes(image, "JPEG");
     },
     QRect(30, 93, 190, 63)},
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

// Drawn as the last job of a run, a drawing is cut into stripes that idle
// workers draw; the picture must not show where the stripes meet. The caps
// reach across the stripes' edges, the bar past the viewBox. Qt's
// antialiasing may differ by one step at a shape's fractional edge.
TEST_F(Render, DrawnInStripesShowsNoSeams) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)"
                      R"(<rect x="-5" y="9.3" width="50" height="3.1" fill="#3E7D2A"/>)"
                      R"(<path fill="none" stroke="#D9342B" stroke-width="0.75" )"
                      R"(stroke-linecap="round" d=")";
    for (int i = 0; i < 40; ++i)
        svg.append("M")
            .append(std::to_string(4 + i % 8 * 3.5))
            .append(" ")
            .append(std::to_string(5 + i / 8 * 6.3))
            .append("q0.9 -1.3 1.8 0");
    svg += R"("/></svg>)";
    const fs::path source = Dir() / "streifen.svg";
    WriteFile(source, svg);
    const QString path = QString::fromStdString(source.string());
    std::string error;
    const QImage whole = bilder::RenderPicture(path, error);
    ASSERT_FALSE(whole.isNull()) << error;
    QImage striped;
    bilder::OnAllCores(1, [&](std::size_t, bilder::TWorkShare& share) {
        EXPECT_TRUE(share.AllHandedOut()) << "a run of one job is in its last job at once";
        striped = bilder::RenderPicture(path, error, bilder::kContentBox, &share);
    });
    ASSERT_EQ(striped.size(), whole.size()) << error;
    int worst = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const QRgb a = whole.pixel(x, y), b = striped.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 1);
}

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

namespace {

TEST(ContentRect, FindsTheOutermostContentPixels) {
    // Pixels set in a 12 x 9 transparent image, and the rectangle around them.
    const struct {
        const char* what;
        std::vector<QPoint> pixels;
        QRect expected;
    } cases[] = {
        {"one pixel", {{5, 4}}, QRect(5, 4, 1, 1)},
        {"corners", {{0, 0}, {11, 8}}, QRect(0, 0, 12, 9)},
        // Later rows with content only between columns already known must
        // still move the bottom edge.
        {"narrowing rows", {{2, 1}, {9, 1}, {5, 3}, {6, 7}}, QRect(2, 1, 8, 7)},
        {"widening rows", {{5, 2}, {1, 4}, {10, 6}}, QRect(1, 2, 10, 5)},
        {"nothing", {}, QRect()},
    };
    for (const auto& c : cases) {
        QImage image = Filled(12, 9, Qt::transparent);
        for (const QPoint& p : c.pixels)
            image.setPixelColor(p, QColor(0, 0, 0, 1)); // the faintest alpha counts
        EXPECT_EQ(bilder::ContentRect(image, true), c.expected) << c.what;
        // On white, the same pixels in black.
        QImage onWhite = Filled(12, 9, Qt::white);
        for (const QPoint& p : c.pixels)
            onWhite.setPixelColor(p, Qt::black);
        EXPECT_EQ(bilder::ContentRect(onWhite, false), c.expected) << c.what << " on white";
    }
}

using RenderCommand = TempFolderTest;

TEST_F(RenderCommand, RendersEveryPairAndRedrawsOnlyWhatChanged) {
    const fs::path good = Dir() / "gut.svg", broken = Dir() / "kaputt.svg";
    WriteFile(good, R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36">)"
                    R"(<rect x="4" y="4" width="10" height="20" fill="#D9342B"/></svg>)");
    WriteFile(broken, "<svg");
    const fs::path goodJpg = Dir() / "out" / "gut.jpg", brokenJpg = Dir() / "out" / "kaputt.jpg";
    const TToolRun both =
        RunTool({"render", good.string(), goodJpg.string(), broken.string(), brokenJpg.string()});
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_NE(both.output.find("kaputt.svg"), std::string::npos) << both.output;
    EXPECT_TRUE(fs::exists(goodJpg)) << "a failing picture stops no other";
    EXPECT_FALSE(fs::exists(brokenJpg));
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir() / "out"), fs::directory_iterator()), 1)
        << "no half-written file is left behind";

    // Up to date: left alone. Its drawing changed: drawn again.
    const auto past = fs::last_write_time(goodJpg) - std::chrono::hours(1);
    fs::last_write_time(good, past);
    const auto written = fs::last_write_time(goodJpg);
    EXPECT_EQ(RunTool({"render", "--nur-geaenderte", good.string(), goodJpg.string()}).exitCode, 0);
    EXPECT_EQ(fs::last_write_time(goodJpg), written);
    fs::last_write_time(good, written + std::chrono::seconds(1));
    EXPECT_EQ(RunTool({"render", "--nur-geaenderte", good.string(), goodJpg.string()}).exitCode, 0);
    EXPECT_NE(fs::last_write_time(goodJpg), written);

    EXPECT_EQ(RunTool({"render", good.string()}).exitCode, 2) << "a source without a target";
}

} // namespace
