#include "quiz/picture_file_name.h"

#include "quiz/utf8_text.h"
#include "quiz/working_directory.h"

namespace quiz {

std::string PictureBaseName(std::string_view name) {
    const std::string lower = utf8::ToLower(name);
    std::string out;
    out.reserve(lower.size() + 8);
    // The replaced characters are plain ASCII or whole two-byte sequences,
    // so a byte-wise scan never splits a character.
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const char c = lower[i];
        if (c == '\xC3' && i + 1 < lower.size()) {
            const char* with = nullptr;
            switch (lower[i + 1]) {
            case '\xA4':
                with = "ae";
                break;
            case '\xB6':
                with = "oe";
                break;
            case '\xBC':
                with = "ue";
                break;
            case '\x9F':
                with = "ss";
                break;
            }
            if (with) {
                out += with;
                ++i;
                continue;
            }
        }
        // A separator inside a name must not lead out of the picture folder,
        // and a NUL would silently cut the path short.
        out += (c == ' ' || c == '/' || c == '\\' || c == '\0') ? '_' : c;
    }
    out += ".jpg";
    return out;
}

std::string PictureFileName(const std::string& name) {
    return InWorkingDirectory(std::string(kPictureFolder) + "/" + PictureBaseName(name));
}

} // namespace quiz
