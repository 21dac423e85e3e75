/*
 * Paints one picture in the widget, stretched over it or fitted with its proportions kept and
 * centred, or else a card with placeholder text. A picture comes from a file through
 * SlotPictures::decode or ready-made through setPicture. Either way the scaled copy is dropped and
 * rebuilt at the next paint, and only the area the old and new content cover is repainted.
 */
#include "platform/PictureBox.h"

#include "platform/pictures/SlotPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    // Clicks pass through the box to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Outcome<> PictureBox::loadFromFile(const QString &path)
{
    // With auto-size on, no target size is passed, since the box takes the picture's own size
    // afterwards; otherwise the box's current size and its proportion mode go along.
    QImage picture = SlotPictures::decode(path, m_autoSize ? QSize() : size(), m_proportional);
    if (picture.isNull()) {
        QString reason = SlotPictures::problem(path, SlotPictures::Check::WholeStream);
        if (reason.isEmpty())
            reason = QStringLiteral("it cannot be decoded as a picture");
        return Outcome<>::failure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason));
    }
    if (m_autoSize)
        resize(picture.size());
    setPicture(picture);
    return {};
}

void PictureBox::showFile(const QString &path)
{
    // Anything that is not a regular file, such as a missing path or a folder, empties the box
    // without any attempt to decode it.
    if (!QFileInfo(path).isFile()) {
        clear();
        return;
    }
    if (!loadFromFile(path).ok())
        clear();
}

void PictureBox::setPicture(const QImage &picture)
{
    // Only what the old and the new picture cover is painted again, not the whole box.
    const QRect before = contentRect();
    m_picture = picture;
    m_scaled = QImage();
    m_placeholder.clear();
    update(before.united(contentRect()));
}

QRect PictureBox::pictureRect() const
{
    if (!m_proportional)
        return rect();
    const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    // A 400x200 picture in a 300x300 box is fitted to 300x150 and placed at (0, 75).
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QRect PictureBox::contentRect() const
{
    if (!m_picture.isNull())
        return pictureRect();
    return m_placeholder.isEmpty() ? QRect() : rect();
}

void PictureBox::showPlaceholder(const QString &text)
{
    m_picture = QImage();
    m_scaled = QImage();
    m_placeholder = text;
    update();
}

void PictureBox::clear()
{
    m_picture = QImage();
    m_scaled = QImage();
    m_placeholder.clear();
    update();
}

void PictureBox::setProportional(bool on)
{
    m_proportional = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        const QRect target = pictureRect();
        // A picture is scaled once for its box and then only copied, so a repaint of a part of
        // the box (a slot over the background) costs no scaling.
        if (target.size() == m_picture.size()) {
            painter.drawImage(target.topLeft(), m_picture);
            return;
        }
        // m_scaled is emptied whenever the picture changes, so a matching size means it already
        // holds this picture at this size.
        if (m_scaled.size() != target.size())
            m_scaled = m_picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(target.topLeft(), m_scaled);
        return;
    }
    if (m_placeholder.isEmpty())
        return;
    // The card is inset by an eighth on each side: in an 800x400 box it is 600x300 at (100, 50),
    // with a 37-pixel font (300 / 8).
    const QRect card = rect().adjusted(width() / 8, height() / 8, -width() / 8, -height() / 8);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 160), 3));
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawRoundedRect(card, 24, 24);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qMax(12, card.height() / 8));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(card, Qt::AlignCenter | Qt::TextWordWrap, m_placeholder);
}
