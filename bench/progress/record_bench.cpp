// One answer stored through the progress store against its floor: the same
// row put into a file of the same layout by a prepared SQLite insert of its
// own, in the same mode (WAL, synchronous FULL, foreign keys on) and the same
// transaction shape (one statement that commits by itself). Both on the
// disk, where the commit's sync is most of the cost, and in memory
// (/dev/shm), where only the work around the insert is left.
#include "floor_ratio.h"

#include "progress/progress_store.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const QDateTime kStart(QDate(2026, 12, 25), QTime(21, 30), Qt::OffsetFromUTC, 3600);

progress::TAnswer Answer(int i) {
    return {kStart.addSecs(i), "Möhre", "Karotte", i % 2 == 0, i % 2 ? "Kürbis" : "Möhre"};
}

// A store in `folder` with one child in the middle of a quiz.
struct TStoreSide {
    explicit TStoreSide(const fs::path& folder) : store(folder) {
        store.Open();
        store.AddProfile("Anna", "Möhre");
        store.BeginQuiz("Anna", "standard", kStart);
        Record(); // the quiz's own row comes with the first answer
    }
    void Record() {
        if (!store.Record(Answer(++count)).Recording) {
            std::fprintf(stderr, "the store stopped recording\n");
            std::exit(1);
        }
    }
    progress::TProgressStore store;
    int count = 0;
};

// The floor: the store's file layout, written straight through SQLite.
struct TBareSide {
    explicit TBareSide(const fs::path& folder) {
        TStoreSide{folder}; // the layout, the child and its quiz, number 1
        const std::string file = (folder / progress::kDatabaseFile).string();
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db,
                         "PRAGMA busy_timeout = 250; PRAGMA journal_mode = WAL;"
                         " PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON",
                         nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db,
                               "INSERT INTO antworten (quiz, kind, zeitpunkt, satz, gemuese,"
                               " frage_name, richtig, geklickt) VALUES (1, 'Anna', ?, 'standard',"
                               " 'Möhre', 'Karotte', ?, ?)",
                               -1, &insert, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare insert: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
    }
    ~TBareSide() {
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    void Record() {
        const int i = ++count;
        // The time as text already: the floor formats nothing.
        const char* stamp = "2026-12-25T21:30:07+01:00";
        sqlite3_bind_text(insert, 1, stamp, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, i % 2 == 0);
        sqlite3_bind_text(insert, 3, i % 2 ? "Kürbis" : "Möhre", -1, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            std::fprintf(stderr, "bare insert: %s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        sqlite3_reset(insert);
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    int count = 0;
};

fs::path FreshFolder(const fs::path& parent, const std::string& name) {
    const fs::path folder = parent / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void Compare(const std::string& where, const fs::path& parent, int rounds, int batch) {
    const fs::path root = FreshFolder(parent, "didirur-record-bench");
    TBareSide bare(FreshFolder(root, "bare"));
    TStoreSide store(FreshFolder(root, "store"));
    bench::CompareToFloor(
        "one answer, " + where, rounds, batch, [&] { bare.Record(); }, [&] { store.Record(); });
    fs::remove_all(root);
}

fs::path gFolder; // for the Google Benchmark runs

void BM_RecordThroughStore(benchmark::State& state) {
    TStoreSide side(FreshFolder(gFolder, "didirur-bm-store"));
    for (auto _ : state)
        side.Record();
}
BENCHMARK(BM_RecordThroughStore);

void BM_BareInsert(benchmark::State& state) {
    TBareSide side(FreshFolder(gFolder, "didirur-bm-bare"));
    for (auto _ : state)
        side.Record();
}
BENCHMARK(BM_BareInsert);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv); // Qt's SQLite driver is a plugin
    bench::PrintMachine();
    Compare("on disk", fs::temp_directory_path(), 41, 20);
    if (fs::is_directory("/dev/shm"))
        Compare("in memory", "/dev/shm", 101, 200);
    // Google Benchmark's own figures, on disk.
    benchmark::Initialize(&argc, argv);
    gFolder = fs::temp_directory_path();
    benchmark::RunSpecifiedBenchmarks();
    fs::remove_all(gFolder / "didirur-bm-store");
    fs::remove_all(gFolder / "didirur-bm-bare");
    return 0;
}
