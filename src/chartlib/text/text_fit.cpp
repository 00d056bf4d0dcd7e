#include "chartlib/text/text_fit.h"

#include <QCoreApplication>

#include "chartlib/format/number_format.h"

namespace ChartLib {

namespace {

// Words of the notes that count what is left out; tr() gives them in the user's language.
struct TextFit {
    Q_DECLARE_TR_FUNCTIONS(TextFit)
};

}  // namespace

using namespace Qt::StringLiterals;

QString fitText(const QString& text, double maxWidth, const TextMetrics& metrics) {
    if (!(maxWidth > 0)) {
        return QString();
    }
    QString fitted = metrics.elided(text, maxWidth);
    if (metrics.width(fitted) > maxWidth) {
        return QString();
    }
    return fitted;
}

QString countText(long long count) {
    static const NumberFormat grouped = parseNumberFormat(u"#,##0"_s);
    return formatNumber(static_cast<double>(count), grouped);
}

QString moreText(long long leftOut) {
    return TextFit::tr("+%1 more").arg(countText(leftOut));
}

QString positionText(long long first, long long last, long long count) {
    return TextFit::tr("%1–%2 of %3").arg(countText(first), countText(last), countText(count));
}

}  // namespace ChartLib
