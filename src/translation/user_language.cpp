#include "translation/user_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace chartview {

namespace {

// One each for the whole process: Qt keeps a pointer to them once installed.
QTranslator& userTranslator() {
    static QTranslator translator;
    return translator;
}

// Qt's own words (the file chooser's and the message boxes' buttons), from Qt's translations
// where the system has them.
QTranslator& qtTranslator() {
    static QTranslator translator;
    return translator;
}

}  // namespace

QString translationsDirectory() {
    // /proc/self/exe names the executable before any QCoreApplication exists to ask.
    const QFileInfo executable(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return QDir::cleanPath(executable.absolutePath() +
                           QStringLiteral("/../share/chartview/translations"));
}

void loadUserLanguage(const QLocale& locale, const QString& directory) {
    // As gettext does, the C locale (LC_ALL=C, the usual way to ask for English) wins over
    // LANGUAGE, which Qt would otherwise follow.
    if (locale.language() == QLocale::C) {
        return;
    }
    // A failed load leaves the translator empty, and every text English. Qt's words follow
    // ours, so that a dialog never mixes two languages.
    if (userTranslator().load(locale, QStringLiteral("chartview"), QStringLiteral("_"),
                              directory)) {
        (void)qtTranslator().load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
}

void installUserLanguage() {
    for (QTranslator* translator : {&qtTranslator(), &userTranslator()}) {
        if (!translator->isEmpty()) {
            QCoreApplication::installTranslator(translator);
        }
    }
}

QString translate(const char* context, const char* source) {
    const QString translated = userTranslator().translate(context, source);
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

}  // namespace chartview
