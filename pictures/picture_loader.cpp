/*
 * Turns a path into a decoded picture in three steps: the lower-cased extension is matched against
 * the JPEG names, the file is opened, and the open handle goes with its size to the JPEG decoder.
 * The extension is judged before the disk is touched, so an unknown one is reported as such even
 * when no file exists.
 */
#include "pictures/picture_loader.h"

#include "quiz/file_path.h"
#include "quiz/visible_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace pictures {

namespace {

std::string LowerExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder: "a.b/c" has no extension, while
    // "a/b.JPG" gives "jpg".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool IsJpegExtension(std::string_view ext) {
    constexpr std::array<std::string_view, 4> known{"jpg", "jpeg", "jpe", "jfif"};
    return std::find(known.begin(), known.end(), ext) != known.end();
}

} // namespace

QImage LoadPictureFile(const std::string& path, QSize shown) {
    const std::string ext = LowerExtension(path);
    if (!IsJpegExtension(ext))
        throw PictureError("Unknown picture extension \"" +
                           quiz::VisibleText(ext.empty() ? "" : "." + ext) + "\"");
    const quiz::TOpenedFile opened = quiz::OpenRegularFile(path);
    if (!opened.file)
        throw PictureError("Unable to open file \"" + quiz::VisibleText(path) +
                           "\": " + quiz::OpenFailureText(opened));
    return DecodeJpegFile(opened.file.get(), opened.size, shown);
}

} // namespace pictures
