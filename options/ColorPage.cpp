/*
 * Shows the bet list's row colours as seven buttons, each keeping its Windows colour value in a
 * dynamic property and showing it as its background. load writes the settings into the panels and
 * save reads them back. A click opens the prompter's colour dialog on the panel's current colour.
 */
#include "options/ColorPage.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "core/Settings.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The property is the only place a panel keeps its colour; save reads it back from there.
const char* const ColorProperty = "winColor";
}

ColorPage::ColorPage(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    auto* layout = new QVBoxLayout(this);
    // `text` indexes the language texts, and each click handler captures its own panel.
    const auto make = [&](int text) {
        auto* panel = new QPushButton(ctx.lang[text], this);
        panel->setMinimumHeight(32);
        layout->addWidget(panel);
        connect(panel, &QPushButton::clicked, this, [this, panel] { PanelClick(panel); });
        return panel;
    };
    PenColorPanel = make(464);
    RetColorPanel = make(465);
    WinColorPanel = make(466);
    LosColorPanel = make(467);
    Win2ColorPanel = make(468);
    Los2ColorPanel = make(469);
    CursorColorPanel = make(470);
    layout->addStretch(1);
}

void ColorPage::load(const Settings& s)
{
    setPanelColor(PenColorPanel, s.PenColor);
    setPanelColor(RetColorPanel, s.RetColor);
    setPanelColor(WinColorPanel, s.WinColor);
    setPanelColor(LosColorPanel, s.LosColor);
    setPanelColor(Win2ColorPanel, s.Win2Color);
    setPanelColor(Los2ColorPanel, s.Los2Color);
    setPanelColor(CursorColorPanel, s.CursorColor);
}

void ColorPage::save(Settings& s) const
{
    s.PenColor = panelColor(PenColorPanel);
    s.RetColor = panelColor(RetColorPanel);
    s.WinColor = panelColor(WinColorPanel);
    s.LosColor = panelColor(LosColorPanel);
    s.Win2Color = panelColor(Win2ColorPanel);
    s.Los2Color = panelColor(Los2ColorPanel);
    s.CursorColor = panelColor(CursorColorPanel);
}

int ColorPage::panelColor(const QPushButton* panel)
{
    return panel->property(ColorProperty).toInt();
}

void ColorPage::setPanelColor(QPushButton* panel, int winColor)
{
    panel->setProperty(ColorProperty, winColor);
    const QColor c = ColorFromWin(winColor);
    // The caption stays readable on dark and light colours alike.
    const int luma = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
    const QString text = luma < 140 ? QStringLiteral("white") : QStringLiteral("black");
    panel->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid gray; }")
            .arg(c.name(), text));
}

void ColorPage::PanelClick(QPushButton* panel)
{
    // An empty result, when the dialog is cancelled, leaves the panel and its value as they were.
    const std::optional<QColor> chosen = m_ctx.prompter->color(ColorFromWin(panelColor(panel)));
    if (chosen) {
        setPanelColor(panel, ColorToWin(*chosen));
    }
}
