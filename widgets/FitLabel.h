#pragma once

#include <QLabel>

// A one-line label whose text never widens its layout: it asks for the same width whatever its
// text, and a text too wide for the label is drawn in a smaller font (down to MinScale of its size) and
// then shortened with "…". text() keeps the whole text.
class FitLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr double MinScale = 0.7;

    // hintWidth: the width the label asks its layout for, whatever its text.
    explicit FitLabel(int hintWidth, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The font and the text as they are drawn at the label's present width.
    QFont shownFont() const;
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int availableWidth() const;

    int m_hintWidth;
};
