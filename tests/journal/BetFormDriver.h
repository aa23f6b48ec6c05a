#pragma once

// Drives the bet dialog in tests as a user would: finds controls by name, types, picks, presses.

#include "shell/AppContext.h"
#include "journal/TAddBetForm.h"
#include "widgets/UpDownButtons.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// Numbers every interface text from 5 on as "L<index>", so a test can tell which one was shown.
inline void NumberTexts(AppContext& ctx)
{
    for (int i = 5; i < LangTexts::Count; ++i) {
        ctx.lang.set(i, QStringLiteral("L%1").arg(i));
    }
}

class BetFormDriver
{
public:
    explicit BetFormDriver(TestContext& t, const QString& betId = QStringLiteral("-1"), bool copy = false)
        : form(std::make_unique<TAddBetForm>(t.ctx(), betId, copy, QString()))
    {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
    }

    template <typename W> W* get(const char* name) const
    {
        W* w = form->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* box(const char* name) const { return get<QComboBox>(name); }
    QLineEdit* edit(const char* name) const { return get<QLineEdit>(name); }

    // The controls by their role, so tests read as what a user touches.
    QLineEdit* stakeEdit() const { return edit("Edit1"); }
    QLineEdit* oddsEdit() const { return edit("Edit2"); }
    QLineEdit* noteEdit() const { return edit("Edit3"); }
    QComboBox* sportBox() const { return box("SportComboBox"); }
    QComboBox* champBox() const { return box("ChampComboBox"); }
    QComboBox* tourBox() const { return box("TourComboBox"); }
    QComboBox* baseBox() const { return box("BaseComboBox"); }
    QComboBox* team1Box() const { return box("Team1ComboBox"); }
    QComboBox* team2Box() const { return box("Team2ComboBox"); }
    QComboBox* bookieBox() const { return box("BookieComboBox"); }
    QComboBox* accountBox() const { return box("AccountComboBox"); }
    QComboBox* profileBox() const { return box("ProfileComboBox"); }
    QComboBox* outcomeBox() const { return box("OutComboBox"); }
    QString panel(int i) const
    {
        return get<QLabel>(QStringLiteral("StatusPanel%1").arg(i).toLatin1().constData())->text();
    }

    // Picks the entry of a list by its text (it must be there).
    void pick(const char* name, const QString& text) const
    {
        QComboBox* b = box(name);
        const int i = b->findText(text);
        ASSERT_GE(i, 0) << name << " has no " << text.toStdString();
        b->setCurrentIndex(i);
    }
    void pickType(int position) const { box("TypeComboBox")->setCurrentIndex(position); }
    // Puts a text into a name box as if typed, then leaves the box.
    void setName(const char* name, const QString& text) const { box(name)->setEditText(text); }
    void setText(const char* name, const QString& text) const { edit(name)->setText(text); }
    // Sends the key presses and releases of each character to the widget.
    void type(QWidget* w, const QString& text) const
    {
        for (const QChar ch : text) {
            const int key = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
    void press(const char* name) const { get<QPushButton>(name)->click(); }
    // The fields of one event and bet, chosen from or typed into the boxes.
    void event(const QString& sport, const QString& champ, const QString& team1, const QString& team2,
               const QString& base) const
    {
        setName("SportComboBox", sport);
        setName("ChampComboBox", champ);
        setName("Team1ComboBox", team1);
        setName("Team2ComboBox", team2);
        setName("BaseComboBox", base);
    }
    bool closedWithOk() const { return form->isHidden() && form->result() == QDialog::Accepted; }
    QWidget* focused() const { return QApplication::focusWidget(); }

    std::unique_ptr<TAddBetForm> form;
};

// A database with the bet world (Football, Premier League, Arsenal, Chelsea, 1X2, profile Main,
// bookmaker Bookie with its account of 1000), numbered texts and the decimal odds format.
struct BetFormWorld {
    TestContext t;
    BetWorld w;
    BetFormWorld()
    {
        NumberTexts(t.ctx());
        w = BetWorld::make(t.db(), QStringLiteral("USD"), 1000);
    }
    Database& db() { return t.db(); }
    ScriptedPrompter& prompter() { return t.prompter(); }
    int count(const QString& sql) { return toInt(db().scalar(sql)); }
};
