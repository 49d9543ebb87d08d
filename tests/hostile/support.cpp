/*
 * Makes the inputs that tests feed to readers, and runs code or the picture tool on them in child
 * processes, so that a hang or a crash costs a child and not the test run. InChild first measures
 * an idle child, then forks one for the work, which sends its processor time and its result back
 * as one text. RunTool starts the built program instead. Snapshot turns a folder into text that a
 * test takes before and after a run and compares.
 */
#include "support.h"

#include "support/child_process.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hostile {

void TempFolderTest::SetUp() {
    ::TempFolderTest::SetUp();
    fs::permissions(Dir(), fs::perms::all);
}

// The order of the libjpeg calls matters: jpeg_set_defaults reads in_color_space and overwrites
// the coding settings, so quality, arithmetic coding and sampling come after it and before
// jpeg_start_compress. An encoder error ends the process, as jpeg_std_error's handler calls exit.
std::string EncodeJpeg(const QImage& image, bool arithmetic, int quality, bool progressive444) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer makes jpeg_mem_dest allocate its own and grow it. Pointer and size are final
    // only after jpeg_finish_compress, and the buffer is ours to free.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.arith_code = arithmetic ? TRUE : FALSE;
    if (progressive444) {
        // The defaults sample luma 2x2 against chroma 1x1; with luma at 1x1 too, no chroma is
        // reduced.
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are fetched one by one because QImage pads each to a multiple of four bytes: 25
        // pixels take 75 bytes but occupy 76.
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

// The path must be free, since mkfifo, symlink and bind refuse a name in use. A failed ASSERT
// leaves only this function; the calling test runs on.
void MakeSpecial(TSpecial kind, const fs::path& path) {
    switch (kind) {
    case TSpecial::Pipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0666), 0) << std::strerror(errno);
        break;
    case TSpecial::Directory:
        fs::create_directory(path);
        break;
    case TSpecial::DevZeroLink:
        fs::create_symlink("/dev/zero", path);
        break;
    case TSpecial::Socket: {
        // Left bound and listening for the rest of the process; a file
        // descriptor per test is cheap.
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, to leave room for the closing NUL that strcpy writes.
        ASSERT_LT(path.native().size(), sizeof address.sun_path);
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
        ASSERT_EQ(listen(fd, 1), 0);
        break;
    }
    }
}

const std::vector<TSpecialCase>& SpecialCases() {
    static const std::vector<TSpecialCase> cases{
        {TSpecial::Pipe, "Keine normale Datei, sondern eine Pipe"},
        {TSpecial::Directory, std::strerror(EISDIR)},
        {TSpecial::DevZeroLink, "Keine normale Datei, sondern ein Gerät"},
        {TSpecial::Socket, "Keine normale Datei, sondern ein Socket"},
    };
    return cases;
}

const char* SpecialName(TSpecial kind) {
    switch (kind) {
    case TSpecial::Pipe:
        return "pipe";
    case TSpecial::Directory:
        return "folder";
    case TSpecial::DevZeroLink:
        return "dev_zero_link";
    case TSpecial::Socket:
        return "socket";
    }
    return "?";
}

namespace {

// A forked child starts with its parent's pages; what a child that does
// nothing peaks at is the line to measure from.
long BaselineKiB() {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage would give the largest of all
    // children so far.
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

} // namespace

TMeasured InChild(const std::function<std::string()>& work, std::chrono::seconds limit) {
    const long baseline = BaselineKiB();
    const testing_support::TChildRun run = testing_support::RunInChild(limit, [&] {
        // The work's own processor time: on a machine busy with other tests
        // the wall clock would count their time too. A child that blocks
        // instead of working is caught by the time limit.
        const auto cpuMs = [] {
            timespec now{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
            return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
        };
        const double start = cpuMs();
        const std::string result = work();
        // A time of 12.5 ms and the result "ok" travel as "12.500000\nok". The parent splits at
        // the first newline only, so the result may hold more of them.
        return std::to_string(cpuMs() - start) + "\n" + result;
    });
    if (run.timedOut)
        return {"(hung)", std::chrono::duration<double, std::milli>(limit).count(), 0};
    const std::size_t newline = run.output.find('\n');
    if (!run.finished || newline == std::string::npos)
        return {"(child failed)"};
    TMeasured measured;
    measured.milliseconds = std::stod(run.output.substr(0, newline));
    measured.result = run.output.substr(newline + 1);
    measured.extraKiB = run.peakKiB - baseline;
    return measured;
}

namespace {

const std::string& ToolFor(bool asNobody) {
    // Changing the user takes root; without it the tool runs from its own path.
    static const std::string own = DIDIRUR_BILDER;
    return asNobody && geteuid() == 0 ? testing_support::ProgramForNobody(own) : own;
}

} // namespace

TToolRun RunTool(const std::vector<std::string>& args, bool asNobody, std::chrono::seconds limit) {
    std::vector<std::string> argv{ToolFor(asNobody)};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_support::RunProgramInChild(std::move(argv), limit, asNobody);
}

std::string Snapshot(const fs::path& folder) {
    // Sorted by relative path, because directory iterators promise no order and two snapshots must
    // compare equal.
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Size and modification time to the nanosecond: any write shows.
        struct stat facts {};
        // lstat describes a link itself, not its target, and st_mode holds both kind and
        // permissions.
        lstat(it->path().c_str(), &facts);
        files[fs::relative(it->path(), folder).string()] =
            std::to_string(facts.st_mode) + " " + std::to_string(facts.st_size) + " " +
            std::to_string(facts.st_mtim.tv_sec) + "." + std::to_string(facts.st_mtim.tv_nsec);
    }
    // A failed open or step ends the loop with `error` still set. A folder that does not exist
    // also gives "(unreadable)", so one created between two snapshots shows as a difference.
    std::string all = error ? "(unreadable)\n" : "";
    for (const auto& [name, facts] : files)
        all += name + ": " + facts + "\n";
    return all;
}

} // namespace hostile
