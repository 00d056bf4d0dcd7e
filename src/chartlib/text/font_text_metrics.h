#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "chartlib/text/text_metrics.h"

namespace ChartLib {

// TextMetrics of a real font, device independent (the font has a pixel size). Widths are
// remembered per thread and font, so a frame laid out again after a resize measures again
// only the texts it did not have before.
class FontTextMetrics final : public TextMetrics {
public:
    explicit FontTextMetrics(const QFont& font) : metrics_(font), fontKey_(font.key()) {}

    double width(const QString& text) const override;
    double lineHeight() const override;
    QString elided(const QString& text, double maxWidth) const override;

private:
    QFontMetricsF metrics_;
    QString fontKey_;
};

}  // namespace ChartLib
