/*
 * Checks what chartview-render does with chart texts by running it as a child process. One test
 * draws the same mixed Latin and Japanese chart under two private fontconfig setups and expects
 * identical images. The other tests read the JSON that `--describe` prints and check each text's
 * role, row, series, wording and corners.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// A fontconfig setup that sees only `fonts` (the system's rules and aliases still apply).
QProcessEnvironment privateFonts(const QString& dir, const QStringList& fonts) {
    // The fonts are linked as symlinks, not copied. A link that fails is reported with the font's
    // path, and the setup carries on.
    QDir().mkpath(dir + u"/fonts"_s);
    for (const QString& font : fonts) {
        EXPECT_TRUE(QFile::link(font, dir + u"/fonts/"_s + QFileInfo(font).fileName()))
            << font.toStdString();
    }
    QFile conf(dir + u"/fonts.conf"_s);
    EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
    // The config names only the private fonts folder and a private cache, then pulls in the
    // system's rule files; `ignore_missing` lets it load on a host without them. `arg` fills both
    // `%1` markers with `dir`.
    conf.write(
        u"<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
        "<fontconfig><dir>%1/fonts</dir><cachedir>%1/cache</cachedir>"
        "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include></fontconfig>\n"_s.arg(dir)
            .toUtf8());
    conf.close();
    // Built on the display-less environment, so only the font lookup differs from the other runs.
    QProcessEnvironment environment = environmentWithoutDisplay();
    environment.insert(u"FONTCONFIG_FILE"_s, conf.fileName());
    environment.insert(u"HOME"_s, dir);  // no user fonts either
    // The XDG folders are moved too, so fonts and caches under the caller's own folders stay out
    // of reach of the included system rules.
    environment.insert(u"XDG_DATA_HOME"_s, dir);
    environment.insert(u"XDG_CACHE_HOME"_s, dir);
    return environment;
}

// A non-zero exit records a failure with stderr, but the image is still read from `out`. If
// nothing was written there, the result is a null QImage.
QImage renderWith(const QProcessEnvironment& environment, const QString& out,
                  const QString& argumentText) {
    const ProcessResult result =
        runProcess(builtProgram(u"chartview-render"_s), {u"-o"_s, out, argumentText}, environment);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return QImage(out);
}

// Only IPA Gothic has the Japanese glyphs. If the image drawn with DejaVu Sans also available
// matches the one drawn with IPA Gothic alone, the Latin letters cannot have come from DejaVu
// Sans.
TEST(ChartTextCliTest, LatinAndJapaneseComeFromOneJapaneseGothicFace) {
    const QString ipaGothic = u"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"_s;
    const QString dejaVuSans = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"_s;
    ASSERT_TRUE(QFile::exists(ipaGothic) && QFile::exists(dejaVuSans)) << "scripts/setup";
    TempFiles files;
    const std::string data = files.write(
        u"mixed.dat"_s,
        encodeFile({{u"Tokyo 東京", 120, 80}, {u"Osaka 大阪", 90, 110}, {u"Sapporo", 60, 70}}));
    // Eight `|`-separated fields: the data path and seven more.
    const QString text = QString::fromStdString(data) + u"|Sales|Sales 売上|0|0|2025 年|2024|1"_s;
    QTemporaryDir dir;
    const QImage withBoth =
        renderWith(privateFonts(dir.path() + u"/both"_s, {ipaGothic, dejaVuSans}),
                   dir.path() + u"/both.png"_s, text);
    const QImage ipaAlone = renderWith(privateFonts(dir.path() + u"/ipa"_s, {ipaGothic}),
                                       dir.path() + u"/ipa.png"_s, text);
    // Two null images compare equal, so without this check a run that drew nothing in both setups
    // would pass.
    ASSERT_FALSE(withBoth.isNull());
    // QImage equality compares pixels, so a single glyph drawn from another face makes this fail.
    EXPECT_EQ(withBoth, ipaAlone);
}

// The category texts of a chart at 779x530, each with its corners.
QJsonArray categoryTexts(const std::vector<std::u16string>& labels) {
    // Each row gets its own value, 100 plus its index, so rows stay apart. The labels keep their
    // given order.
    TempFiles files;
    std::vector<TestRecord> records;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        records.push_back({labels[i], 100.0 + static_cast<double>(i), 50});
    }
    const std::string data = files.write(u"labels.dat"_s, encodeFile(records));
    const ProcessResult result = runProcess(
        builtProgram(u"chartview-render"_s),
        {u"--describe"_s, QString::fromStdString(data) + u"|Sales|Sales|0|0|2025|2024|1"_s},
        environmentWithoutDisplay());
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject chart = QJsonDocument::fromJson(result.out).object();
    // A hidden category label would be missing from `texts`, so none may be hidden for the count
    // below to mean every label was placed.
    EXPECT_EQ(chart[u"hidden"_s][u"category"_s].toInt(), 0);
    QJsonArray categories;
    for (const QJsonValue& text : chart[u"texts"_s].toArray()) {
        if (text[u"role"_s].toString() == u"category"_s) {
            categories.append(text);
        }
    }
    EXPECT_EQ(categories.size(), qsizetype(labels.size()));
    return categories;
}

// True when the first two corners share a y and the second lies to the right. For example,
// (10,200) then (60,200) is level; (10,200) then (10,150) is not.
bool isLevel(const QJsonValue& text) {
    const QJsonArray corners = text[u"corners"_s].toArray();
    return corners[0][1].toDouble() == corners[1][1].toDouble() &&
           corners[0][0].toDouble() < corners[1][0].toDouble();
}

// Rows in `--describe` count from 1, hence `row - 1`. Long English labels may wrap only by turning
// a space into a newline: put the spaces back and the text must be the blank plus the label.
TEST(ChartTextCliTest, WrappedAndStackedLabelsStayOneLevelTextEach) {
    const std::vector<std::u16string> regions = {
        u"North American retail stores",  u"European online shop",
        u"Asia Pacific wholesale",        u"Latin America",
        u"Middle East and Africa region", u"Corporate accounts"};
    int wrapped = 0;
    for (const QJsonValue& text : categoryTexts(regions)) {
        const QString shown = text[u"text"_s].toString();
        const auto row = std::size_t(text[u"row"_s].toInt() - 1);
        EXPECT_EQ(QString(shown).replace(u'\n', u' '),
                  u" "_s + QString::fromStdU16String(regions[row]));
        EXPECT_TRUE(isLevel(text));
        wrapped += shown.contains(u'\n') ? 1 : 0;
    }
    // At least 4 of the 6 region names must wrap, so the check above covers wrapped texts and not
    // only single lines.
    EXPECT_GE(wrapped, 4);
    const std::vector<std::u16string> prefectures = {
        u"北海道", u"青森県", u"岩手県", u"宮城県", u"秋田県", u"山形県", u"福島県",
        u"茨城県", u"栃木県", u"群馬県", u"埼玉県", u"千葉県", u"東京都", u"神奈川県",
        u"新潟県", u"富山県", u"石川県", u"福井県", u"山梨県", u"長野県"};
    // Prefecture names are stacked one character per line. 神奈川県 has 4 UTF-16 units, so it must
    // show 3 newlines, and every stacked label must still read level.
    for (const QJsonValue& text : categoryTexts(prefectures)) {
        const QString shown = text[u"text"_s].toString();
        const auto row = std::size_t(text[u"row"_s].toInt() - 1);
        const QString label = QString::fromStdU16String(prefectures[row]);
        EXPECT_EQ(QString(shown).remove(u'\n'), u" "_s + label);
        EXPECT_EQ(shown.count(u'\n'), label.size() - 1) << shown.toStdString();
        EXPECT_TRUE(isLevel(text));
    }
}

// Uses the bundled example data. Every corner of every text must lie inside the 779x530 chart.
TEST(ChartTextCliTest, DescribeTellsWhereEveryTextWent) {
    const ProcessResult result = runProcess(
        builtProgram(u"chartview-render"_s),
        {u"--describe"_s, CHARTVIEW_EXAMPLES_DIR u"/sales.dat|Sales 2025|Umsatz|0|0|2025|2024|1"_s},
        environmentWithoutDisplay());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject chart = QJsonDocument::fromJson(result.out).object();
    const QJsonArray texts = chart[u"texts"_s].toArray();
    QStringList categories;
    QStringList legend;
    int ticks = 0;
    for (const QJsonValue& value : texts) {
        const QJsonObject text = value.toObject();
        const QString role = text[u"role"_s].toString();
        const QJsonArray corners = text[u"corners"_s].toArray();
        ASSERT_EQ(corners.size(), 4);
        for (const QJsonValue& corner : corners) {
            EXPECT_GE(corner[0].toDouble(), 0);
            EXPECT_LE(corner[0].toDouble(), 779);
            EXPECT_GE(corner[1].toDouble(), 0);
            EXPECT_LE(corner[1].toDouble(), 530);
        }
        // Category rows and legend series must each come in order, counting from 1. Anything that
        // is neither must be a value tick, which has no row.
        if (role == u"category"_s) {
            EXPECT_EQ(text[u"row"_s].toInt(), categories.size() + 1);
            EXPECT_TRUE(text[u"series"_s].isNull());
            categories << text[u"text"_s].toString();
        } else if (role == u"legend"_s) {
            EXPECT_EQ(text[u"series"_s].toInt(), legend.size() + 1);
            legend << text[u"text"_s].toString();
        } else {
            EXPECT_EQ(role, u"valueTick"_s);
            EXPECT_TRUE(text[u"row"_s].isNull());
            ++ticks;
        }
    }
    // The example data has one row per month.
    EXPECT_EQ(categories.size(), 12);
    EXPECT_EQ(categories.front(), u" January"_s);  // the leading blank is drawn
    EXPECT_EQ(categories.back(), u" December"_s);
    EXPECT_EQ(legend, (QStringList{u"2025"_s, u"2024"_s}));
    EXPECT_GE(ticks, 4);
    // Nothing may be hidden, so the lists above hold every text the chart has.
    EXPECT_EQ(chart[u"hidden"_s].toObject(),
              (QJsonObject{{u"category"_s, 0}, {u"share"_s, 0}, {u"legend"_s, 0}}));
}

}  // namespace
}  // namespace chartview::testing
