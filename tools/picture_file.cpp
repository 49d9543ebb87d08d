#include "tools/picture_file.h"

#include <QFile>
#include <QImageReader>

#include <turbojpeg.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

namespace bilder {

namespace {

using namespace std::literals;

struct TjFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};

bool StartsWith(const std::vector<unsigned char>& bytes, std::string_view magic,
                std::size_t at = 0) {
    if (bytes.size() < at + magic.size())
        return false;
    for (std::size_t i = 0; i < magic.size(); ++i)
        if (bytes[at + i] != static_cast<unsigned char>(magic[i]))
            return false;
    return true;
}

// The format a file really has, judged by its first bytes, for a helpful message.
std::string KnownFormat(const std::vector<unsigned char>& bytes) {
    if (StartsWith(bytes, "\x89PNG"sv))
        return "ein PNG-Bild";
    if (StartsWith(bytes, "GIF8"sv))
        return "ein GIF-Bild";
    if (StartsWith(bytes, "BM"sv))
        return "ein BMP-Bild";
    if (StartsWith(bytes, "RIFF"sv) && StartsWith(bytes, "WEBP"sv, 8))
        return "ein WebP-Bild";
    if (StartsWith(bytes, "II*"sv) || StartsWith(bytes, "MM\x00*"sv))
        return "ein TIFF-Bild";
    if (StartsWith(bytes, "ftyp"sv, 4))
        return "ein HEIC- oder AVIF-Bild";
    if (StartsWith(bytes, "<"sv))
        return "eine Text- oder SVG-Datei";
    return "";
}

} // namespace

TJpegFacts ExamineJpeg(const std::string& path) {
    TJpegFacts facts;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
        facts.problem = "lässt sich nicht lesen.";
        return facts;
    }
    if (bytes.empty()) {
        facts.problem = "ist leer (0 Byte).";
        return facts;
    }
    if (!StartsWith(bytes, "\xFF\xD8\xFF"sv)) {
        const std::string format = KnownFormat(bytes);
        facts.problem = format.empty() ? "ist kein JPEG-Bild."
                                       : "ist kein JPEG, sondern " + format +
                                             " mit der Endung .jpg; bitte als JPEG speichern.";
        return facts;
    }

    // Decoded to the end and warnings taken as failures: a cut-off file
    // would otherwise show up half grey in the quiz.
    std::unique_ptr<void, TjFree> decoder(tjInitDecompress());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (!decoder || tjDecompressHeader3(decoder.get(), bytes.data(), bytes.size(), &width, &height,
                                        &subsampling, &colourspace) != 0) {
        facts.problem = "ist ein beschädigtes JPEG (Kopf unlesbar).";
        return facts;
    }
    facts.width = width;
    facts.height = height;
    const bool cmyk = colourspace == TJCS_CMYK || colourspace == TJCS_YCCK;
    const int pixelFormat = cmyk ? TJPF_CMYK : TJPF_RGB;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height *
                                      tjPixelSize[pixelFormat]);
    if (tjDecompress2(decoder.get(), bytes.data(), bytes.size(), pixels.data(), width, 0, height,
                      pixelFormat, TJFLAG_STOPONWARNING) != 0) {
        facts.problem = std::string("ist ein beschädigtes oder unvollständiges JPEG (") +
                        tjGetErrorStr2(decoder.get()) + ").";
        return facts;
    }

    // The quiz window decodes with Qt's JPEG reader, so that one must agree.
    QImageReader reader(QString::fromStdString(path), "jpeg");
    reader.setAutoDetectImageFormat(false);
    if (reader.read().isNull())
        facts.problem =
            "lässt sich mit Qt nicht als JPEG lesen: " + reader.errorString().toStdString();
    return facts;
}

} // namespace bilder
