/*
 * A horizontal bar of five checkable tool buttons in one exclusive group, so exactly one stays
 * down. The first button is checked at start. The last button also carries the EdgeIcon picture
 * beside its text. applyTexts sets the captions from the language texts. addTrailingWidget appends
 * extra controls after the stretch, so they sit at the right end.
 */
#include "app/ViewModeBar.h"

#include "analysis/EdgeIcon.h"
#include "core/LangTexts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

ViewModeBar::ViewModeBar(QWidget* parent) : QWidget(parent)
{
    m_group = new QButtonGroup(this);
    // With an exclusive group, checking any button clears the one that was down before.
    m_group->setExclusive(true);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_layout->setSpacing(2);
    auto make = [this] {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setMinimumWidth(110);
        m_group->addButton(button);
        m_layout->addWidget(button);
        return button;
    };
    ViewSpeedButton = make();
    AnalSpeedButton = make();
    Anal2SpeedButton = make();
    Anal3SpeedButton = make();
    Anal4SpeedButton = make();
    Anal4SpeedButton->setIcon(EdgeIcon());
    Anal4SpeedButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ViewSpeedButton->setChecked(true);
    // The stretch is added before any trailing widget, so those widgets are pushed to the right
    // end.
    m_layout->addStretch();
}

void ViewModeBar::applyTexts(const LangTexts& t)
{
    ViewSpeedButton->setText(t[77]);
    AnalSpeedButton->setText(t[78]);
    Anal2SpeedButton->setText(t[79]);
    Anal3SpeedButton->setText(t[726]);
    Anal4SpeedButton->setText(t[846]);
    Anal4SpeedButton->setToolTip(t[847]);
}

void ViewModeBar::addTrailingWidget(QWidget* widget)
{
    m_layout->addWidget(widget);
}
