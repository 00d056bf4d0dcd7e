// The chart looks the same whatever the user's locale: a Japanese locale names font families
// in Japanese, and the face must still be found by its Latin name.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

QProcessEnvironment inLocale(const QString& locale) {
    QProcessEnvironment environment = environmentWithoutDisplay();
    for (const QString& name : {u"LANG"_s, u"LC_ALL"_s}) {
        environment.insert(name, locale);
    }
    environment.remove(u"LANGUAGE"_s);
    return environment;
}

TEST(LocaleCliTest, EveryLocaleDrawsTheSamePixels) {
    TempFiles files;
    const std::string data = files.write(u"d.dat"_s, encodeFile({{u"東京都", 1200, 900},
                                                                 {u"Osaka", 800, 1000},
                                                                 {u"北海道 Hokkaido", 450.5, 300},
                                                                 {u"Überlingen", 90, 1500}}));
    const QString argument = QString::fromStdString(data) + u"|売上 2025|x|0|0|今年|Vorjahr|1"_s;
    const QString render = builtProgram(u"chartview-render"_s);

    // Texts that may follow the locale (notes) and hidden texts would make this no test of
    // the face alone.
    const ProcessResult described =
        runProcess(render, {u"--describe"_s, argument}, inLocale(u"C"_s));
    ASSERT_EQ(described.exitCode, 0) << described.err.toStdString();
    const QJsonObject chart = QJsonDocument::fromJson(described.out).object();
    for (const QJsonValue text : chart[u"texts"_s].toArray()) {
        EXPECT_NE(text[u"role"_s].toString(), u"note"_s)
            << text[u"text"_s].toString().toStdString();
    }
    for (const QJsonValue count : chart[u"hidden"_s].toObject()) {
        EXPECT_EQ(count.toInt(), 0);
    }

    QByteArray reference;
    for (const QString& locale : {u"C"_s, u"ja_JP.UTF-8"_s, u"de_DE.UTF-8"_s}) {
        SCOPED_TRACE(locale.toStdString());
        const QString png = QString::fromStdString(files.path(locale + u".png"_s));
        const ProcessResult rendered =
            runProcess(render, {u"-o"_s, png, argument}, inLocale(locale));
        ASSERT_EQ(rendered.exitCode, 0) << rendered.err.toStdString();
        QFile file(png);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (reference.isEmpty()) {
            reference = bytes;
        }
        EXPECT_TRUE(bytes == reference) << "the PNG differs from the one drawn under C";
    }
}

// The notes are words and follow the user's language; the rest of what --describe gives stays
// as it is: keys, roles, counts and every other text. (Where things stand may move a pixel:
// the words take their own room.)
TEST(LocaleCliTest, NotesFollowTheLanguageAndNothingElseDoes) {
    TempFiles files;
    std::vector<TestRecord> slices;
    for (int i = 1; i <= 300; ++i) {
        slices.push_back({u"Slice %1"_s.arg(i).toStdU16String(), 1000.0 / i});
    }
    const std::string data = files.write(u"d.dat"_s, encodeFile(slices));
    const QString argument = QString::fromStdString(data) + u"|売上|x|0|1|Value|V2|0"_s;
    const auto describe = [&](const QString& locale) {
        const ProcessResult described = runProcess(builtProgram(u"chartview-render"_s),
                                                   {u"--describe"_s, argument}, inLocale(locale));
        EXPECT_EQ(described.exitCode, 0) << described.err.toStdString();
        return QJsonDocument::fromJson(described.out).object();
    };
    QJsonObject english = describe(u"C"_s);
    QJsonObject japanese = describe(u"ja_JP.UTF-8"_s);
    EXPECT_EQ(english.keys(), japanese.keys());
    const QJsonObject hidden = english[u"hidden"_s].toObject();
    ASSERT_GT(hidden[u"share"_s].toInt(), 0);
    ASSERT_GT(hidden[u"legend"_s].toInt(), 0);
    const QString share = QString::number(hidden[u"share"_s].toInt());
    const QString legend = QString::number(hidden[u"legend"_s].toInt());

    // The notes' words, each text left without its place, and no other geometry.
    const auto notesTakenOut = [](QJsonObject& chart) {
        QStringList notes;
        QJsonArray texts;
        for (const QJsonValue value : chart[u"texts"_s].toArray()) {
            QJsonObject text = value.toObject();
            text.remove(u"corners"_s);
            if (text[u"role"_s].toString() == u"note"_s) {
                notes << text.take(u"text"_s).toString();
            }
            texts.append(text);
        }
        chart[u"texts"_s] = texts;
        chart.remove(u"disc"_s);
        chart.remove(u"leaders"_s);
        return notes;
    };
    EXPECT_EQ(notesTakenOut(english),
              QStringList({share + u" share labels not shown"_s, u"+"_s + legend + u" more"_s}));
    EXPECT_EQ(notesTakenOut(japanese), QStringList({u"割合ラベル "_s + share + u" 個を省略"_s,
                                                    u"ほか "_s + legend + u" 件"_s}));
    EXPECT_TRUE(english == japanese) << "--describe differs beyond its notes and places";
}

}  // namespace
}  // namespace chartview::testing
