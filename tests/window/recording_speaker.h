#pragma once

#include "window/ui/speaker.h"

#include <QString>

#include <vector>

namespace testing_support {

// Writes down every call instead of speaking: "stop", "say: <text>".
class TRecordingSpeaker : public ui::TSpeaker {
public:
    void Prepare() override { ++prepared; }
    void Say(const QString& text) override {
        calls.push_back(QStringLiteral("say: ") + text);
        SetSpeaking(true);
    }
    void Stop() override {
        calls.push_back(QStringLiteral("stop"));
        SetSpeaking(false);
    }
    bool Available() const override { return whyNot.isEmpty(); }
    QString WhyNot() const override { return whyNot; }

    // The text has been said to its end.
    void FinishSpeaking() { SetSpeaking(false); }
    bool speaking = false;

    // The voice is lost, as when the engine ends.
    void GoAway(const QString& why) {
        whyNot = why;
        emit availabilityChanged();
    }

    void SetSpeaking(bool on) {
        if (on == speaking)
            return;
        speaking = on;
        emit speakingChanged(on);
    }

    std::vector<QString> calls;
    int prepared = 0;
    QString whyNot;
};

} // namespace testing_support
