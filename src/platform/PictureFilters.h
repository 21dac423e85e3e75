#pragma once

#include <QStringList>

// The file dialog's entries for choosing a picture, the first one listing every kind.
QStringList PictureFilters();
