/*
 * Starts the speech engine, checks it step by step and keeps it only once a German voice is found;
 * Serve then passes requests to it.
 */
#include "window/speech/voice.h"

#include "window/speech/speech_protocol.h"

namespace speech {

namespace {

// de_DE if the engine has it, else the first German locale; C when none.
QLocale GermanLocale(const QList<QLocale>& locales) {
    const QLocale germany(QLocale::German, QLocale::Germany);
    if (locales.contains(germany))
        return germany;
    for (const QLocale& locale : locales)
        if (locale.language() == QLocale::German)
            return locale;
    return QLocale::c();
}

} // namespace

const char* TVoice::Start() {
    if (QTextToSpeech::availableEngines().isEmpty())
        return kNoEngine;
    // Owned by this object, so it is deleted with it even when a check below fails.
    auto* engine = new QTextToSpeech(this);
    if (engine->state() == QTextToSpeech::Error)
        return kNotStarting;
    const QLocale german = GermanLocale(engine->availableLocales());
    if (german.language() != QLocale::German)
        return kNoGermanVoice;
    engine->setLocale(german);
    // Read back after the change, as a listed locale does not prove that the engine took it.
    if (engine->state() == QTextToSpeech::Error || engine->locale().language() != QLocale::German ||
        engine->availableVoices().isEmpty())
        return kNoGermanVoice;
    // Reached only when all checks passed: after a failure engine_ stays null and Serve does
    // nothing.
    connect(engine, &QTextToSpeech::stateChanged, this, &TVoice::stateChanged);
    engine_ = engine;
    return kReady;
}

void TVoice::Serve(const std::optional<QString>& text) {
    if (!engine_)
        return;
    engine_->stop();
    if (text)
        engine_->say(*text);
}

} // namespace speech
