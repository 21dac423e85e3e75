/*
 * Builds a file dialog's picture filters from pairs of a label and its patterns.
 */
#include "platform/PictureFilters.h"

#include <QList>
#include <QString>

#include <utility>

// The file dialog lists the patterns of each entry, which the labels only name.
QStringList PictureFilters()
{
    const QList<std::pair<QString, QString>> entries = {
        {QStringLiteral("All (*.jpg;*.bmp;*.emf;*.wmf)"), QStringLiteral("*.jpg *.bmp *.emf *.wmf")},
        {QStringLiteral("JPG(*.jpg)"), QStringLiteral("*.jpg")},
        {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")},
        {QStringLiteral("Enhanced Metafiles (*.emf)"), QStringLiteral("*.emf")},
        {QStringLiteral("Metafiles (*.jpg,*.wmf)"), QStringLiteral("*.wmf")},
    };
    QStringList filters;
    // Each entry becomes its label followed by its space-separated patterns in parentheses, which
    // is where Qt file dialogs look for them.
    for (const auto &[label, patterns] : entries)
        filters.append(label + QStringLiteral(" (") + patterns + u')');
    return filters;
}
