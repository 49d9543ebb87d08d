// Picture names from any name: never a path out of pics/, never cut short;
// and the case mappings and the visible form of a text never fail.
#include "quiz/picture_file_name.h"
#include "quiz/utf8_text.h"
#include "quiz/visible_text.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::string base = quiz::PictureBaseName(name);
    if (!base.ends_with(".jpg") || base.find_first_of(std::string_view("/\\\0", 3)) != base.npos)
        std::abort();
    quiz::utf8::ToUpper(name);
    quiz::utf8::Trim(name);
    for (const char c : quiz::VisibleText(name))
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            std::abort();
    return 0;
}
