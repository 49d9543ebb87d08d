// The whole program against a bare QMainWindow with a three-menu bar
// (bare_window), each started as a process, rounds taking turns:
// - process start to the first painted window, offscreen at 96 and 120 ppi
//   and, when DISPLAY names an X server, under X; beside it the bare window
//   with only the design's texts added (text_floor_window), the least that
//   showing this window's text costs;
// - the peak resident memory of a 50-question quiz (question_bench --rss)
//   against the bare window's.
#include "../floor_ratio.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs `program` in `folder` with `extra` added to the environment and
// returns what it wrote to its output pipe (stdout, or the first-paint fd).
std::string Run(const std::string& program, const std::vector<std::string>& args,
                const std::string& folder, const std::vector<std::string>& extra, bool firstPaint) {
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    // Ours replace the caller's settings of the same names (the first of two
    // wins); Qt's scale factors would scale the floors where the program
    // drops them.
    const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e, key = name(entry);
        const bool replaced = std::any_of(extra.begin(), extra.end(),
                                          [&](const std::string& x) { return name(x) == key; });
        if (!replaced && key != "QT_SCALE_FACTOR" && key != "QT_SCREEN_SCALE_FACTORS" &&
            key != "LD_PRELOAD" && key != "DIDIRUR_FIRST_PAINT_FD")
            env.push_back(entry);
    }
    for (const std::string& e : extra)
        env.push_back(e);
    if (firstPaint) {
        env.push_back("LD_PRELOAD=" DIDIRUR_FIRST_PAINT);
        env.push_back("DIDIRUR_FIRST_PAINT_FD=" + std::to_string(out[1]));
    }
    std::vector<char*> envp, argv{const_cast<char*>(program.c_str())};
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (!firstPaint)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::perror(program.c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string got;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got;
}

// The program against the bare window and against the bare window with the
// design's texts (text_floor_window), in every order in turn. Each must
// have painted its own main window at `dpi` with one device pixel per pixel
// (under X at whatever resolution the server has, the same for all): the
// program switches Qt's own scaling off, and the floors run the same way.
void CompareStart(const char* what, int dpi, std::vector<std::string> env) {
    env.push_back("QT_ENABLE_HIGHDPI_SCALING=0");
    struct TSide {
        std::string program, window;
        std::vector<double> times;
    };
    TSide sides[] = {{DIDIRUR_BARE_WINDOW, "QMainWindow", {}},
                     {DIDIRUR_TEXT_FLOOR, "QMainWindow", {}},
                     {DIDIRUR_PROGRAM, "TfDidirur", {}}};
    // What follows the window's class in every line; under X the first
    // line tells.
    std::string screen = dpi ? " " + std::to_string(dpi) + " 1.00\n" : "";
    const auto start = [&](const TSide& side) {
        std::string painted;
        const double seconds =
            bench::TimeOnce([&] { painted = Run(side.program, {}, DIDIRUR_RUN_DIR, env, true); });
        const std::string mine = "painted " + side.window;
        if (screen.empty() && painted.starts_with(mine + " ") && painted.ends_with(" 1.00\n"))
            screen = painted.substr(mine.size());
        if (screen.empty() || painted != mine + screen) {
            std::fprintf(stderr, "%s painted \"%s\" instead of \"%s%s\"\n", side.program.c_str(),
                         painted.c_str(), mine.c_str(),
                         screen.empty() ? " DPI 1.00\n" : screen.c_str());
            std::exit(1);
        }
        return seconds;
    };
    for (const TSide& side : sides)
        start(side); // warm the caches
    // Each order of the three once every six rounds: each goes first, last
    // and after each of the others equally often.
    int order[] = {0, 1, 2};
    for (int round = 0; round < 60; ++round) {
        for (const int which : order)
            sides[which].times.push_back(start(sides[which]));
        std::next_permutation(std::begin(order),
                              std::end(order)); // back to the first after the last
    }
    const double bare = bench::Median(sides[0].times), text = bench::Median(sides[1].times),
                 program = bench::Median(sides[2].times);
    std::printf("%-40s %10.4f ms  floor %10.4f ms  ratio %5.2f\n", what, program * 1e3, bare * 1e3,
                program / bare);
    std::printf("  %-38s %10.4f ms  bare × %.2f; the program is its × %.2f\n",
                "the bare window with the design's texts", text * 1e3, text / bare, program / text);
    std::fflush(stdout);
}

} // namespace

int main() {
    bench::PrintMachine();
    // The programs start on one thread; on one core, and the same for all,
    // the rounds vary several times less than when the scheduler moves them.
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(sched_getcpu(), &core);
    if (sched_setaffinity(0, sizeof core, &core) == 0)
        std::printf("all programs run on core %d\n", sched_getcpu());
    // At 96 ppi the window scales its design (made for 120 ppi) down.
    CompareStart("start to first paint, offscreen, 96 ppi", 96,
                 {"QT_QPA_PLATFORM=offscreen", "QT_FONT_DPI=96"});
    CompareStart("start to first paint, offscreen, 120 ppi", 120,
                 {"QT_QPA_PLATFORM=offscreen", "QT_FONT_DPI=120"});
    if (const char* display = std::getenv("DISPLAY"); display && *display)
        CompareStart("start to first paint, X", 0, {"QT_QPA_PLATFORM=xcb"});

    std::vector<double> quiz, bare;
    for (int round = 0; round < 11; ++round) {
        quiz.push_back(std::atof(Run(DIDIRUR_QUESTION_BENCH, {"--rss"}, DIDIRUR_RUN_DIR,
                                     {"QT_QPA_PLATFORM=offscreen"}, false)
                                     .c_str()));
        bare.push_back(std::atof(Run(DIDIRUR_BARE_WINDOW, {"--rss"}, DIDIRUR_RUN_DIR,
                                     {"QT_QPA_PLATFORM=offscreen"}, false)
                                     .c_str()));
    }
    for (const std::vector<double>* side : {&quiz, &bare})
        if (std::any_of(side->begin(), side->end(), [](double kib) { return kib <= 0; })) {
            std::fprintf(stderr, "a run printed no peak memory\n");
            return 1;
        }
    const double q = bench::Median(quiz) / 1024, b = bench::Median(bare) / 1024;
    std::printf("%-40s %7.1f MiB  floor %7.1f MiB  bare + %.1f MiB\n",
                "peak memory, 50-question quiz", q, b, q - b);
    return 0;
}
