/*
 * Stacks two arrow tool buttons with no margins or spacing. The buttons auto-repeat and take no
 * focus, and their clicks are forwarded as the up and down signals. clickUp and clickDown press
 * the buttons from code, which emits those same signals.
 */
#include "widgets/UpDownButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDownButtons::UpDownButtons(const QString& name, QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    setObjectName(name);
    m_up->setObjectName(name + QStringLiteral("Up"));
    m_down->setObjectName(name + QStringLiteral("Down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    for (QToolButton* b : {m_up, m_down}) {
        b->setFixedSize(17, 11);
        // NoFocus keeps the buttons out of the Tab chain, so Tab moves from the edit straight to
        // the next control.
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_up);
    box->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, &UpDownButtons::up);
    connect(m_down, &QToolButton::clicked, this, &UpDownButtons::down);
}

void UpDownButtons::clickUp()
{
    m_up->click();
}

void UpDownButtons::clickDown()
{
    m_down->click();
}
