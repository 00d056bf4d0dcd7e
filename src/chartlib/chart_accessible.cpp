/*
 * Bridges the chart to Qt accessibility. A factory, installed once, wraps each Chart in a
 * ChartAccessible, which takes its name and description from the chart. ChartAccessible exposes at
 * most one child, looked up by the id the chart stores. announceChartFocus keeps that id current:
 * it deletes the previous ChartFocusItem, registers a new one while a focus is visible, and sends
 * a Focus event for child 0. The item reads the chart live through a QPointer, so it reports
 * nothing once the chart is gone.
 */
#include "chartlib/chart_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include "chartlib/chart.h"

namespace ChartLib {

namespace {

// The focused category or slice: made only for what is focused, so a million records cost
// nothing. It reads the chart as it is asked, and goes when the focus moves.
class ChartFocusItem : public QAccessibleInterface {
public:
    explicit ChartFocusItem(Chart* chart) : chart_(chart) {}

    // Valid only while the chart exists and still shows a keyboard focus.
    bool isValid() const override { return !chart_.isNull() && chart_->hasVisibleFocus(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(chart_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        // Only the name has text, and it is the focused item's readout.
        return kind == QAccessible::Name && chart_ ? chart_->focusReadout() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!chart_) {
            return {};
        }
        // The focus area is in widget coordinates; accessibility wants screen coordinates, so its
        // corner is mapped to global.
        const QRect local = chart_->focusArea().toAlignedRect();
        return QRect(chart_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = chart_ && chart_->hasFocus();
        return state;
    }

private:
    QPointer<Chart> chart_;
};

class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(Chart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return chart()->accessibleChartName();
            case QAccessible::Description:
                return chart()->accessibleChartDescription();
            default:
                return QAccessibleWidget::text(kind);
        }
    }
    // The child count follows the stored id: one while an item is registered, none otherwise.
    int childCount() const override { return focusItem() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? focusItem() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* item) const override {
        return item != nullptr && item == focusItem() ? 0 : -1;
    }
    QAccessibleInterface* focusChild() const override {
        return chart()->hasFocus() ? focusItem() : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* item = focusItem();
        return item && item->rect().contains(x, y) ? item : nullptr;
    }

private:
    Chart* chart() const { return static_cast<Chart*>(widget()); }
    QAccessibleInterface* focusItem() const {
        const QAccessible::Id id = chart()->accessibleFocusItemId();
        // Id 0 is used as "no item registered".
        return id != 0 ? QAccessible::accessibleInterface(id) : nullptr;
    }
};

// Chart has no meta-object of its own, so Qt asks under "QWidget": the cast tells it apart.
QAccessibleInterface* chartAccessibleFactory(const QString&, QObject* object) {
    if (auto* chart = dynamic_cast<Chart*>(object)) {
        return new ChartAccessible(chart);
    }
    return nullptr;
}

}  // namespace

void installChartAccessibility() {
    // A function-local static runs the lambda once, so repeated calls install the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(chartAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void announceChartFocus(Chart& chart) {
    // The id is cleared before the interface is deleted, so the chart never holds an id for a
    // deleted item.
    if (const QAccessible::Id old = chart.accessibleFocusItemId(); old != 0) {
        chart.setAccessibleFocusItemId(0);
        QAccessible::deleteAccessibleInterface(old);
    }
    if (!chart.hasVisibleFocus()) {
        return;
    }
    chart.setAccessibleFocusItemId(
        QAccessible::registerAccessibleInterface(new ChartFocusItem(&chart)));
    QAccessibleEvent event(&chart, QAccessible::Focus);
    // Index 0 is the chart's only child, the new focus item.
    event.setChild(0);
    QAccessible::updateAccessibility(&event);
}

}  // namespace ChartLib
