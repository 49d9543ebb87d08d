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
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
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
// design's texts (text_floor_window), the three taking turns at going first.
// All three must have painted at `dpi` with one device pixel per pixel (any
// resolution, the same for all, when `dpi` is 0): the program switches Qt's
// own scaling off, and the floors run the same way.
void CompareStart(const char* what, int dpi, std::vector<std::string> env) {
    env.push_back("QT_ENABLE_HIGHDPI_SCALING=0");
    std::string screen = dpi ? "painted " + std::to_string(dpi) + " 1.00\n" : "";
    const auto start = [&](const std::string& program) {
        std::string painted;
        const double seconds =
            bench::TimeOnce([&] { painted = Run(program, {}, DIDIRUR_RUN_DIR, env, true); });
        if (screen.empty() && painted.starts_with("painted "))
            screen = painted;
        if (painted != screen) {
            std::fprintf(stderr, "%s: \"%s\" instead of \"%s\"\n", program.c_str(), painted.c_str(),
                         screen.c_str());
            std::exit(1);
        }
        return seconds;
    };
    const std::string programs[] = {DIDIRUR_BARE_WINDOW, DIDIRUR_TEXT_FLOOR, DIDIRUR_PROGRAM};
    std::vector<double> times[3];
    for (const std::string& program : programs)
        start(program); // warm the caches
    for (int round = 0; round < 61; ++round)
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (round + turn) % 3;
            times[which].push_back(start(programs[which]));
        }
    const double bare = bench::Median(times[0]), text = bench::Median(times[1]),
                 program = bench::Median(times[2]);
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
    const double q = bench::Median(quiz) / 1024, b = bench::Median(bare) / 1024;
    std::printf("%-40s %7.1f MiB  floor %7.1f MiB  bare + %.1f MiB\n",
                "peak memory, 50-question quiz", q, b, q - b);
    return 0;
}
