#pragma once

#include "core/Settings.h"

#include <QWidget>

struct AppContext;
class QPushButton;

// The font of the bet list: one panel drawn in that font; a click chooses another through the
// font dialog (its colour stays).
class FontPage : public QWidget
{
    Q_OBJECT
public:
    explicit FontPage(AppContext& ctx, QWidget* parent = nullptr);

    void load(const Settings& settings);
    void save(Settings& settings) const;

    QPushButton* Font1Panel;

    const FontSpec& font() const { return m_font; }

private:
    void Font1PanelClick();
    void showFont();

    AppContext& m_ctx;
    FontSpec m_font;
};
