#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

// A band across the top of the picture area telling the room what is being drawn: the show's
// caption above, the grade of the next draw below. It spans its parent's width, and each line
// shrinks until it fits that width, so neither is ever cut.
class CaptionBand : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionBand(QWidget *parent);

    void setCaption(const QString &caption);
    void setGrade(const QString &grade);
    const QString &caption() const { return m_caption; }
    const QString &grade() const { return m_grade; }

    // One line as the band draws it at its present size.
    struct Line {
        QString text;
        QFont font;
        QRect rect;  // in the band's coordinates, the whole advance of the text
    };
    // The caption's line then the grade's; a line without text is left out.
    QList<Line> lines() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The font of the given pixel size, made smaller until the text fits the width.
    QFont fittingFont(const QString &text, int pixelSize, int width) const;
    void followParentWidth();

    QString m_caption;
    QString m_grade;
};
