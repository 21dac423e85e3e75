#pragma once

#include "platform/NameColumns.h"

#include <QFont>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The large transparent text over the picture area. Its caption keeps lines apart with a
// carriage return, the separator the draw records by; font face, size and colour are
// properties of their own so that the skin's style never overrides them.
//
// Every line is a winner, so every line is shown whole and on a line of its own: the font
// size is the largest the text may take, and the whole text is shown one size smaller at a
// time until every line fits inside the label with a margin. A translucent band in the
// opposite shade behind the text keeps it readable over any photo or background.
// More lines than MostLinesInOneColumn stand in balanced columns, as many as let the lines be
// largest, all at one size, the largest size at most, each column on a band of its own.
class DrawLabel : public QLabel
{
    Q_OBJECT
public:
    enum class VerticalLayout { Centre, Bottom };
    static constexpr int MostLinesInOneColumn = 10;

    explicit DrawLabel(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    const QString &caption() const { return m_caption; }

    void setFontName(const QString &name);
    void setFontSize(int points);
    void setFontColor(qint32 color);
    const QString &fontName() const { return m_fontName; }
    int fontSize() const { return m_fontSize; }
    qint32 fontColor() const { return m_fontColor; }

    void setVerticalLayout(VerticalLayout layout);
    VerticalLayout verticalLayout() const { return m_layout; }

    // The font the text is painted in: the size is the one the text fits at.
    QFont shownFont() const;
    // Where each line is painted, with the band's room at its ends, in the label's coordinates.
    QList<QRect> lineRects() const;
    // What is kept clear along every edge of the label.
    int margin() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Layout
    {
        QFont font;
        QList<QRect> rects;
        QList<QPoint> baselines;
        QList<QRect> bands;
    };

    const Layout &layout() const;
    Layout columnLayout(const QRect &area) const;
    QFont fontAt(int points) const;
    bool fits(const QFont &font, QSize room) const;
    void relayout();

    QString m_caption;
    QStringList m_lines;
    QString m_fontName;
    int m_fontSize = 0;
    qint32 m_fontColor = 0;
    VerticalLayout m_layout = VerticalLayout::Centre;
    mutable Layout m_fitted;
    mutable bool m_fittedValid = false;
    // What the last columns were laid out for: room, lines, largest size, font, widest rank.
    struct ColumnsKey
    {
        QRect area;
        int count = 0;
        int largest = 0;
        QString font;
        int widest = 0;
        bool operator==(const ColumnsKey &) const = default;
    };
    mutable std::optional<std::pair<ColumnsKey, NameColumns>> m_columns;
};
