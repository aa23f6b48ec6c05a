/*
 * Keeps a copy of the list font and shows it on a button drawn in that font and its colour. A
 * click replaces the face, size and styles from the font dialog, and load and save copy the font
 * from and to the settings.
 */
#include "options/FontPage.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"

#include <QPushButton>
#include <QVBoxLayout>

FontPage::FontPage(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    Font1Panel = new QPushButton(ctx.lang[650], this);
    Font1Panel->setMinimumHeight(80);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Font1Panel);
    layout->addStretch(1);
    connect(Font1Panel, &QPushButton::clicked, this, &FontPage::Font1PanelClick);
}

void FontPage::load(const Settings& s)
{
    m_font = s.GridFont;
    showFont();
}

void FontPage::save(Settings& s) const
{
    s.GridFont = m_font;
}

void FontPage::showFont()
{
    Font1Panel->setFont(m_font.toFont());
    Font1Panel->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid gray; }")
            .arg(m_font.qcolor().name()));
}

void FontPage::Font1PanelClick()
{
    const std::optional<QFont> chosen = m_ctx.prompter->font(m_font.toFont());
    if (!chosen) {
        return;
    }
    m_font.face = chosen->family();
    // pointSize() is -1 for a pixel-sized font, so only a positive size replaces the old one.
    if (chosen->pointSize() > 0) {
        m_font.size = chosen->pointSize();
    }
    m_font.bold = chosen->bold();
    m_font.italic = chosen->italic();
    m_font.underline = chosen->underline();
    m_font.strikeOut = chosen->strikeOut();
    showFont();
}
