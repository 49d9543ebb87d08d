#pragma once

#include <QObject>
#include <QString>
#include <QTextToSpeech>

#include <optional>

namespace speech {

// The system's speech engine (Qt TextToSpeech) with a German voice: the
// engine's default for de_DE, else any German one.
class TVoice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the engine and chooses the voice; kReady or why not (the
    // protocol's off reasons). May wait long on a slow speech server.
    const char* Start();
    // Cuts off what is being said, then says the text, if any.
    void Serve(const std::optional<QString>& text);

signals:
    void stateChanged(QTextToSpeech::State state);

private:
    QTextToSpeech* engine_ = nullptr;
};

} // namespace speech
