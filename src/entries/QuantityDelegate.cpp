#include "entries/QuantityDelegate.h"

#include "platform/MessageBoxes.h"

#include <QLineEdit>

#include <optional>

namespace {

// The quantity a text stands for: none (and ok) for an empty text; nothing ok for a text
// that is no whole number of at least 1.
struct ReadQuantity
{
    bool ok = false;
    std::optional<qint64> quantity;
};

ReadQuantity readQuantity(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {true, std::nullopt};
    bool number = false;
    const qint64 value = text.toLongLong(&number);
    if (!number || value < 1)
        return {};
    return {true, value};
}

}

QuantityDelegate::QuantityDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *QuantityDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // A line rather than a spin box: empty must be possible, and a wrong entry is told, not
    // silently swallowed.
    return new QLineEdit(parent);
}

void QuantityDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const QVariant value = index.data(Qt::EditRole);
        line->setText(value.isNull() ? QString() : value.toString());
    }
}

void QuantityDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    const ReadQuantity read = readQuantity(line->text());
    if (!read.ok) {
        MessageBoxes::ShowMessage(
            QStringLiteral("\"%1\" is no quantity. A quantity is a whole number of 1 or more; leave it empty for no limit.")
                .arg(line->text()));
        return;
    }
    model->setData(index, read.quantity ? QVariant(*read.quantity) : QVariant(QMetaType(QMetaType::LongLong)));
}
