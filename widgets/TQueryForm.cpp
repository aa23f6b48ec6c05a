/*
 * Builds a modal one-line question dialog with a word-wrapped prompt. Below it sits either a line
 * edit or a read-only combo box, chosen once by whether choices is empty. OK copies the visible
 * control's text into m_answer and accepts. Cancel, and any close that bypasses OK such as Escape,
 * leaves m_answer at "-1". ask runs the dialog with exec and returns that answer.
 */
#include "widgets/TQueryForm.h"

#include "core/LangTexts.h"
#include "widgets/TabChain.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int MaxTextLength = 250;
}

TQueryForm::TQueryForm(const LangTexts& lang, const QStringList& choices, const QString& initial,
                       const QString& prompt, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_withChoices(!choices.isEmpty())
{
    // Installed before the widgets exist: the Tab order is computed on first show, from where the
    // layout has placed them.
    KeepTabsInReadingOrder(this);
    setWindowTitle(caption);
    setModal(true);

    Label1 = new QLabel(prompt, this);
    Label1->setWordWrap(true);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(MaxTextLength);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    if (m_withChoices) {
        ComboBox1->addItems(choices);
        // A starting text that is no entry leaves the list without a choice, which answers "".
        ComboBox1->setCurrentIndex(choices.indexOf(initial));
    } else {
        Edit1->setText(initial);
        Edit1->selectAll();
    }
    Edit1->setVisible(!m_withChoices);
    ComboBox1->setVisible(m_withChoices);

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setDefault(true);
    // The OK caption is fixed, while Cancel's caption comes from language text 2.
    CancelButton = new QPushButton(lang[2], this);
    connect(OkButton, &QPushButton::clicked, this, &TQueryForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TQueryForm::CancelButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addWidget(ComboBox1);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    setSizeGripEnabled(false);
    // SetFixedSize holds the dialog at its layout's size hint, so a long prompt grows it but the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TQueryForm::OkButtonClick()
{
    m_answer = m_withChoices ? ComboBox1->currentText() : Edit1->text();
    accept();
}

void TQueryForm::CancelButtonClick()
{
    m_answer = QStringLiteral("-1");
    reject();
}

QString TQueryForm::ask(const LangTexts& lang, const QStringList& choices, const QString& initial,
                        const QString& prompt, const QString& caption, QWidget* parent)
{
    TQueryForm form(lang, choices, initial, prompt, caption, parent);
    form.exec();
    return form.answer();
}
