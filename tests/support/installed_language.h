#pragma once

#include <QLocale>
#include <QTranslator>

namespace chartview::testing {

// The program's translation for `locale`, from the build tree, installed into the running
// application for as long as this lives; English (no translation) for QLocale::English.
class InstalledLanguage {
public:
    explicit InstalledLanguage(const QLocale& locale);
    ~InstalledLanguage();
    InstalledLanguage(const InstalledLanguage&) = delete;
    InstalledLanguage& operator=(const InstalledLanguage&) = delete;

    bool loaded() const { return !translator_.isEmpty(); }

private:
    QTranslator translator_;
};

// The languages the program ships, English (the source) first.
inline const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
inline const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);

}  // namespace chartview::testing
