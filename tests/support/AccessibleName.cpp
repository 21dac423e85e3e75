/*
 * Returns the name a screen reader announces for the object, or an empty string when Qt gives no
 * accessible interface for it.
 */
#include "support/AccessibleName.h"

#include <QAccessible>

QString accessibleName(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}
