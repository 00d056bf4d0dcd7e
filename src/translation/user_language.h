#pragma once

#include <QLocale>
#include <QString>

namespace chartview {

// Where the programs find their translations: share/chartview/translations beside the folder
// of the running executable, the same in the build tree as where the package installs them.
QString translationsDirectory();

// Loads the translation for `locale` (the user's: LANGUAGE, LC_ALL, LC_MESSAGES, LANG) once,
// before Qt starts, so that help texts and early errors read in it too. Where there is none,
// and under the C locale whatever LANGUAGE says, every text stays English, its source,
// without a word about it.
void loadUserLanguage(const QLocale& locale = QLocale::system(),
                      const QString& directory = translationsDirectory());

// Hands the loaded translation to the running application, for the chart control's tr(), with
// Qt's own for the same language (Debian's qt6-translations-l10n) for its dialogs' buttons.
void installUserLanguage();

// `source` in the user's language, with or without a running application. lupdate reads
// these calls as it reads tr(): `context` and `source` must be string literals.
QString translate(const char* context, const char* source);

}  // namespace chartview
