#include <QApplication>

#include <gtest/gtest.h>

// One QApplication for the whole test binary (fonts, widgets), on the offscreen platform
// unless the environment names another.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Messages in English, whatever the developer's language, so that the cases compare the
    // programs' own texts; a case that wants another language sets it for its processes
    // (LC_ALL, or LANG with LC_MESSAGES and LANGUAGE removed). Only messages: a locale set for
    // the binary on purpose still decides fonts and formats.
    qunsetenv("LANGUAGE");
    qputenv("LC_MESSAGES", "C.UTF-8");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
