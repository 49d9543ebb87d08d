/*
 * Sets the three flags of an answer screen, always with the same right name, and compares the text
 * spoken to a child with the expected sentence for five combinations.
 */
#include "play/spoken_texts.h"

#include <gtest/gtest.h>

#include <string>

TEST(ChildSpokenAnswer, SaysTheVerdictTheRightNameAfterAWrongOneAndTheEnd) {
    const auto answer = [](bool judged, bool correct, bool finished) {
        play::TAnswerScreen a;
        a.judged = judged;
        a.correct = correct;
        a.finished = finished;
        a.rightName = "Möhre";
        return a;
    };
    // The leading space matters: the text is appended straight to the verdict, so a right last
    // answer reads "Richtig! Alle Gemüse ...".
    const std::string end = " Alle Gemüse dieser Gruppe wurden gezeigt. Ende des Quizes.";
    const struct {
        play::TAnswerScreen answer;
        std::string spoken;
    } cases[] = {
        {answer(true, true, false), "Richtig!"},
        {answer(true, false, false), "Leider falsch. Das hier ist das Gemüse Möhre."},
        {answer(true, true, true), "Richtig!" + end},
        {answer(true, false, true), "Leider falsch. Das hier ist das Gemüse Möhre." + end},
        {answer(false, false, false), ""}, // a click that changed nothing says nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(play::ChildSpokenAnswer(c.answer), c.spoken);
}
