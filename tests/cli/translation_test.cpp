// The programs speak the user's language where a catalogue for it is installed, and English,
// without a word about it, where none is.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// Each help case runs all four of these programs.
const QStringList kPrograms = {u"chartview"_s, u"chartview-data"_s, u"chartview-render"_s,
                               u"chartview-open"_s};

// The user's settings as a desktop session sets them: LANG, and LANGUAGE when `languages` is
// given; nothing that overrides them.
QProcessEnvironment userLanguage(const QString& lang, const QString& languages = {}) {
    // In gettext's lookup, LC_ALL, LC_MESSAGES and LANGUAGE take precedence over LANG, so they are
    // removed to leave only what each case sets.
    QProcessEnvironment environment = environmentWithoutDisplay();
    for (const QString& name : {u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANGUAGE"_s}) {
        environment.remove(name);
    }
    environment.insert(u"LANG"_s, lang);
    if (!languages.isEmpty()) {
        environment.insert(u"LANGUAGE"_s, languages);
    }
    return environment;
}

void expectHelpStartsWith(const QString& program, const QProcessEnvironment& environment,
                          const QString& start) {
    // Help must exit 0 on stdout and leave stderr empty, so a missing catalogue produces no
    // warning.
    const ProcessResult result = runProcess(program, {u"--help"_s}, environment);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(result.out).startsWith(start)) << result.out.toStdString();
    EXPECT_EQ(result.err.toStdString(), "");
}

TEST(TranslationTest, HelpIsInTheUsersLanguageWhereItHasACatalogue) {
    struct Case {
        const char* name;
        QProcessEnvironment environment;
        QString start;
    };
    // In "French asked for first", LANGUAGE lists only fr, and with no French catalogue the result
    // is English rather than the Japanese of LANG.
    const Case cases[] = {
        {"Japanese", userLanguage(u"ja_JP.UTF-8"_s), u"使い方:"_s},
        {"C", userLanguage(u"C"_s), u"usage:"_s},
        {"German, which has no catalogue", userLanguage(u"de_DE.UTF-8"_s), u"usage:"_s},
        {"French asked for first", userLanguage(u"ja_JP.UTF-8"_s, u"fr"_s), u"usage:"_s},
        // As gettext does: LC_ALL=C asks for English whatever LANGUAGE says.
        {"C over LANGUAGE",
         [] {
             QProcessEnvironment environment = userLanguage(u"ja_JP.UTF-8"_s, u"ja"_s);
             environment.insert(u"LC_ALL"_s, u"C"_s);
             return environment;
         }(),
         u"usage:"_s},
    };
    for (const Case& c : cases) {
        for (const QString& name : kPrograms) {
            // The trace names both the case and the program, since one case runs four programs.
            SCOPED_TRACE(c.name + (" " + name.toStdString()));
            expectHelpStartsWith(builtProgram(name), c.environment, c.start);
        }
    }
}

TEST(TranslationTest, AMissingCatalogueLeavesEveryTextEnglish) {
    // A copy with no translations installed beside it.
    TempFiles files;
    // The copy keeps the program's file name but sits alone in a fresh temp folder, where no
    // catalogue lies beside it.
    const QString copy = QString::fromStdString(files.path(u"chartview-data"_s));
    ASSERT_TRUE(QFile::copy(builtProgram(u"chartview-data"_s), copy));
    expectHelpStartsWith(copy, userLanguage(u"ja_JP.UTF-8"_s), u"usage:"_s);
}

TEST(TranslationTest, ErrorLinesKeepTheirPrefixAndPlaceAndTranslateTheReason) {
    TempFiles files;
    const std::string csv = files.write(u"bad.csv"_s, "a,1,2\nb,x,3\n");
    const QString out = QString::fromStdString(files.path(u"out.dat"_s));
    const std::string data = files.write(u"two.dat"_s, encodeFile(numberedRecords(2)));
    const QString chart = QString::fromStdString(data) + u"|A|B|0|0|one|two|1"_s;
    const QString png = QString::fromStdString(files.path(u"x.png"_s));
    // 10 bytes, below the 200 that the expected message names.
    const std::string tiny = files.write(u"tiny.dat"_s, QByteArray(10, '\0'));
    struct Case {
        QString program;
        QStringList arguments;
        int exitCode;
        std::string english;
        std::string japanese;
    };
    // In each case the English and Japanese lines share the program prefix, path and line number;
    // only the reason changes, and the exit code is the same in both languages.
    const Case cases[] = {
        {u"chartview-data"_s,
         {u"pack"_s, QString::fromStdString(csv), out},
         65,
         "chartview-data: " + csv + ":2: value1 is not a number\n",
         "chartview-data: " + csv + ":2: value1 が数値ではない\n"},
        {u"chartview-render"_s,
         {u"-o"_s, png, u"--range"_s, u"1:9"_s, chart},
         64,
         "chartview-render: --range 1:9: the chart has 2 categories\n",
         "chartview-render: --range 1:9: グラフの項目は 2 個\n"},
        // The load's own reason, after the path it names.
        {u"chartview-render"_s,
         {u"-o"_s, png, QString::fromStdString(tiny) + u"|A|B|0|0|one|two|1"_s},
         65,
         "chartview-render: " + tiny + ": too short for a chart (10 bytes; at least 200 needed)\n",
         "chartview-render: " + tiny +
             ": グラフには短すぎます (10 バイト。200 バイト以上が必要)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        const ProcessResult english =
            runProcess(builtProgram(c.program), c.arguments, userLanguage(u"C"_s));
        EXPECT_EQ(english.exitCode, c.exitCode);
        EXPECT_EQ(english.err.toStdString(), c.english);
        const ProcessResult japanese =
            runProcess(builtProgram(c.program), c.arguments, userLanguage(u"ja_JP.UTF-8"_s));
        EXPECT_EQ(japanese.exitCode, c.exitCode);
        EXPECT_EQ(japanese.err.toStdString(), c.japanese);
    }
}

}  // namespace
}  // namespace chartview::testing
