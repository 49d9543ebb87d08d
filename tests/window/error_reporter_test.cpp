// The error box: its text, its answers, and where errors are caught.
#include "support.h"
#include "support/child_process.h"

#include "window/ui/dialogs.h"
#include "window/ui/error_reporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <thread>

using testing_support::TScopedFakes;

namespace {

// Checks the error path in three settings: the text and title builders alone, ReportError and
// RunHandler against scoped fakes that record boxes and exit codes, and the real TMessageBoxes on
// screen. Because a real box blocks its caller, TBoxAnswerer is set up first and works from timers
// inside the box's own event loop, copying what it sees before answering. The last test runs in a
// child process, since there Abort really ends the process.
const QString kHowToGoOn = QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption."
                                          "\r\nPress Abort to kill the program.");

// Waits for the next modal message box and does `act` with it; a box that
// never comes or never goes fails the test instead of hanging it.
class TBoxAnswerer {
public:
    // The timers start here, so the object has to exist before the blocking call that opens the
    // box. It must also outlive that call, because the slots capture this.
    explicit TBoxAnswerer(std::function<void(QMessageBox*)> act) : act_(std::move(act)) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || answered_)
                return;
            // Set before acting: the box can still be the active modal widget at the next 10 ms
            // tick, or while act runs events of its own, and would then be answered twice.
            answered_ = true;
            seen_ = box;
            icon_ = box->icon();
            title_ = box->windowTitle();
            text_ = box->text();
            for (QAbstractButton* b : box->buttons())
                buttons_ << box->standardButton(b);
            defaultButton_ = box->defaultButton() ? box->standardButton(box->defaultButton())
                                                  : QMessageBox::NoButton;
            // Comes last because the answer may close the box; the tests read the copies made
            // above once it has gone.
            act_(box);
        });
        poll_.start();
        watchdog_.setSingleShot(true);
        // Closing the box with done(0) lets the blocked call return, so the test goes on to fail
        // at its checks.
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            ADD_FAILURE() << "the message box was not answered in time";
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(0);
        });
        watchdog_.start(20000);
    }

    bool answered_ = false;
    QMessageBox* seen_ = nullptr;
    QMessageBox::Icon icon_ = QMessageBox::NoIcon;
    QString title_, text_;
    QList<QMessageBox::StandardButton> buttons_;
    QMessageBox::StandardButton defaultButton_ = QMessageBox::NoButton;

private:
    std::function<void(QMessageBox*)> act_;
    QTimer poll_, watchdog_;
};

// An object whose events fail.
class TThrowingObject : public QObject {
public:
    // Only QEvent::User throws; other events keep QObject's handling, so the object behaves
    // normally otherwise.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Ereignis ging schief");
        return QObject::event(e);
    }
};

} // namespace

TEST(ErrorBox, TextAddsTheFullStopOnlyWhereMissing) {
    // The first part is the message with its full stop, and the fixed advice follows it. An empty
    // message still gets one, giving "." and then the advice.
    const std::pair<QString, QString> cases[] = {
        {"JPEG error", "JPEG error."},
        {"File not found", "File not found."},
        {"Schon mit Punkt.", "Schon mit Punkt."},
        {"", "."},
    };
    for (const auto& [message, first] : cases)
        EXPECT_EQ(ui::ErrorBoxText(message), first + kHowToGoOn) << message.toStdString();
}

TEST(ErrorBox, TitleIsTheExecutablesNameAlone) {
    EXPECT_EQ(ui::ErrorBoxTitle(), "window_tests");
}

TEST(ErrorBox, ErrorInAHandlerEndsItAndIsReportedOnce) {
    TScopedFakes fakes;
    // Stays false only if the throw leaves the handler at once; RunHandler itself returns
    // normally, so the checks below are reached.
    bool rest = false;
    ui::RunHandler([&rest] {
        throw std::runtime_error("Unable to open file \"x.jpg\": No such file or directory");
        rest = true;
    });
    EXPECT_FALSE(rest);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, "window_tests");
    EXPECT_EQ(fakes.dialogs.shown[0].text,
              "Unable to open file \"x.jpg\": No such file or directory." + kHowToGoOn);
    EXPECT_TRUE(TScopedFakes::TerminatedWith().empty());
}

TEST(ErrorBox, AnythingThrownIsReported) {
    TScopedFakes fakes;
    // An int has no what() to show, so a general text stands in for it. bad_alloc gets a text of
    // its own instead of its what().
    ui::RunHandler([] { throw 42; });
    ui::RunHandler([] { throw std::bad_alloc(); });
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_TRUE(fakes.dialogs.shown[0].text.startsWith("Unknown error.\r\n"));
    EXPECT_TRUE(fakes.dialogs.shown[1].text.startsWith("Out of memory.\r\n"));
}

TEST(ErrorBox, AbortEndsTheProgramWithExitCodeZero) {
    TScopedFakes fakes;
    fakes.dialogs.answer = ui::TErrorAnswer::Abort;
    ui::ReportError("JPEG error");
    // The fake terminator records the code and returns, which is why the test is still running to
    // compare it.
    EXPECT_EQ(TScopedFakes::TerminatedWith(), std::vector<int>{0});
}

TEST(ErrorBox, EventsThatFailAreCaughtByTheApplication) {
    TScopedFakes fakes;
    TThrowingObject object;
    // A sent event stays the caller's, so it can live on the stack, whereas a posted one must come
    // from the heap because the queue deletes it. Both routes pass through the application's
    // notify, and a failed event counts as not handled, hence the false.
    QEvent direct(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &direct));
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    for (const auto& box : fakes.dialogs.shown)
        EXPECT_EQ(box.text, "Ereignis ging schief." + kHowToGoOn);
}

// One way of answering the box, with the result that Error must return for it.
struct BoxAnswer {
    const char* name;
    std::function<void(QMessageBox*)> act;
    ui::TErrorAnswer expected;
};

// GoogleTest calls this to print a parameter, giving the case's name in place of its raw bytes.
void PrintTo(const BoxAnswer& c, std::ostream* out) {
    *out << c.name;
}

class RealErrorBox : public ::testing::TestWithParam<BoxAnswer> {};

TEST_P(RealErrorBox, OkEscapeAndCloseCarryOnAbortAborts) {
    const BoxAnswer c = GetParam();
    // Has to come before Error, which does not return until the box is answered.
    TBoxAnswerer answerer(c.act);
    ui::TMessageBoxes boxes;
    const ui::TErrorAnswer answer =
        boxes.Error(QStringLiteral("didirur"), ui::ErrorBoxText("JPEG error"));
    // Stops here if no box was seen, as the copied fields would then hold only their defaults.
    ASSERT_TRUE(answerer.answered_);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(answerer.icon_, QMessageBox::Critical);
    EXPECT_EQ(answerer.title_, "didirur");
    EXPECT_EQ(answerer.text_, ui::ErrorBoxText("JPEG error"));
    // The size and the two contains checks together mean exactly OK and Abort, in whatever order
    // the platform's style lays them out.
    EXPECT_EQ(answerer.buttons_.size(), 2);
    EXPECT_TRUE(answerer.buttons_.contains(QMessageBox::Ok));
    EXPECT_TRUE(answerer.buttons_.contains(QMessageBox::Abort));
    EXPECT_EQ(answerer.defaultButton_, QMessageBox::Ok);
}

// Escape and the close button matter most here. Abort has Qt's reject role, so as the only such
// button it would be Qt's own pick for Escape; these cases demand CarryOn instead. Enter reaches
// OK through the default button.
INSTANTIATE_TEST_SUITE_P(
    Answers, RealErrorBox,
    ::testing::Values(
        BoxAnswer{"Ok", [](QMessageBox* b) { b->button(QMessageBox::Ok)->click(); },
                  ui::TErrorAnswer::CarryOn},
        BoxAnswer{"Enter", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); },
                  ui::TErrorAnswer::CarryOn},
        BoxAnswer{"Escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); },
                  ui::TErrorAnswer::CarryOn},
        BoxAnswer{"CloseButton", [](QMessageBox* b) { b->close(); }, ui::TErrorAnswer::CarryOn},
        BoxAnswer{"Abort", [](QMessageBox* b) { b->button(QMessageBox::Abort)->click(); },
                  ui::TErrorAnswer::Abort}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealInformationBox, ShowsCaptionTextAndOneOkButton) {
    // With a single button, Enter is enough to close the box and let Information return.
    TBoxAnswerer answerer([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); });
    ui::TMessageBoxes boxes;
    boxes.Information(QStringLiteral("Didirur"), QStringLiteral("Zeile 1\r\nZeile 2"));
    ASSERT_TRUE(answerer.answered_);
    EXPECT_EQ(answerer.icon_, QMessageBox::Information);
    EXPECT_EQ(answerer.title_, "Didirur");
    EXPECT_EQ(answerer.text_, "Zeile 1\r\nZeile 2");
    EXPECT_EQ(answerer.buttons_, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

// A thread of the program's own may sit in a read on a stream for ever, as
// the speech library's reader does; Abort must end the process all the same.
TEST(ErrorBox, AbortEndsTheProcessWhileAnotherThreadHoldsAStream) {
    const auto started = std::chrono::steady_clock::now();
    const testing_support::TChildRun run = testing_support::RunInChild(std::chrono::seconds(2), [] {
        int ends[2];
        if (pipe(ends) != 0)
            return std::string("pipe failed");
        // The write end stays open and unused, so the read gets neither data nor an end of file
        // and blocks for good.
        std::FILE* nobodyWrites = fdopen(ends[0], "r");
        std::thread reader([nobodyWrites] { std::fgetc(nobodyWrites); });
        // Joining would wait for ever, and destroying a joinable thread would call std::terminate.
        reader.detach();
        // The reader holds the stream's lock once it waits in read().
        while (ftrylockfile(nobodyWrites) == 0) {
            // Getting the lock means the reader is not waiting yet, so it is given back and tried
            // again after 5 ms. Going on too early would miss the case under test: an ordinary
            // exit() deals with open streams and can block on a lock held like this.
            funlockfile(nobodyWrites);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        TScopedFakes fakes;
        fakes.dialogs.answer = ui::TErrorAnswer::Abort;
        // Must follow the fakes, whose terminator would only record the code and let ReportError
        // return.
        ui::SetTerminator(nullptr); // the real end of the process
        std::fputs("written before Abort\n", stdout);
        ui::ReportError("JPEG error");
        return std::string("Abort returned");
    });
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(run.finished) << (run.timedOut ? "hung until the time limit" : run.output);
    // Had ReportError come back, the child would have gone on to return "Abort returned".
    EXPECT_EQ(run.output, "");
    // Half the child's limit of two seconds, so an end reached only by the time limit fails here
    // too.
    EXPECT_LT(took, std::chrono::seconds(1));
}
