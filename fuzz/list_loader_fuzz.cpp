// The quiz's list loader on any bytes: it loads or fails with its own errors.
#include "input_file.h"

#include "quiz/errors.h"
#include "quiz/vegetable_list.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quiz::TDidirur table{};
    try {
        quiz::ReadVegetableFile(fuzzing::AsFile(data, size), table);
    } catch (const quiz::ConversionError& error) {
        // The message keeps its whole text: no NUL may cut it short.
        const std::string_view message = error.what();
        if (!message.ends_with("\" is an invalid integer"))
            std::abort();
    } catch (const quiz::TextFileError&) {
    }
    for (const quiz::TKnolli& k : table)
        if (k.Group < 0 || k.Group > 9)
            std::abort();
    return 0;
}
