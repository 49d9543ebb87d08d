#pragma once

// Hostile inputs made in the test: decode bombs, pipes, devices, sockets,
// and a way to run code or the picture tool with a time limit, measuring
// the memory it takes.
#include "support/child_process.h"
#include "support/jpeg_header.h"
#include "support/temp_dir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hostile {

namespace fs = std::filesystem;

// A fresh folder for one test that every user may enter, so that a child
// dropped to nobody can work in it; removed afterwards.
class TempFolderTest : public ::TempFolderTest {
protected:
    void SetUp() override;
};

// JPEG bytes through libjpeg's own encoder: Huffman or arithmetic coded,
// chroma 4:2:0; or progressive at full chroma resolution, which a decoder
// must buffer whole.
std::string EncodeJpeg(const QImage& image, bool arithmetic, int quality = 90,
                       bool progressive444 = false);
using testing_support::WithClaimedSize;

enum class TSpecial { Pipe, Directory, DevZeroLink, Socket };
// Puts a pipe, a folder, a link to /dev/zero or a listening socket at `path`.
void MakeSpecial(TSpecial kind, const fs::path& path);
const char* SpecialName(TSpecial kind);
// Every kind, and the reason a reader gives for refusing it.
struct TSpecialCase {
    TSpecial kind;
    std::string reason;
};
const std::vector<TSpecialCase>& SpecialCases();

using testing_support::WriteFile;

// What a piece of code did in a child process: its verdict, the processor
// time it took, and the child's peak memory above that of a child that does
// nothing.
struct TMeasured {
    std::string result;
    double milliseconds = 0;
    long extraKiB = 0;
};
// Runs `work` in a forked child; a child that is not done within `limit`
// is killed and reported as "(hung)".
TMeasured InChild(const std::function<std::string()>& work,
                  std::chrono::seconds limit = std::chrono::seconds(10));

// exitCode -1: stopped, because it did not end in time.
using TToolRun = testing_support::TProgramRun;
// Runs didirur-bilder; with `asNobody` a root test drops to the user nobody
// first, so that permissions hold as they do for an adult's account.
TToolRun RunTool(const std::vector<std::string>& args, bool asNobody = false,
                 std::chrono::seconds limit = std::chrono::seconds(20));

// Every file under a folder with its kind, size and time, to see that
// nothing changed.
std::string Snapshot(const fs::path& folder);

} // namespace hostile
