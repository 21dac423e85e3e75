#pragma once

#include <QString>

class QObject;

// The name a screen reader announces for the object; empty when it has no accessible face.
QString accessibleName(QObject *object);
