/*
 * Decides whether a label is wholly CJK and turns a text into a vertical stack of one character
 * per line. Both functions skip leading ASCII spaces the same way, so an indent stays in front.
 */
#include "chartlib/text/cjk_stack.h"

#include <QTextBoundaryFinder>

namespace ChartLib {

namespace {

bool isCjk(char32_t code) {
    const bool kana = (code >= 0x3040 && code <= 0x30FF) || (code >= 0x31F0 && code <= 0x31FF);
    const bool fullWidth = code >= 0xFF01 && code <= 0xFFEF;
    return kana || fullWidth || QChar::script(code) == QChar::Script_Han;
}

qsizetype leadingBlanks(QStringView text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ') {
        ++blanks;
    }
    return blanks;
}

}  // namespace

bool isCjkOnly(QStringView text) {
    const QStringView rest = text.sliced(leadingBlanks(text));
    if (rest.isEmpty()) {
        return false;
    }
    for (qsizetype i = 0; i < rest.size(); ++i) {
        char32_t code = rest[i].unicode();
        // A surrogate pair is joined into one code point, so Han characters outside the Basic
        // Multilingual Plane are tested by their script. An unpaired surrogate is tested as it
        // stands and fails the test.
        if (rest[i].isHighSurrogate() && i + 1 < rest.size() && rest[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(rest[i], rest[i + 1]);
            ++i;
        }
        if (!isCjk(code)) {
            return false;
        }
    }
    return true;
}

QString stackedText(const QString& text) {
    QString stacked;
    stacked.reserve(text.size() * 2);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = leadingBlanks(text);
    stacked.append(QStringView(text).first(start));
    characters.setPosition(start);
    for (qsizetype end = characters.toNextBoundary(); end > start;
         start = end, end = characters.toNextBoundary()) {
        // No break is put after a blank or at the very start, so the leading blanks and the first
        // character share a line: "  日本" gives "  日\n本".
        if (!stacked.isEmpty() && !stacked.endsWith(u' ')) {
            stacked.append(u'\n');
        }
        stacked.append(QStringView(text).sliced(start, end - start));
    }
    return stacked;
}

}  // namespace ChartLib
