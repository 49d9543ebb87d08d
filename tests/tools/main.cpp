#include <QCoreApplication>

#include <gtest/gtest.h>

// The tests run the tool as a child process and write pictures through Qt's
// image plugins; both want an application object.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
