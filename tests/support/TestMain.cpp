#include <QApplication>
#include <gtest/gtest.h>

// Every test process runs under a headless application, so widget tests and database tests share one
// main and nothing ever needs a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
