/*
 * Runs a function or a program in a forked child and gives back its output. The child writes into
 * a pipe and sets an alarm on itself; the parent closes its own write end, reads through Collect
 * until the output ends, then takes the exit status. DropRoot changes the whole process for good,
 * so RunProgramInChild calls it after the fork.
 */
#include "support/child_process.h"

#include "support/temp_dir.h"

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>

namespace testing_support {

namespace {

// write may take only part of the text, so the loop goes on from `done`. An error ends it, and the
// reader gets the shorter text.
void WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// Reads the child's output until it ends, then waits for it.
std::string Collect(pid_t child, int readEnd, int& status, long& peakKiB) {
    std::string output;
    char buffer[4096];
    // Reading comes before waiting: a child whose output fills the pipe would block in write while
    // the parent waited for its end. read returns 0 once no process holds the write end.
    for (ssize_t n; (n = read(readEnd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(readEnd);
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    peakKiB = usage.ru_maxrss;
    return output;
}

} // namespace

TChildRun RunInChild(std::chrono::seconds limit, const std::function<std::string()>& body) {
    TChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        run.output = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    std::fflush(nullptr); // or the child would print the parent's buffered output again
    const pid_t child = fork();
    if (child < 0) {
        run.output = std::string("fork: ") + std::strerror(errno);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return run;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        // SIGALRM's default action ends the child, however busy it is.
        std::signal(SIGALRM, SIG_DFL);
        alarm(static_cast<unsigned>(limit.count()));
        std::string output;
        try {
            output = body();
        } catch (const std::exception& e) {
            output = std::string("exception: ") + e.what();
        }
        WriteAll(pipeEnds[1], output);
        // _exit skips the exit handlers and the buffers inherited from the parent. The status is 0
        // after an exception too, so `finished` is then true and only the text tells.
        _exit(0);
    }
    // While the parent held this end open, read in Collect would not see the end of the output.
    close(pipeEnds[1]);
    int status = 0;
    run.output = Collect(child, pipeEnds[0], status, run.peakKiB);
    run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.timedOut = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
    if (!run.finished && !run.timedOut)
        run.output = "the child ended abnormally: " + run.output;
    return run;
}

TProgramRun RunProgramInChild(std::vector<std::string> argv, std::chrono::seconds limit,
                              bool asNobody) {
    TProgramRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return run;
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (asNobody && geteuid() == 0 && !DropRoot().empty())
            _exit(125);
        // The alarm outlives exec, and its default action ends the program.
        std::signal(SIGALRM, SIG_DFL);
        alarm(static_cast<unsigned>(limit.count()));
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        // Reached only when execv fails. 127 marks that, as 125 above marks that root could not be
        // given up.
        _exit(127);
    }
    close(pipeEnds[1]);
    int status = 0;
    run.output = Collect(child, pipeEnds[0], status, run.peakKiB);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::string& ProgramForNobody(const std::string& program) {
    namespace fs = std::filesystem;
    struct TCopy {
        TTempDir dir{TTempDir::Enter::No};
        std::string path;
    };
    static std::map<std::string, std::unique_ptr<TCopy>> copies;
    auto& copy = copies[program];
    if (!copy) {
        copy = std::make_unique<TCopy>();
        // The original path stands until the copy succeeds. The map keeps either result, so a
        // failed copy is not tried again.
        copy->path = program;
        std::error_code failed;
        fs::permissions(copy->dir.Path(),
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        failed);
        const fs::path target = copy->dir.Path() / fs::path(program).filename();
        fs::copy_file(program, target, failed);
        if (!failed)
            copy->path = target.string();
    }
    return copy->path;
}

std::string DropRoot() {
    uid_t uid = 65534;
    gid_t gid = 65534;
    if (const passwd* nobody = getpwnam("nobody")) {
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
        return std::string("cannot become nobody: ") + std::strerror(errno);
    // This call has to fail; if it succeeds, root was not given up for good.
    if (setuid(0) == 0)
        return "root came back after setuid";
    return {};
}

} // namespace testing_support
