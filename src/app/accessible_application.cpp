/*
 * Stores a name in a function-local static and installs a Qt accessibility factory that answers
 * only for the application object, with an interface whose Name text is that stored name.
 */
#include "app/accessible_application.h"

#include <QAccessibleObject>
#include <QCoreApplication>

namespace chartview {

namespace {

QString& applicationNameForReaders() {
    static QString name;
    return name;
}

class NamedApplication : public QAccessibleApplication {
public:
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? applicationNameForReaders()
                                         : QAccessibleApplication::text(kind);
    }
};

QAccessibleInterface* namedApplicationFactory(const QString&, QObject* object) {
    // Null for any other object, so Qt builds its usual interface there.
    return object != nullptr && object == QCoreApplication::instance() ? new NamedApplication
                                                                       : nullptr;
}

}  // namespace

void nameApplicationForScreenReaders(const QString& name) {
    applicationNameForReaders() = name;
    QAccessible::installFactory(namedApplicationFactory);
}

}  // namespace chartview
