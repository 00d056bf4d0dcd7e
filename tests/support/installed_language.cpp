/*
 * Installs the program's translation for a locale into the running application for the object's
 * lifetime; for English nothing is loaded, because the source texts are already English.
 */
#include "support/installed_language.h"

#include <QCoreApplication>

namespace chartview::testing {

InstalledLanguage::InstalledLanguage(const QLocale& locale) {
    if (locale.language() != QLocale::English &&
        translator_.load(locale, QStringLiteral("chartview"), QStringLiteral("_"),
                         QStringLiteral(CHARTVIEW_TRANSLATIONS_DIR))) {
        QCoreApplication::installTranslator(&translator_);
    }
}

InstalledLanguage::~InstalledLanguage() {
    QCoreApplication::removeTranslator(&translator_);
}

}  // namespace chartview::testing
