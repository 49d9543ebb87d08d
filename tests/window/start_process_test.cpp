// The start-up as a whole process: a list that fails to load, answered with
// Abort, ends the program before its window with exit code 0.
#include "support.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ProbeRun {
    int exitCode;
    QString output;
};

ProbeRun StartProbe(const char* answer) {
    QProcess probe;
    probe.setProgram(QStringLiteral(DIDIRUR_START_PROBE));
    probe.setArguments({QString::fromLatin1(answer)});
    probe.start();
    // A hang guard, not a speed target.
    if (!probe.waitForFinished(20000)) {
        probe.kill();
        probe.waitForFinished();
        ADD_FAILURE() << "the probe did not end";
    }
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput())};
}

} // namespace

TEST(StartProcess, AbortAfterAFailedListEndsBeforeTheWindowWithCodeZero) {
    testing_support::TTempDir empty; // no didirur.txt here
    const ProbeRun run = StartProbe("abort");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.startsWith("error: window_start_probe: File not found.\n"))
        << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("created")) << run.output.toStdString();
}

TEST(StartProcess, OkAfterAFailedListOpensTheWindow) {
    testing_support::TTempDir empty;
    const ProbeRun run = StartProbe("ok");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "error: window_start_probe: File not found.\ncreated\nshown\n");
}
