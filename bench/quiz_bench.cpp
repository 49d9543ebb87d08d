// How long the core takes for what it does per start-up and per question.
#include "quiz/quiz.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Each line has 44 bytes: 21 for the name, 7 + 13 for the synonym, one digit from 1 to 3, and CR
// LF.
std::string FullList() {
    std::string text;
    for (int i = 0; i < 50; ++i) {
        std::string name = "Gemüse Nummer " + std::to_string(i);
        name.resize(21, ' '); // one umlaut: 20 characters take 21 bytes
        text += name + "Synonym" + std::string(13, ' ') + char('1' + i % 3) + "\r\n";
    }
    return text;
}

void BM_ReadVegetableList(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "didirur-bench-list.txt";
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the first read.
    std::ofstream(path, std::ios::binary) << FullList();
    quiz::TDidirur table{};
    for (auto _ : state) {
        quiz::ReadVegetableFile(path.string(), table);
        benchmark::DoNotOptimize(table);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadVegetableList);

void BM_DrawAndJudgeQuestion(benchmark::State& state) {
    quiz::TQuiz q;
    for (int i = 0; i < 50; ++i)
        q.aVegetables[i] = {"Süßkartoffel", i % 2 ? "Batate" : "", 1 + i % 3};
    q.SelectGroup(3);
    for (auto _ : state) {
        // The benchmark library chooses the number of iterations, which can exceed one quiz. A new
        // quiz then starts inside the timed loop, its cost spread over the questions.
        if (q.iQuestion == q.iQuestionsMax)
            q.NewQuiz();
        const auto plan = q.DrawQuestion();
        q.MarkQuestionShown();
        benchmark::DoNotOptimize(q.JudgeAnswer(plan.CorrectPos));
    }
}
BENCHMARK(BM_DrawAndJudgeQuestion);

// One iteration makes nine names, so the reported time is for all nine together.
void BM_NinePictureNames(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 9; ++i)
            benchmark::DoNotOptimize(quiz::PictureFileName("Süßkartoffel Rote Bete"));
}
BENCHMARK(BM_NinePictureNames);

} // namespace
