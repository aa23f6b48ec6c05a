// The import window used as a user would: a file chosen, its columns mapped over the preview,
// checked, an alias offer taken, imported; and an import cancelled from its progress.
#include "db/Database.h"
#include "sheets/SheetPreviewGrid.h"
#include "sheets/TSheetImportForm.h"
#include "support/EventLog.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// Two bets, one of them naming "Arsenall" (a slip of the stored Arsenal), a row whose odds do
// not read, and a third bet.
const char* const Sheet = "Day;Match;Price;Amount;Outcome\n"
                          "05.03.2024;Arsenall – Chelsea;1,85;100;won\n"
                          "06.03.2024;Chelsea – Arsenal;evens;40;lost\n"
                          "07.03.2024;Arsenal – Chelsea;2,5;20;lost\n";

// Presses the progress dialog's Cancel as soon as it shows (the press arrives with the events
// the dialog lets through while the import runs).
struct CancelOnShow : QObject {
    bool seen = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* progress = qobject_cast<QProgressDialog*>(watched);
        if (progress && event->type() == QEvent::Show && !seen) {
            seen = true;
            QTimer::singleShot(0, progress, &QProgressDialog::cancel);
        }
        return false;
    }
};

class SheetImportFormTest : public ::testing::Test
{
protected:
    TestContext t;
    Database& db = t.db();
    BetWorld w = BetWorld::make(db);

    QString sheetFile()
    {
        const QString path = QDir(t.dir()).filePath(QStringLiteral("history.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Sheet);
        return path;
    }

    // Chooses the file through the window's file question and maps its columns.
    void fill(TSheetImportForm& form)
    {
        t.prompter().files.enqueue(sheetFile());
        form.ChooseButton->click();
        ASSERT_EQ(form.Preview->columnCount(), 5);
        const SheetField fields[] = {SheetField::Date, SheetField::Event, SheetField::Odds, SheetField::Stake,
                                     SheetField::Result};
        for (int c = 0; c < 5; ++c) {
            QComboBox* box = form.Preview->fieldBox(c);
            box->setCurrentIndex(box->findData(int(fields[c])));
        }
        form.SportEdit->setText(QStringLiteral("Football"));
        form.ChampEdit->setText(QStringLiteral("Premier League"));
        form.MarketEdit->setText(QStringLiteral("1X2"));
        form.BookieBox->setCurrentText(QStringLiteral("Bookie"));
        form.AccountBox->setCurrentText(QStringLiteral("Main account"));
        form.ProfileBox->setCurrentText(QStringLiteral("Main"));
    }

    // Every row of every table, as text.
    QString everything()
    {
        QString text;
        QSqlQuery tables =
            db.exec(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        QStringList names;
        while (tables.next()) {
            names << tables.value(0).toString();
        }
        for (const QString& name : names) {
            QSqlQuery rows = db.exec(QStringLiteral("select * from \"%1\" order by 1").arg(name));
            text += name + QLatin1Char('\n');
            while (rows.next()) {
                for (int i = 0; i < rows.record().count(); ++i) {
                    text += rows.value(i).toString() + QLatin1Char('|');
                }
                text += QLatin1Char('\n');
            }
        }
        return text;
    }
};
} // namespace

TEST_F(SheetImportFormTest, ChosenMappedCheckedAndImportedWithAnAlias)
{
    TSheetImportForm form(t.ctx());
    fill(form);
    EXPECT_EQ(form.Preview->item(1, 1)->text(), QStringLiteral("Arsenall – Chelsea"));
    // The mapping is saved under a typed name.
    form.MappingBox->setCurrentText(QStringLiteral("My book"));
    form.SaveMappingButton->click();

    form.CheckButton->click();
    const QString report = form.ReportMemo->toPlainText();
    EXPECT_TRUE(report.contains(
        QStringLiteral("2 bets will be imported, 0 already stored are skipped, 1 rows are refused")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Line 3: Odds “evens” does not read.")))
        << report.toStdString();
    EXPECT_TRUE(
        report.contains(QStringLiteral("Team “Arsenall”, under Football, close to the stored Arsenal")))
        << report.toStdString();
    ASSERT_EQ(form.AliasList->count(), 1);
    form.AliasList->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(toInt(db.scalar(QStringLiteral("select count(*) from bets"))), 0);

    // A refused row refuses the whole import until the user leaves it out.
    form.ImportButton->click();
    EXPECT_EQ(t.prompter().errors().size(), 1);
    EXPECT_EQ(toInt(db.scalar(QStringLiteral("select count(*) from bets"))), 0);
    form.SkipRefusedBox->setChecked(true);
    QList<QDate> shown;
    QObject::connect(&form, &TSheetImportForm::imported,
                     [&shown](const QList<int>&, const QDate& first, const QDate& last) {
                         shown = {first, last};
                     });
    form.ImportButton->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(t.prompter().last().text,
              QStringLiteral("2 bets imported. The list shows the period they are from."));
    EXPECT_EQ(toInt(db.scalar(QStringLiteral("select count(*) from bets"))), 2);
    // The slip was recorded as another name of Arsenal, and the bet saved under Arsenal.
    EXPECT_EQ(
        toInt(db.scalar(QStringLiteral("select id_subst_team from teams where name_team = 'Arsenall'"))),
        w.team1);
    EXPECT_EQ(
        toInt(db.scalar(QStringLiteral("select count(*) from bets where id_team1_bet = :1"), {w.team1})), 2);
    // Stakes left the account and the settled bets were booked: 1000 − 120 + 185.
    EXPECT_NEAR(accountBalance(db, w.account), 1065, 0.001);
    EXPECT_EQ(t.events().lastIds().size(), 2);
    EXPECT_EQ(shown, QList<QDate>({QDate(2024, 3, 5), QDate(2024, 3, 7)}));

    // The saved mapping is offered again for a file of the same header.
    TSheetImportForm again(t.ctx());
    t.prompter().files.enqueue(sheetFile());
    again.ChooseButton->click();
    EXPECT_EQ(again.MappingBox->currentText(), QStringLiteral("My book"));
    EXPECT_EQ(again.Preview->fieldBox(2)->currentData().toInt(), int(SheetField::Odds));
    EXPECT_EQ(again.ChampEdit->text(), QStringLiteral("Premier League"));
}

TEST_F(SheetImportFormTest, CancelledFromTheProgressLeavesEveryTableUnchanged)
{
    TSheetImportForm form(t.ctx());
    fill(form);
    form.SkipRefusedBox->setChecked(true);
    form.KeepBalancesRadio->setChecked(true);
    form.CheckButton->click();
    ASSERT_EQ(form.AliasList->count(), 1);
    form.AliasList->item(0)->setCheckState(Qt::Checked);
    const QString before = everything();
    // The user presses Cancel once the progress shows.
    CancelOnShow cancel;
    qApp->installEventFilter(&cancel);
    form.ImportButton->click();
    qApp->removeEventFilter(&cancel);
    EXPECT_TRUE(cancel.seen);
    EXPECT_EQ(t.prompter().last().text,
              QStringLiteral("The import was cancelled; the journal is as it was."));
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(t.events().bets.isEmpty());
}
