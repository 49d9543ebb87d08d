#pragma once

// The window with its children's profiles on a data folder of the test's,
// the stored choices kept in the test's folder too.
#include "window_fixture.h"

#include "progress/progress_store.h"
#include "window/children/child_progress.h"
#include "window/children/prompts.h"

#include <QDir>
#include <QSettings>

#include <filesystem>
#include <string>
#include <vector>

class ChildrenTest : public WindowTest {
protected:
    using TRows = testing_support::TSqlRows;

    void SetUp() override {
        UseConfiguration(dir.Path() / "config");
        WriteData();
    }
    void TearDown() override {
        children::SetPrompts({}, {});
        window.reset();
        UseConfiguration(dir.Path() / "gone");
    }
    static void UseConfiguration(const std::filesystem::path& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.string()));
    }

    std::filesystem::path Data() const { return dir.Path() / "daten"; }
    std::filesystem::path File() const { return Data() / progress::kDatabaseFile; }

    // Profiles made before the program starts, each with the sign Möhre.
    void MakeProfiles(const std::vector<std::string>& names) {
        progress::TProgressStore store(Data());
        store.Open();
        for (const std::string& name : names)
            ASSERT_EQ(store.AddProfile(name, "Möhre").Refusal, "") << name;
    }

    // The window with the program's additions, started as with --kind.
    children::TChildProgress& OpenWithChildren(const std::optional<QString>& kind = {}) {
        Open();
        progress = new children::TChildProgress(*window, Data());
        progress->Start(kind);
        return *progress;
    }

    // One question, answered right or wrong; returns the slot clicked.
    int Ask(bool right) {
        Frage();
        const int slot =
            right ? window->Quiz.iCorrectPos : (window->Quiz.iCorrectPos + 1) % quiz::kSlotCount;
        ClickSlot(slot);
        return slot;
    }

    TRows Rows(const std::string& sql) const { return testing_support::SqlRows(File(), sql); }

    children::TChildProgress* progress = nullptr; // owned by the window
};
