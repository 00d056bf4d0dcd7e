#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "support/process.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

const QStringList kPrograms = {u"chartview"_s, u"chartview-open"_s, u"chartview-render"_s,
                               u"chartview-data"_s};
const QString kMetainfo = u"io.github.chartview.chartview.metainfo.xml"_s;

// The first of what making and unpacking the package needs, and of `more`, that is not
// installed: dpkg-shlibdeps (dpkg-dev) and `file` for CPack's dependency list, dpkg-deb to
// unpack, man (man-db) to format the pages. Empty when all are there.
QString missingTool(const QStringList& more = {}) {
    for (const QString& tool :
         QStringList{u"dpkg-deb"_s, u"dpkg-shlibdeps"_s, u"file"_s, u"man"_s} + more) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            return tool;
        }
    }
    return {};
}

// Makes the package of this build tree in `folder` (CPack's staging area included, so that
// neither the build tree's nor the source tree's files change) and returns its path.
QString makePackage(const QString& folder) {
    const ProcessResult cpack =
        runProcess(QStringLiteral(CHARTVIEW_CPACK),
                   {u"-G"_s, u"DEB"_s, u"-B"_s, folder, u"--config"_s,
                    QStringLiteral(CHARTVIEW_BUILD_DIR "/CPackConfig.cmake")},
                   QProcessEnvironment::systemEnvironment(), 120000);
    EXPECT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
    const QStringList debs = QDir(folder).entryList({u"chartview_*.deb"_s}, QDir::Files);
    return debs.size() == 1 ? QDir(folder).filePath(debs.first()) : QString();
}

// The package of this build tree, made and unpacked into `root` once for all the tests.
struct Unpacked {
    QTemporaryDir work;
    QString deb;  // empty: no .deb was made
    QDir root{work.filePath(u"root"_s)};
};

const Unpacked& unpackedPackage() {
    static const auto unpacked = [] {
        auto made = std::make_unique<Unpacked>();
        made->deb = makePackage(made->work.filePath(u"out"_s));
        if (!made->deb.isEmpty() &&
            runProcess(u"dpkg-deb"_s, {u"-x"_s, made->deb, made->root.path()}).exitCode != 0) {
            made->deb.clear();
        }
        return made;
    }();
    return *unpacked;
}

QString field(const QString& deb, const QString& name) {
    return QString::fromUtf8(runProcess(u"dpkg-deb"_s, {u"-f"_s, deb, name}).out.trimmed());
}

// The package built from this tree, unpacked into a temporary root: every program runs from
// there, every man page formats without a warning.
TEST(Package, UnpacksAndRunsFromATemporaryRoot) {
    if (const QString tool = missingTool(); !tool.isEmpty()) {
        GTEST_SKIP() << tool.toStdString() << " is missing: scripts/setup installs it";
    }
    const Unpacked& package = unpackedPackage();
    const QString& deb = package.deb;
    ASSERT_FALSE(deb.isEmpty()) << "no .deb was made and unpacked";
    EXPECT_TRUE(field(deb, u"Depends"_s).contains(u"libqt6widgets6"_s))
        << "computed from the binaries";
    EXPECT_EQ(field(deb, u"Recommends"_s),
              u"qt6-wayland, fonts-ipafont-gothic, qt6-translations-l10n"_s);
    const QDir& root = package.root;

    for (const QString& program : kPrograms) {
        SCOPED_TRACE(program.toStdString());
        const ProcessResult version =
            runProcess(root.filePath(u"usr/bin/"_s + program), {u"--version"_s});
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.out, (program + u" " CHARTVIEW_VERSION "\n"_s).toUtf8());
        // The translation is found where the package put it, beside the programs.
        QProcessEnvironment japanese = QProcessEnvironment::systemEnvironment();
        japanese.insert(u"LC_ALL"_s, u"ja_JP.UTF-8"_s);
        const ProcessResult help =
            runProcess(root.filePath(u"usr/bin/"_s + program), {u"--help"_s}, japanese);
        EXPECT_TRUE(QString::fromUtf8(help.out).startsWith(u"使い方:"_s))
            << help.out.left(80).toStdString();

        const ProcessResult man =
            runProcess(u"man"_s, {u"--warnings"_s, u"-l"_s,
                                  root.filePath(u"usr/share/man/man1/"_s + program + u".1.gz"_s)});
        EXPECT_EQ(man.exitCode, 0);
        EXPECT_EQ(man.err, QByteArray());
        EXPECT_TRUE(man.out.contains("NAME")) << man.out.left(200).toStdString();
    }
    for (const QString& file :
         {u"usr/share/applications/chartview.desktop"_s, u"usr/share/metainfo/"_s + kMetainfo,
          u"usr/share/mime/packages/chartview-records.xml"_s,
          u"usr/share/icons/hicolor/scalable/apps/chartview.svg"_s,
          u"usr/share/doc/chartview/examples/sales.chartview"_s,
          u"usr/share/doc/chartview/copyright"_s, u"usr/share/doc/chartview/changelog.gz"_s,
          u"usr/share/doc/chartview/examples/sales.dat"_s,
          u"usr/share/doc/chartview/examples/shares.csv"_s,
          u"usr/share/bash-completion/completions/chartview"_s,
          u"usr/share/bash-completion/completions/chartview-render"_s,
          u"usr/share/bash-completion/completions/chartview-data"_s,
          u"usr/share/bash-completion/completions/chartview-open"_s,
          u"usr/share/chartview/translations/chartview_ja.qm"_s}) {
        EXPECT_TRUE(QFileInfo(root.filePath(file)).isFile()) << file.toStdString();
    }
    // The changelog's latest entry is this version's: lintian does not compare them.
    const ProcessResult changelog =
        runProcess(u"gzip"_s, {u"-dc"_s, root.filePath(u"usr/share/doc/chartview/changelog.gz"_s)});
    EXPECT_TRUE(changelog.out.startsWith("chartview (" CHARTVIEW_VERSION ") "))
        << changelog.out.left(80).toStdString();

    // The example the man page's EXAMPLES name, as shipped.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString png = work.filePath(u"sales.png"_s);
    const ProcessResult render =
        runProcess(root.filePath(u"usr/bin/chartview-render"_s),
                   {u"-o"_s, png,
                    root.filePath(u"usr/share/doc/chartview/examples/sales.dat"_s) +
                        u"|Sales 2025|Umsatz|0|0|2025|2024|1"_s},
                   environmentWithoutDisplay());
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(779, 530));
}

// lintian, as a Debian user would check the package: no error and no warning, with every
// pedantic tag shown too; and every program passes hardening-check. Only the package of an
// optimised build with the hardening flags is one that ships.
TEST(Package, LintianAndHardeningCheckAcceptIt) {
    if (const QString tool = missingTool({u"lintian"_s, u"hardening-check"_s}); !tool.isEmpty()) {
        GTEST_SKIP() << tool.toStdString() << " is missing: scripts/setup installs it";
    }
    if (!CHARTVIEW_HARDENED) {
        GTEST_SKIP() << "checked on the package of an optimised build with the hardening flags";
    }
    const Unpacked& package = unpackedPackage();
    const QString& deb = package.deb;
    ASSERT_FALSE(deb.isEmpty()) << "no .deb was made and unpacked";
    const ProcessResult lintian =
        runProcess(u"lintian"_s, {u"--pedantic"_s, u"--fail-on"_s, u"error,warning"_s, deb},
                   QProcessEnvironment::systemEnvironment(), 240000);
    EXPECT_TRUE(lintian.finished);
    EXPECT_EQ(lintian.exitCode, 0) << lintian.out.toStdString() << lintian.err.toStdString();

    QStringList programs;
    for (const QString& program : kPrograms) {
        programs << package.root.filePath(u"usr/bin/"_s + program);
    }
    // Debian 12's C library start files and Qt carry no control-flow marking, so the linker
    // cannot mark a program with it whatever it was compiled with.
    const ProcessResult check =
        runProcess(u"hardening-check"_s, QStringList{u"--nocfprotection"_s} + programs);
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
}

// The desktop's files as installed: the entry passes desktop-file-validate, and the MIME
// type, built into a database as shared-mime-info's trigger builds it, claims *.chartview.
TEST(Package, DesktopEntryAndMimeTypeAreValid) {
    if (const QString tool = missingTool({u"desktop-file-validate"_s, u"update-mime-database"_s});
        !tool.isEmpty()) {
        GTEST_SKIP() << tool.toStdString() << " is missing: scripts/setup installs it";
    }
    const Unpacked& package = unpackedPackage();
    ASSERT_FALSE(package.deb.isEmpty()) << "no .deb was made and unpacked";
    // The MIME database is built in a copy, so that the other tests see the package as shipped.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir root(work.path());
    ASSERT_EQ(runProcess(u"cp"_s, {u"-a"_s, package.root.filePath(u"usr"_s), root.path()}).exitCode,
              0);

    const QString entry = root.filePath(u"usr/share/applications/chartview.desktop"_s);
    const ProcessResult validate = runProcess(u"desktop-file-validate"_s, {entry});
    EXPECT_EQ(validate.exitCode, 0) << validate.out.toStdString() << validate.err.toStdString();
    EXPECT_EQ(validate.out + validate.err, QByteArray()) << "no hint either";
    QFile entryFile(entry);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    const QByteArray entryText = entryFile.readAll();
    for (const char* line : {"Exec=chartview-open %f\n", "Exec=chartview-open --pie %f\n",
                             "MimeType=application/x-chartview-records;application/octet-stream;\n",
                             "Icon=chartview\n"}) {
        EXPECT_TRUE(entryText.contains(line)) << line;
    }

    const QString mime = root.filePath(u"usr/share/mime"_s);
    const ProcessResult update = runProcess(u"update-mime-database"_s, {mime});
    EXPECT_EQ(update.exitCode, 0) << update.err.toStdString();
    QFile globs(mime + u"/globs2"_s);
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QByteArray globText = globs.readAll();
    EXPECT_TRUE(globText.contains(":application/x-chartview-records:*.chartview\n"))
        << globText.toStdString();
    EXPECT_FALSE(globText.contains("*.dat")) << "*.dat belongs to other programs";
}

TEST(Package, MetainfoIsValid) {
    if (QStandardPaths::findExecutable(u"appstreamcli"_s).isEmpty()) {
        GTEST_SKIP() << "appstreamcli is missing: scripts/package installs it";
    }
    const ProcessResult validate =
        runProcess(u"appstreamcli"_s, {u"validate"_s, u"--no-net"_s, u"--pedantic"_s,
                                       QStringLiteral(CHARTVIEW_SOURCE_DIR "/share/") + kMetainfo});
    EXPECT_EQ(validate.exitCode, 0) << validate.out.toStdString() << validate.err.toStdString();
}

}  // namespace
}  // namespace chartview::testing
