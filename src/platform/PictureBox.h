#pragma once

#include "common/Outcome.h"

#include <QImage>
#include <QString>
#include <QWidget>

// A picture box: shows one picture scaled to the box, either stretched or with its
// proportions kept and centred. Transparent where the picture does not cover it.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Loads a picture file; when it cannot be read or decoded, the box is unchanged and the
    // failure comes back as "<file>: <reason>".
    Outcome<> loadFromFile(const QString &path);
    // Shows the picture file; a missing file or one that is no picture leaves the box empty.
    void showFile(const QString &path);
    // Shows a picture decoded elsewhere, already at the size it is shown at if possible.
    void setPicture(const QImage &picture);
    // Shows no picture but a plain card with the text, for a picture that is missing.
    void showPlaceholder(const QString &text);
    void clear();

    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage &picture() const { return m_picture; }
    const QString &placeholderText() const { return m_placeholder; }

    void setProportional(bool on);
    bool proportional() const { return m_proportional; }
    // When on, loading a picture gives the box the picture's own size.
    void setAutoSize(bool on) { m_autoSize = on; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the picture is painted, and what the box paints at all.
    QRect pictureRect() const;
    QRect contentRect() const;

    QImage m_picture;
    // The picture scaled to the size it was last painted at.
    QImage m_scaled;
    QString m_placeholder;
    bool m_proportional = false;
    bool m_autoSize = false;
};
