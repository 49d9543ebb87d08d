#pragma once

// A quiz on the standard table, played through the play layer, with draws
// from a seeded generator.
#include "play/quiz_play.h"
#include "support/standard_table.h"

#include <memory>
#include <random>

struct TPlayed {
    quiz::TQuiz quiz;
    play::TQuizPlay play{quiz};

    TPlayed(int group, bool repeatWrong, unsigned seed) : quiz(Seeded(seed)) {
        quiz.aVegetables = testing_support::StandardTable();
        quiz.SelectGroup(group);
        play.SelectRepeatWrong(repeatWrong);
        play.NewQuiz();
    }

    static quiz::RandomSource Seeded(unsigned seed) {
        auto engine = std::make_shared<std::mt19937>(seed);
        return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
    }
};
