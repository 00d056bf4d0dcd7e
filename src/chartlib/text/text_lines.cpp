/*
 * Counts, measures and wraps texts of several lines, whose lines are joined by "\n". wrapAtWords
 * breaks greedily: each line takes as many words as fit, then the rest of the text is measured
 * again.
 */
#include "chartlib/text/text_lines.h"

#include <QList>
#include <QStringView>

#include <algorithm>

namespace ChartLib {

qsizetype lineCount(const QString& text) {
    return text.count(QChar(u'\n')) + 1;
}

double blockWidth(const QString& text, const TextMetrics& metrics) {
    double widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        widest = std::max(widest, metrics.width(line.toString()));
    }
    return widest;
}

std::optional<QString> wrapAtWords(const QString& text, double maxWidth, int maxLines,
                                   const TextMetrics& metrics) {
    if (metrics.width(text) <= maxWidth) {
        return text;
    }
    QString wrapped = text;
    qsizetype lineStart = 0;
    int lines = 1;
    while (metrics.width(wrapped.sliced(lineStart)) > maxWidth) {
        // The last blank after the line's first word at which the line still fits.
        qsizetype firstWord = lineStart;
        while (firstWord < wrapped.size() && wrapped[firstWord] == u' ') {
            ++firstWord;
        }
        qsizetype breakAt = -1;
        // Each blank after the line's first word is tried in turn, and the line measured stops
        // before that blank. Take widths of 1 per unit, maxWidth 5 and "ab cd ef": "ab" and "ab
        // cd" fit, so the break goes at the second blank, giving "ab cd\nef".
        for (qsizetype blank = wrapped.indexOf(u' ', firstWord); blank >= 0;
             blank = wrapped.indexOf(u' ', blank + 1)) {
            if (metrics.width(wrapped.sliced(lineStart, blank - lineStart)) > maxWidth) {
                break;
            }
            breakAt = blank;
        }
        if (breakAt < 0 || ++lines > maxLines) {
            return std::nullopt;
        }
        wrapped[breakAt] = u'\n';
        lineStart = breakAt + 1;
    }
    return wrapped;
}

}  // namespace ChartLib
