#pragma once

#include <QLabel>

// A one-line label whose text never widens its layout: it asks for the same width whatever its
// text, and a text too wide (or a line too low) for the label is drawn in a smaller font (down to
// MinScale of its size) and then shortened with "…", unless it may never be cut. text() keeps the
// whole text.
class FitLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr double MinScale = 0.7;

    // hintWidth: the width the label asks its layout for, whatever its text.
    explicit FitLabel(int hintWidth, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A figure is never shortened: a cut number reads as another number ("331,3…", or a
    // comma whose tail is cut off reading as a point). It shrinks as far as it must instead.
    void setNeverCut(bool on) { m_neverCut = on; }
    bool neverCut() const { return m_neverCut; }

    // The label's own hint. A figure drawn smaller than its font carries its whole text in front
    // of it ("@" breaks the line in the program's hint window).
    void setHint(const QString& hint);

    // The font and the text as they are drawn at the label's present size.
    QFont shownFont() const;
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int availableWidth() const;
    int availableHeight() const;
    // Whether the text in this font fits the room, across and (descenders included) down.
    bool fits(const QFont& font) const;
    void updateHint();

    int m_hintWidth;
    bool m_neverCut = false;
    QString m_hint;
};
