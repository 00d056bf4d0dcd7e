#include <QAccessible>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "app/accessible_application.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// Screen readers list the program by the application object's name; the application name
// Qt would take it from stays as it was, so an empty caption still shows no title.
TEST(AccessibleApplication, IsNamedForScreenReadersWithoutAnApplicationName) {
    const QString applicationName = QCoreApplication::applicationName();
    nameApplicationForScreenReaders(u"chartview"_s);
    QAccessibleInterface* application =
        QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->role(), QAccessible::Application);
    EXPECT_EQ(application->text(QAccessible::Name), u"chartview"_s);
    EXPECT_EQ(QCoreApplication::applicationName(), applicationName);
}

}  // namespace
}  // namespace chartview::testing
