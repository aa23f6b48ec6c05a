#pragma once

#include <QStringList>
#include <QWidget>

// The program's hint window: bold lines on white, "@" in a hint text starting a new line, at
// most five lines shown. The window is sized for all the lines, as the hint texts expect.
class TMyHintWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxShownLines = 5;

    explicit TMyHintWindow(QWidget* parent = nullptr);

    // Splits the text into lines and sizes the window: width the widest line + 20, height the
    // first line's height + one line step per further line.
    void setHintText(const QString& text);
    // Sizes the window for the text and shows it near the global position, kept on its screen.
    void activateHint(const QPoint& globalPos, const QString& text);

    const QStringList& lines() const { return m_lines; }
    int shownLines() const { return m_shownLines; }
    // The height of the first line, text and margins.
    int firstLineHeight() const;
    // The distance between two lines: 16 pixels, or the font's line spacing when that is larger.
    int lineStep() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_lines;
    int m_shownLines = 0;
};
