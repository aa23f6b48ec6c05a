#pragma once

#include <QWidget>

struct AppContext;
struct Settings;
class QPushButton;

// The row colours of the bet list: seven panels, each showing its colour; a click chooses
// another through the colour dialog (cancelling leaves it).
class ColorPage : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPage(AppContext& ctx, QWidget* parent = nullptr);

    void load(const Settings& settings);
    void save(Settings& settings) const;

    QPushButton* PenColorPanel;
    QPushButton* RetColorPanel;
    QPushButton* WinColorPanel;
    QPushButton* LosColorPanel;
    QPushButton* Win2ColorPanel;
    QPushButton* Los2ColorPanel;
    QPushButton* CursorColorPanel;

    // The Windows colour value a panel shows.
    static int panelColor(const QPushButton* panel);

private:
    void PanelClick(QPushButton* panel);
    static void setPanelColor(QPushButton* panel, int winColor);

    AppContext& m_ctx;
};
