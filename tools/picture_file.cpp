/*
 * Checks whether a file is a JPEG that decodes completely, going from the cheapest test to the
 * dearest. ExamineJpeg looks at the first bytes, then the header, and decodes the picture only if
 * it is within the limit. The first problem found ends the check and is returned as text. All
 * steps share one open file, so each later reader has to start from a rewound position.
 */
#include "tools/picture_file.h"

#include "pictures/jpeg_decoder.h"
#include "quiz/file_path.h"
#include "tools/file_errors.h"

#include <cstring>
#include <new>
#include <string_view>

namespace bilder {

namespace {

using namespace std::literals;

// Sixteen bytes cover the furthest test below, which ends at byte 12. `size` is what was really
// read, so a shorter file fails a test instead of matching against the zero filling.
struct THead {
    unsigned char bytes[16] = {};
    std::size_t size = 0;

    bool StartsWith(std::string_view magic, std::size_t at = 0) const {
        return size >= at + magic.size() &&
               std::memcmp(bytes + at, magic.data(), magic.size()) == 0;
    }
};

// The format a file really has, judged by its first bytes, for a helpful message.
std::string KnownFormat(const THead& head) {
    if (head.StartsWith("\x89PNG"sv))
        return "ein PNG-Bild";
    if (head.StartsWith("GIF8"sv))
        return "ein GIF-Bild";
    if (head.StartsWith("BM"sv))
        return "ein BMP-Bild";
    // RIFF is a container for other kinds of data too; the name at byte 8 tells WebP apart.
    if (head.StartsWith("RIFF"sv) && head.StartsWith("WEBP"sv, 8))
        return "ein WebP-Bild";
    // The sv suffix keeps the zero byte inside the second mark; as a plain C string it would end
    // after MM.
    if (head.StartsWith("II*"sv) || head.StartsWith("MM\x00*"sv))
        return "ein TIFF-Bild";
    if (head.StartsWith("ftyp"sv, 4))
        return "ein HEIC- oder AVIF-Bild";
    if (head.StartsWith("<"sv))
        return "eine Text- oder SVG-Datei";
    return "";
}

} // namespace

TJpegFacts ExamineJpeg(const std::string& path, int maxSide) {
    TJpegFacts facts;
    try {
        const quiz::TOpenedFile opened = quiz::OpenRegularFile(path);
        if (!opened.file) {
            facts.problem = OpenProblem(opened);
            return facts;
        }
        std::FILE* file = opened.file.get();
        THead head;
        head.size = std::fread(head.bytes, 1, sizeof head.bytes, file);
        // Asked before the size, because a failed read can also deliver no bytes and would then be
        // reported as an empty file.
        if (std::ferror(file)) {
            facts.problem = "lässt sich nicht lesen.";
            return facts;
        }
        if (head.size == 0) {
            facts.problem = "ist leer (0 Byte).";
            return facts;
        }
        if (!head.StartsWith("\xFF\xD8\xFF"sv)) {
            const std::string format = KnownFormat(head);
            facts.problem = format.empty() ? "ist kein JPEG-Bild."
                                           : "ist kein JPEG, sondern " + format +
                                                 " mit der Endung .jpg; bitte als JPEG speichern.";
            return facts;
        }

        // The size from the header alone: a too large picture is reported
        // as such without reading its data.
        pictures::TJpegHeader header;
        if (std::fseek(file, 0, SEEK_SET) != 0 || !pictures::ReadJpegHeader(file, header)) {
            facts.problem = "ist ein beschädigtes JPEG (Kopf unlesbar).";
            return facts;
        }
        // Set before the checks that follow, so the caller learns the size even when the picture
        // is refused.
        facts.width = header.width;
        facts.height = header.height;
        if (header.cmyk) {
            facts.problem = "ist ein CMYK-JPEG, das das Quiz nicht zeigen kann; bitte als RGB-JPEG "
                            "speichern oder mit »build« umwandeln.";
            return facts;
        }
        // `problem` stays empty here, so the caller must compare the size itself: with a limit of
        // 2000, a 4000 x 3000 file returns just those two numbers. A side of exactly 2000 is still
        // decoded.
        if (header.width > maxSide || header.height > maxSide)
            return facts;

        // With the window's own decoder, which takes warnings as failures:
        // a cut-off file would otherwise show up half grey.
        try {
            // Thrown so that a failed rewind ends in the same message as a failed decode.
            if (std::fseek(file, 0, SEEK_SET) != 0)
                throw pictures::PictureError("JPEG error");
            // The decoded picture is not kept; what counts is whether an exception comes.
            pictures::DecodeJpegFile(file, opened.size, QSize(maxSide, maxSide));
        } catch (const pictures::PictureOutOfMemory&) {
            facts.problem = "braucht zum Lesen mehr Speicher, als da ist.";
        } catch (const pictures::PictureError&) {
            facts.problem = "ist ein beschädigtes oder unvollständiges JPEG.";
        }
    } catch (const std::bad_alloc&) {
        facts.problem = "braucht zum Lesen mehr Speicher, als da ist.";
    }
    return facts;
}

} // namespace bilder
