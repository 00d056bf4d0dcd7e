/*
 * Gives chart widgets an accessible interface through Qt's accessibility factory. The factory
 * wraps any AccessibleChart in a ChartAccessible, which takes its name and description from the
 * chart and has at most one child, the focus item. ChartFocusAnnouncer registers a new
 * ChartFocusItem each time the focus moves, deleting the previous one first, and the parent finds
 * the item through the id the announcer keeps. The item reads the chart only while a QPointer to
 * its widget is not null.
 */
#include "chartlib/widget/chart_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace ChartLib {

namespace {

// The focused category or slice: made only for what is focused, so a million records cost
// nothing. It reads the chart as it is asked, and goes when the focus moves.
class ChartFocusItem : public QAccessibleInterface {
public:
    explicit ChartFocusItem(AccessibleChart& chart)
        : chart_(&chart), widget_(&chart.accessibleWidget()) {}

    // Invalid once the widget is gone or the keyboard focus has cleared.
    bool isValid() const override { return live() && chart_->hasFocusItem(); }
    // No QObject backs the item: it is known to Qt only by its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return live() ? widget_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        // Only the name carries text, and the readout is read again on each call, so it follows
        // changes to the data without a new item.
        return kind == QAccessible::Name && live() ? chart_->focusItemReadout() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!live()) {
            return {};
        }
        // The focus area is in widget-local logical pixels and toAlignedRect rounds it outward to
        // whole pixels; it is then mapped to screen coordinates, as readers expect.
        const QRect local = chart_->focusItemArea().toAlignedRect();
        return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        // Reported as focused only while the chart widget itself holds keyboard focus.
        state.focused = live() && widget_->hasFocus();
        return state;
    }

private:
    // The chart is read only while its widget lives.
    bool live() const { return !widget_.isNull(); }

    AccessibleChart* chart_;
    QPointer<QWidget> widget_;
};

class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(AccessibleChart& chart)
        : QAccessibleWidget(&chart.accessibleWidget(), QAccessible::Chart), chart_(chart) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return chart_.accessibleChartName();
            case QAccessible::Description:
                return chart_.accessibleChartDescription();
            default:
                return QAccessibleWidget::text(kind);
        }
    }
    // The focus item is the only child, and it exists only while an id is registered.
    int childCount() const override { return focusItem() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? focusItem() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* item) const override {
        return item != nullptr && item == focusItem() ? 0 : -1;
    }
    QAccessibleInterface* focusChild() const override {
        // Offered as the focus child under the same condition as the item's own focused state.
        return widget()->hasFocus() ? focusItem() : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* item = focusItem();
        // x and y are in screen coordinates, as the item's rect is, so they compare directly.
        return item && item->rect().contains(x, y) ? item : nullptr;
    }

private:
    QAccessibleInterface* focusItem() const {
        // Id 0 means no item is registered.
        const QAccessible::Id id = chart_.focusItemId();
        return id != 0 ? QAccessible::accessibleInterface(id) : nullptr;
    }

    AccessibleChart& chart_;  // the widget's own, which outlives this
};

// A chart has no meta-object of its own, so Qt asks under "QWidget": the cast tells it apart.
QAccessibleInterface* chartAccessibleFactory(const QString&, QObject* object) {
    // Any object that is not an AccessibleChart yields null, and Qt goes on to its other
    // factories.
    if (auto* chart = dynamic_cast<AccessibleChart*>(object)) {
        return new ChartAccessible(*chart);
    }
    return nullptr;
}

}  // namespace

void installChartAccessibility() {
    // The function-local static runs the installation only once, however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(chartAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void ChartFocusAnnouncer::drop() {
    // The id is cleared before the interface is deleted, so itemId() never names a deleted item.
    if (const QAccessible::Id old = std::exchange(itemId_, 0); old != 0) {
        QAccessible::deleteAccessibleInterface(old);
    }
}

void ChartFocusAnnouncer::announce() {
    // The old item goes first, so each chart has at most one registered focus item.
    drop();
    if (!chart_.hasFocusItem()) {
        return;
    }
    itemId_ = QAccessible::registerAccessibleInterface(new ChartFocusItem(chart_));
    QAccessibleEvent event(&chart_.accessibleWidget(), QAccessible::Focus);
    // Child 0 is the index the parent gives its only child.
    event.setChild(0);
    QAccessible::updateAccessibility(&event);
}

}  // namespace ChartLib
