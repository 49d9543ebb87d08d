#pragma once

// A progress store in a fresh folder, and quizzes played into it.
#include "progress/progress_store.h"
#include "sqlite_probe.h"
#include "support/temp_dir.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace progress_test {

namespace fs = std::filesystem;

// A time in Central Europe, with the offset it had then.
inline QDateTime Berlin(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second),
                     QTimeZone("Europe/Berlin"));
}

// Asked vegetable, clicked vegetable: right when they are the same.
using TPlays = std::vector<std::pair<std::string, std::string>>;

// One quiz: an answer every five seconds from `start`, asked by its Name.
inline void Play(progress::TProgressStore& store, const std::string& kind, const QDateTime& start,
                 const TPlays& plays, const std::string& satz = "standard") {
    ASSERT_TRUE(store.BeginQuiz(kind, satz, start).Recording);
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const auto& [asked, clicked] = plays[i];
        const auto status = store.Record(
            {start.addSecs(5 * static_cast<int>(i)), asked, asked, asked == clicked, clicked});
        ASSERT_TRUE(status.Recording) << status.Notice;
        ASSERT_EQ(status.Notice, "");
    }
}

// Every file in the folder, by name.
inline std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (fs::directory_iterator it(folder, ignored), end; it != end; it.increment(ignored))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StoreTest : public ::TempFolderTest {
protected:
    fs::path File() const { return Dir() / progress::kDatabaseFile; }
    TRows FileRows(const std::string& sql) const { return Rows(File(), sql); }
    // A store on the folder, opened, with these children.
    std::unique_ptr<progress::TProgressStore>
    OpenStore(const std::vector<std::string>& children = {}) const {
        auto store = std::make_unique<progress::TProgressStore>(Dir());
        EXPECT_EQ(store->Open().Notice, "");
        for (const std::string& child : children) {
            const auto change = store->AddProfile(child, "Möhre");
            EXPECT_EQ(change.Refusal + change.Notice, "") << child;
        }
        return store;
    }
};

} // namespace progress_test
