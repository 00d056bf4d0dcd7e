// The chart looks the same whatever the user's locale: a Japanese locale names font families
// in Japanese, and the face must still be found by its Latin name.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

}  // namespace
}  // namespace chartview::testing
