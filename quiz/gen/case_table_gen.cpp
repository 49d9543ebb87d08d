// Writes QChar's simple case mappings as a C++ source of runs (see
// quiz/case_table.h), for a build that has no Qt to ask.
#include <QChar>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A run while it grows: step is settled at 1 or 2 when a second code point joins.
struct Run {
    char32_t first, last;
    std::uint32_t step; // 0 while the run holds one code point
    std::int32_t delta;
};

// Walks the code points in rising order, so the runs come out sorted by first, as the lookup's
// binary search needs. For toLower, 0x41 to 0x5A with delta 32 become one run of step 1.
template <typename Mapping> std::vector<Run> RunsOf(Mapping map) {
    std::vector<Run> runs;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Signed, since mappings go both ways: 'a' to 'A' is -32.
        const std::int32_t delta =
            static_cast<std::int32_t>(map(code)) - static_cast<std::int32_t>(code);
        if (delta == 0)
            continue;
        // Only changed code points come here, in order: a gap of 2 means the
        // one in between maps to itself.
        if (!runs.empty()) {
            Run& run = runs.back();
            const char32_t gap = code - run.last;
            // The second code point sets the step, and later ones must keep it: after 0x10 and
            // 0x12, a 0x13 with the same delta starts a new run.
            if (run.delta == delta && (run.step == 0 ? gap <= 2 : gap == run.step)) {
                run.step = gap;
                run.last = code;
                continue;
            }
        }
        runs.push_back({code, code, 0, delta});
    }
    return runs;
}

void Write(std::ostream& out, const char* name, const std::vector<Run>& runs) {
    out << "constexpr TRun k" << name << "[] = {\n";
    char line[80];
    for (const Run& run : runs) {
        // A lone code point is written with step 1, because the lookup takes a remainder by step
        // and 0 would divide by zero.
        std::snprintf(line, sizeof line, "    {0x%04X, 0x%04X, %u, %d},\n",
                      static_cast<unsigned>(run.first), static_cast<unsigned>(run.last),
                      run.step == 0 ? 1u : static_cast<unsigned>(run.step), run.delta);
        out << line;
    }
    out << "};\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::ostringstream out;
    out << "// Written by case_table_gen from QtCore " << QT_VERSION_STR
        << " (Unicode version enum " << static_cast<int>(QChar::currentUnicodeVersion())
        << "). Not to be edited.\n"
        << "#include \"quiz/case_table.h\"\n\n"
        << "namespace quiz::case_table {\n\nnamespace {\n\n";
    Write(out, "Lower", RunsOf([](char32_t c) { return QChar::toLower(c); }));
    Write(out, "Upper", RunsOf([](char32_t c) { return QChar::toUpper(c); }));
    // The included header declares both spans extern; without that, const would keep them local to
    // the generated source.
    out << "\n} // namespace\n\n"
        << "const std::span<const TRun> kLowerRuns(kLower);\n"
        << "const std::span<const TRun> kUpperRuns(kUpper);\n\n"
        << "} // namespace quiz::case_table\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    file.close();
    // close flushes the last bytes, so this one test catches a failed open, write or flush.
    if (!file) {
        std::fprintf(stderr, "case_table_gen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
