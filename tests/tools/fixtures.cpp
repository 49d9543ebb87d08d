/*
 * Makes the tool tests' input in memory and runs the tool itself as a child process. Images become
 * file bytes first, so a test can damage or relabel them before they reach the disk. The data set
 * works alike: lines and pictures are composed, a test may change them, and writing them to a
 * folder comes last. A failed encoding is recorded as a test failure but does not end the test.
 */
#include "fixtures.h"

#include <QBuffer>
#include <QProcess>
#include <QStringList>

#include <turbojpeg.h>

#include <algorithm>

TToolRun RunTool(const std::vector<std::string>& args) {
    QStringList arguments;
    for (const std::string& a : args)
        arguments << QString::fromStdString(a);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(DIDIRUR_BILDER), arguments);
    TToolRun run;
    // False also when the program could not start. The result then keeps exit code -1 and empty
    // output, and QProcess's destructor kills a child still running.
    if (!process.waitForFinished(20000)) // within the test's own time limit
        return run;
    run.output = process.readAll().toStdString();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

std::string ImageBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes.toStdString();
}

QImage Filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

std::string CmykJpegBytes(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    std::vector<unsigned char> cmyk;
    cmyk.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = rgb.pixel(x, y);
            // Inverted inks: 255 means none. With k = 255 - max the others
            // follow from r = c * k / 255 as readers undo it.
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            const int k = std::max({r, g, b});
            // No colour exceeds k, so the result stays within 255. For (200, 60, 40) k is 200 and
            // the inks are 255, 76 and 51. Black has k = 0, which must not become a divisor.
            auto ink = [k](int v) { return static_cast<unsigned char>(k ? v * 255 / k : 0); };
            cmyk.insert(cmyk.end(), {ink(r), ink(g), ink(b), static_cast<unsigned char>(k)});
        }
    tjhandle compressor = tjInitCompress();
    // Null lets the library allocate the output, so tjFree must release it, after the bytes are
    // copied.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int failed =
        tjCompress2(compressor, cmyk.data(), w, 0, h, TJPF_CMYK, &out, &size, TJSAMP_444, 95, 0);
    EXPECT_EQ(failed, 0) << tjGetErrorStr2(compressor);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    tjFree(out);
    tjDestroy(compressor);
    return bytes;
}

TDataSet TDataSet::Valid() {
    static const std::string jpeg = ImageBytes(Filled(24, 24, QColor(200, 60, 40)), "JPEG");
    TDataSet set;
    for (int i = 1; i <= 50; ++i) {
        // Laid out by hand, not by the tool: "Rübe NN" is 7 characters, "Sorte NN" 8.
        const std::string number = FixtureName(i).substr(6);
        const std::string alt =
            i % 2 ? "Sorte " + number + std::string(12, ' ') : std::string(20, ' ');
        const char group = i <= 15 ? '1' : i <= 30 ? '2' : '3';
        // Both name fields are 20 characters wide, 7 + 13 and 8 + 12, which makes the group digit
        // the 41st character. Counted in bytes it comes later, as "ü" takes two in UTF-8.
        set.lines.push_back(FixtureName(i) + std::string(13, ' ') + alt + group);
        set.pictures["ruebe_" + FixtureName(i).substr(6) + ".jpg"] = jpeg;
    }
    return set;
}

void TDataSet::Write(const fs::path& folder) const {
    std::string list;
    for (const std::string& line : lines)
        list += line + "\n";
    WriteFile(folder / "didirur.txt", list);
    fs::create_directories(folder / "pics");
    for (const auto& [name, bytes] : pictures)
        WriteFile(folder / "pics" / name, bytes);
}
