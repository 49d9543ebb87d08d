#include "tools/picture_file.h"

#include "tools/utf8_path.h"
#include "pictures/picture_loader.h"

#include <turbojpeg.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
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

TJpegFacts ExamineJpeg(const std::string& path, int maxSide) {
    TJpegFacts facts;
    try {
        std::ifstream in(Utf8Path(path), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        if (!in.is_open() || (!in.eof() && in.fail())) {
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
        // TurboJPEG takes the length as unsigned long, 32 bits wide on Windows.
        if constexpr (sizeof(std::size_t) > sizeof(unsigned long))
            if (bytes.size() > std::numeric_limits<unsigned long>::max()) {
                facts.problem = "ist zu groß, um es zu lesen.";
                return facts;
            }
        const auto length = static_cast<unsigned long>(bytes.size());

        std::unique_ptr<void, TjFree> decoder(tjInitDecompress());
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        if (!decoder ||
            tjDecompressHeader3(decoder.get(), bytes.data(), length, &width, &height, &subsampling,
                                &colourspace) != 0 ||
            width <= 0 || height <= 0) {
            facts.problem = "ist ein beschädigtes JPEG (Kopf unlesbar).";
            return facts;
        }
        facts.width = width;
        facts.height = height;
        if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK) {
            facts.problem = "ist ein CMYK-JPEG, das das Quiz nicht zeigen kann; bitte als RGB-JPEG "
                            "speichern oder mit »build« umwandeln.";
            return facts;
        }
        // The header claims the size; a too large one is reported as such,
        // and decoding it could take gigabytes.
        if (width > maxSide || height > maxSide)
            return facts;

        // With the window's own decoder, which takes warnings as failures:
        // a cut-off file would otherwise show up half grey.
        try {
            pictures::DecodeJpeg(bytes.data(), bytes.size());
        } catch (const pictures::PictureError&) {
            facts.problem = "ist ein beschädigtes oder unvollständiges JPEG.";
        }
    } catch (const std::bad_alloc&) {
        facts.problem = "braucht zum Lesen mehr Speicher, als da ist.";
    }
    return facts;
}

} // namespace bilder
