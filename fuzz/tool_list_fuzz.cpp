// The picture tool's line-wise reading of a list, and its rules, on any bytes.
#include "input_file.h"

#include "tools/list_lines.h"
#include "tools/set_check.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bilder::TListReading reading = bilder::ReadListLines(fuzzing::AsFile(data, size));
    if (!reading.opened || reading.entries.size() > reading.entryCount)
        std::abort();
    for (const bilder::TProblem& p : bilder::CheckEntries(reading.entries, reading.entryCount))
        bilder::Describe(p);
    for (const bilder::TProblem& p : reading.problems)
        if (bilder::Describe(p).find('\0') != std::string::npos)
            std::abort();
    return 0;
}
