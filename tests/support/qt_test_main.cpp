#include <QApplication>

#include <gtest/gtest.h>

// One QApplication for the whole test binary (fonts, widgets), on the offscreen platform
// unless the environment names another.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The C.UTF-8 locale whatever the developer's, so that the cases compare the programs' own
    // English texts and the fonts' Latin names. LC_ALL, which a binary is given on purpose to
    // run under another locale, still decides; a case that wants another language sets it for
    // its processes.
    qputenv("LANG", "C.UTF-8");
    for (const char* name : {"LANGUAGE", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE",
                             "LC_MONETARY", "LC_MESSAGES", "LC_PAPER", "LC_NAME", "LC_ADDRESS",
                             "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"}) {
        qunsetenv(name);
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
