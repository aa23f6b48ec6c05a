// The bet dialog's own completion of the six name boxes, and the handlers that watch them.
#include "journal/TAddBetForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>

// Switches the five event-name boxes between the form's own completion and QCompleter's inline
// completion, which ignores case.
void TAddBetForm::CheckBox1Click()
{
    // The dialog's own completion replaces the built-in one; the market box keeps the built-in one.
    const bool own = CheckBox1->isChecked();
    for (QComboBox* box : {SportComboBox, ChampComboBox, TourComboBox, Team1ComboBox, Team2ComboBox}) {
        if (own) {
            box->setCompleter(nullptr);
        } else if (!box->completer()) {
            auto* completer = new QCompleter(box->model(), box);
            completer->setCompletionMode(QCompleter::InlineCompletion);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            box->setCompleter(completer);
        }
    }
}

// Tags 5 and 6, and any other unknown tag, all share the team name list.
QStringList& TAddBetForm::namesOfTag(int tag)
{
    switch (tag) {
    case 1:
        return m_sportNames;
    case 2:
        return m_champNames;
    case 3:
        return m_tourNames;
    case 4:
        return m_baseNames;
    default:
        return m_teamNames;
    }
}

// With three or more characters typed, refills the box with the names that contain the typed text,
// ignoring case. Clearing the box wipes its text, so the typed text and the cursor are put back. A
// single match is selected and focus moves on: sport, championship, round, team 1, team 2, market,
// then Edit1.
void TAddBetForm::NameBoxKeyUp(QComboBox* box)
{
    const QString typed = box->currentText();
    if (typed.size() < 3) {
        return;
    }
    const int tag = box->property("tag").toInt();
    const QString needle = typed.toLower();
    QStringList matches;
    for (const QString& name : namesOfTag(tag)) {
        if (name.toLower().contains(needle)) {
            matches << name;
        }
    }
    const int cursor = box->lineEdit()->cursorPosition();
    {
        const Quiet quiet(m_quiet);
        box->clear();
        box->addItems(matches);
        box->setCurrentIndex(-1);
        box->setEditText(typed);
        box->lineEdit()->setCursorPosition(cursor);
    }
    // With no match or several, the user keeps typing over the narrowed list.
    if (matches.size() != 1) {
        return;
    }
    {
        const Quiet quiet(m_quiet);
        box->setCurrentIndex(0);
    }
    switch (tag) {
    case 1:
        SportComboBoxChange();
        ChampComboBox->setFocus();
        break;
    case 2:
        ChampComboBoxChange();
        TourComboBox->setFocus();
        break;
    case 3:
        Team1ComboBox->setFocus();
        break;
    case 4:
        Edit1->setFocus();
        break;
    case 5:
        Team2ComboBox->setFocus();
        break;
    default:
        BaseComboBox->setFocus();
        break;
    }
}

// Key releases run the completion only while CheckBox1 is checked. Losing focus runs the sport or
// championship change, as typing does, unless m_quiet is set. The event is always passed on, so
// the box still handles it.
bool TAddBetForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QComboBox*>(watched);
    if (box && event->type() == QEvent::KeyRelease && CheckBox1->isChecked()) {
        NameBoxKeyUp(box);
    } else if (event->type() == QEvent::FocusOut && m_quiet == 0) {
        if (watched == SportComboBox) {
            SportComboBoxChange();
        } else if (watched == ChampComboBox) {
            ChampComboBoxChange();
        }
    }
    return QDialog::eventFilter(watched, event);
}
