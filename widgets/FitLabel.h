#pragma once

#include <QLabel>

// A one-line label whose text never widens its layout: it asks for the same width whatever its
// text, and a text too wide for the label is drawn in a smaller font (down to MinScale of its size) and
// then shortened with "…". text() keeps the whole text, and the hint shows it when it is cut.
//
// A label kept whole (a figure) is never cut: a "…" inside its digits would read as another
// number. When it does not fit at the smallest scale it asks its layout for the room it needs,
// and where the layout has none left it is drawn smaller still.
class FitLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr double MinScale = 0.7;

    // hintWidth: the width the label asks its layout for, whatever its text.
    explicit FitLabel(int hintWidth, QWidget* parent = nullptr);

    // A figure: never shortened, widened or shrunk instead.
    void setKeepWhole(bool keepWhole);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The font and the text as they are drawn at the label's present width.
    QFont shownFont() const;
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int availableWidth() const;
    // The font size in points the label is drawn at when nothing is shrunk.
    qreal fullPointSize() const;

    int m_hintWidth;
    bool m_keepWhole = false;
};
