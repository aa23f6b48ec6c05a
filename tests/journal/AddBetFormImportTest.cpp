/*
 * Feeds text into the bet dialog in three ways: as a constructor argument, as a drop, and as a
 * paste through the dialog's shortcut. Each test then checks what the fields, the leg list and the
 * tables show. The text opens with a *CSV* header. For a combination the header carries the date,
 * stake and type word, and each further line is one leg. A refused header stake adds no legs,
 * while a leg that fails a check is left out and the others still go in. The last test checks that
 * the surebet button opens the calculator as a modal dialog.
 */
#include "BetFormDriver.h"

#include "calc/TVilkaForm.h"

#include <QClipboard>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>

TEST(AddBetFormImport, TextHandedInFillsASingle)
{
    BetFormWorld s;
    // The fourth argument hands in the text; the dialog is filled, but nothing is saved.
    TAddBetForm form(
        s.t.ctx(), QStringLiteral("-1"), false,
        QStringLiteral("*CSV*,2024-03-05,Football,Arsenal,Chelsea,Premier League,Round 30,1X2,100,1.85,"));
    auto text = [&](const char* name) {
        QWidget* w = form.findChild<QWidget*>(QLatin1String(name));
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            return box->currentText();
        }
        return qobject_cast<QLineEdit*>(w)->text();
    };
    EXPECT_EQ(text("SportComboBox"), QStringLiteral("Football"));
    EXPECT_EQ(text("Team2ComboBox"), QStringLiteral("Chelsea"));
    EXPECT_EQ(text("TourComboBox"), QStringLiteral("Round 30"));
    EXPECT_EQ(text("Edit1"), QStringLiteral("100"));
    EXPECT_EQ(text("Edit2"), QStringLiteral("1.85"));
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("OutComboBox"))->currentIndex(), 0);
    EXPECT_EQ(form.findChild<QDateEdit*>(QStringLiteral("DateTimePicker"))->date(), QDate(2024, 3, 5));
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from bets")), 0);
}

TEST(AddBetFormImport, ADroppedExpressAddsItsLegs)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    QMimeData mime;
    mime.setText(QStringLiteral("*CSV*,2024-03-05,50,Экспресс\r\n"
                                "Football,Arsenal,Chelsea,Premier League,,1X2,1.85,\r\n"
                                "Tennis,Nadal,Federer,ATP Dubai,Final,Winner,2.1,2:0\r\n"));
    // The drag has to be accepted before the drop is sent.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.form.get(), &drop);
    // The header's type word picks the express, which is type index 1.
    EXPECT_EQ(d.box("TypeComboBox")->currentIndex(), 1);
    EXPECT_EQ(d.stakeEdit()->text(), QStringLiteral("50"));
    QTableWidget* grid = d.get<QTableWidget>("ComboGrid");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("Nadal"));
    EXPECT_EQ(grid->item(2, 4)->text(), QStringLiteral("Final"));
    // The summary row multiplies the legs' odds: 1.85 × 2.1 = 3.885.
    EXPECT_EQ(grid->item(3, 6)->text(), QStringLiteral("3.885"));
    EXPECT_TRUE(s.prompter().shown.isEmpty()); // legs with a result are no question when imported
    d.press("Button2");
    ASSERT_TRUE(d.closedWithOk());
    const QList<BetRecord> rows = ReadBet(s.db(), 1);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).result, QStringLiteral("2:0"));
    // The saved rows take the header's date, not today's.
    EXPECT_EQ(rows.at(0).date, QDate(2024, 3, 5));
}

TEST(AddBetFormImport, AnExpressWithAStakeOutOfRangeAddsNoLegsAndSaysWhy)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    QApplication::clipboard()->setText(QStringLiteral("*CSV*,2024-03-05,-50,Экспресс\r\n"
                                                      "Curling,Sweden,Canada,Worlds,,Winner,1.85,\r\n"
                                                      "Curling,Norway,Italy,Worlds,,Winner,2.1,\r\n"));
    // The dialog's only shortcut reads the clipboard.
    Q_EMIT d.form->findChild<QShortcut*>()->activated();
    EXPECT_EQ(s.prompter().errors(), QStringList{QStringLiteral("L890")});
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from combo")), 0);
    // The refused stake stops the import before any leg's names are created, so Curling is never
    // added.
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from sports")), 1);
}

TEST(AddBetFormImport, PastedTextFillsTheDialogAndAFaultIsShown)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    QApplication::clipboard()->setText(QStringLiteral("*CSV*,2024-03-05,Football,Arsenal,Chelsea"));
    QShortcut* paste = d.form->findChild<QShortcut*>();
    ASSERT_NE(paste, nullptr);
    Q_EMIT paste->activated();
    EXPECT_EQ(d.team2Box()->currentText(), QStringLiteral("Chelsea"));
    // A line that is cut short still fills the fields it has, then reports one fault.
    ASSERT_EQ(s.prompter().errors().size(), 1);
    EXPECT_TRUE(s.prompter().errors().first().contains(QStringLiteral("missing")));
}

TEST(AddBetFormImport, TheSurebetButtonOpensTheCalculator)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    d.pickType(3);
    QToolButton* button = d.get<QToolButton>("SpeedButton1");
    EXPECT_TRUE(button->isVisible());
    bool opened = false;
    // The dialog runs its own event loop, so the check and the close are queued to run inside it.
    // Without this, click() would not return.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = qobject_cast<TVilkaForm*>(modal) != nullptr;
        if (modal) {
            modal->close();
        }
    });
    button->click();
    EXPECT_TRUE(opened);
}

TEST(AddBetFormImport, SkippedPartsAreSaidAndEveryLegIsListedOnce)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    // A header date of 0001-01-01 is not taken, and the dialog keeps today's date.
    QString text = QStringLiteral("*CSV*,0001-01-01,50,Система,1\r\n");
    for (int i = 0; i < 12; ++i) {
        text += QStringLiteral("Football,Home %1,Away %1,Premier League,,1X2,1.5,1:0\r\n").arg(i);
    }
    QMimeData mime;
    mime.setText(text);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.form.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.form.get(), &drop);

    EXPECT_EQ(d.box("TypeComboBox")->currentIndex(), 2);
    EXPECT_EQ(d.get<QDateEdit>("DateTimePicker")->date(), QDate::currentDate());
    // All the skipped parts are reported in one message, with one line each.
    EXPECT_EQ(s.prompter().errors(), QStringList{QStringLiteral("L873 1: L874\nL873 1: L875")});
    QTableWidget* grid = d.get<QTableWidget>("ComboGrid");
    // The 12 legs plus the heading and summary rows make 14.
    ASSERT_EQ(grid->rowCount(), 14);
    EXPECT_EQ(grid->item(12, 1)->text(), QStringLiteral("Home 11"));
    EXPECT_EQ(d.box("SystemComboBox")->count(), 10); // 2 … 11 of 12
    // No k is chosen by the import.
    EXPECT_EQ(d.box("SystemComboBox")->currentIndex(), -1);
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from combo")), 12);
    // There were two teams before, and each of the 12 legs adds two: 2 + 24 = 26.
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from teams")), 26);
    // The name lists offer the imported teams afterwards.
    EXPECT_GE(d.team1Box()->findText(QStringLiteral("Home 11")), 0);
}

TEST(AddBetFormImport, ADroppedLegThatFailsACheckIsSaidAndLeftOutTheOthersAreListed)
{
    BetFormWorld s;
    BetFormDriver d(s.t);
    QMimeData mime;
    mime.setText(QStringLiteral("*CSV*,2024-03-05,50,Экспресс\r\n"
                                "Football,Arsenal,Chelsea,Premier League,,1X2,1.85,\r\n"
                                ",Nadal,Federer,ATP Dubai,,Winner,2.1,\r\n"
                                "Tennis,Nadal,Federer,ATP Dubai,,Winner,1.5,\r\n"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.form.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.form.get(), &drop);
    // The leg with no sport gets the same refusal an empty sport box gets in the single's checks.
    // The legs before and after it are still added.
    EXPECT_EQ(s.prompter().errors(), QStringList{QStringLiteral("L223")});
    EXPECT_EQ(s.count(QStringLiteral("select count(*) from combo")), 2);
    QTableWidget* grid = d.get<QTableWidget>("ComboGrid");
    ASSERT_EQ(grid->rowCount(), 4);
    // Column 0 holds the sport, and the third leg moves up into row 2.
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("Tennis"));
    // The last leg's championship stays for the next one; its teams do not.
    EXPECT_EQ(d.box("ChampComboBox")->currentText(), QStringLiteral("ATP Dubai"));
    EXPECT_EQ(d.team1Box()->currentText(), QString());
}
