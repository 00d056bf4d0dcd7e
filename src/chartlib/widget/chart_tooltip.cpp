/*
 * Builds a top-level QLabel styled like Qt's own tooltip but in the chart's font, and shows it at
 * whatever screen position the caller gives.
 */
#include "chartlib/widget/chart_tooltip.h"

#include <QStyle>
#include <QToolTip>

namespace ChartLib {

ChartToolTip::ChartToolTip(const QFont& font)
    : label_(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
    label_.setPalette(QToolTip::palette());
    label_.setForegroundRole(QPalette::ToolTipText);
    label_.setBackgroundRole(QPalette::ToolTipBase);
    label_.setAutoFillBackground(true);
    label_.setFont(font);
    label_.setTextFormat(Qt::PlainText);
    label_.setFrameStyle(QFrame::Box | QFrame::Plain);
    // One pixel beyond the style's tooltip frame width, so the text clears the box border.
    label_.setMargin(1 + label_.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth));
    // Showing the tooltip does not activate it, so the chart keeps keyboard focus.
    label_.setAttribute(Qt::WA_ShowWithoutActivating);
}

QSize ChartToolTip::sizeFor(const QString& text) {
    // The size is measured by setting the text, which the label keeps until it is shown or changed
    // again.
    label_.setText(text);
    return label_.sizeHint();
}

void ChartToolTip::show(const QString& text, QPoint globalTopLeft) {
    label_.setText(text);
    label_.resize(label_.sizeHint());
    label_.move(globalTopLeft);
    label_.show();
    label_.raise();
}

}  // namespace ChartLib
