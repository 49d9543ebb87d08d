// The list loader against reading the same bytes: a full list of 50 lines,
// and a list of 100,000 lines of which the loader stores the first 50.
#include "floor_ratio.h"

#include "quiz/vegetable_list.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

std::string ListOf(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        std::string name = "Gemüse Nummer " + std::to_string(i % 1000);
        name.resize(21, ' '); // one umlaut: 20 characters take 21 bytes
        text += name + "Synonym" + std::string(13, ' ') + char('1' + i % 3) + "\r\n";
    }
    return text;
}

volatile std::size_t gSink; // keeps the floor's reading from being optimised away

// The floor: opening the file and reading every byte, as the loader does.
void ReadBytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char buffer[64 * 1024];
    std::size_t sum = 0;
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file))
        sum += static_cast<unsigned char>(buffer[got - 1]);
    std::fclose(file);
    gSink = sum;
}

} // namespace

int main() {
    bench::PrintMachine();
    const auto path = std::filesystem::temp_directory_path() / "didirur-loader-bench.txt";
    for (const int lines : {50, 100'000}) {
        std::ofstream(path, std::ios::binary) << ListOf(lines);
        quiz::TDidirur table{};
        bench::CompareToFloor(
            "loader, " + std::to_string(lines) + " lines", 101, lines > 1000 ? 5 : 500,
            [&] { ReadBytes(path.string()); },
            [&] { quiz::ReadVegetableFile(path.string(), table); });
    }
    std::filesystem::remove(path);
    return 0;
}
