/*
 * Drives the closing-odds import form as a user would, through its file box, its close picker and
 * its Check, Import and alias buttons. The journal is a temporary one with two home-side bets, one
 * of them on a team that the results file spells differently. Every message number from 1409 to
 * 1439 is given a text that shows the number and the arguments filled in, so the tests can read
 * the report and the outcome label without real translations. Check fills the report and the
 * unknown-team table without writing anything. Import stores the checked closes and announces the
 * changed bets to the event log, and the alias button stores the file's name and checks again.
 */
#include "journal/TClosingImportForm.h"

#include "db/Database.h"
#include "journal/BetRecord.h"
#include "journal/ClosingOdds.h"
#include "support/EventLog.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// A football journal of two bets on the home side and a results file that names one of their
// teams by a name the journal does not know yet.
class ClosingImportFormTest : public ::testing::Test
{
protected:
    ClosingImportFormTest()
    {
        w = BetWorld::make(db);
        home = makeBase(db, w.sport, QStringLiteral("1"));
        united = makeTeam(db, w.sport, QStringLiteral("Manchester United"));
        // The report shows the first bet matched against the file's Arsenal and Chelsea row, so
        // the world's two teams carry those names.
        arsenalBet = bet(w.team1, w.team2);
        unitedBet = bet(united, w.team2);
        for (int i = 1409; i <= 1439; ++i) {
            // arg(i) fills only %1, leaving %2 to %5 for the form's own arguments, so a text reads
            // as the bracketed number followed by whatever the form passed.
            ctx.lang.set(i, QStringLiteral("[%1] %2 %3 %4 %5").arg(i));
        }
    }

    int bet(int team1, int team2)
    {
        // Taking the next free id keeps the two bets from sharing one.
        const int id = db.nextId(QStringLiteral("bets"), QStringLiteral("id_bet"));
        BetRecord b = w.bet(id, BetSingle, 2.1, 10);
        b.team1Id = team1;
        b.team2Id = team2;
        b.baseId = home;
        InsertBetRecord(db, b);
        return id;
    }

    QString file() const
    {
        // The file name becomes the source stored with each imported close.
        const QString path = QDir(t.dir()).filePath(QStringLiteral("E0.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // One day and two rows. "Manchester Utd" is not the stored team's name. The PSC columns
        // are one close and the Avg columns another: close 0 gives United 1.80, and close 1 gives
        // Arsenal 1.95.
        f.write("Date,HomeTeam,AwayTeam,PSCH,PSCD,PSCA,AvgCH,AvgCD,AvgCA\n"
                "01/03/2024,Arsenal,Chelsea,2.00,3.5,4.0,1.95,3.4,3.9\n"
                "01/03/2024,Manchester Utd,Chelsea,1.80,3.6,4.5,1.75,3.5,4.4\n");
        return path;
    }

    // Chooses the file and the close as a user would and presses Check.
    void check(TClosingImportForm& form, int close = 0)
    {
        // The file is rewritten on every check, so a test that checks twice reads the same
        // content.
        form.FileEdit->setText(file());
        form.CloseBox->setCurrentIndex(close);
        form.CheckButton->click();
    }

    QList<ClosingOdds> closes() { return ReadClosingOdds(db); }

    TestContext t;
    AppContext& ctx = t.ctx();
    Database& db = t.db();
    BetWorld w;
    int home = 0, united = 0, arsenalBet = 0, unitedBet = 0;
};
} // namespace

TEST_F(ClosingImportFormTest, ACheckListsTheMatchesAndTheImportRecordsThemAndAnnouncesTheBets)
{
    TClosingImportForm form(ctx);
    form.show();
    check(form, 1);
    // Close 1 reads the Avg columns, so Arsenal's home close is 1.95, taken from the file's second
    // line.
    EXPECT_TRUE(form.Report->toPlainText().contains(QStringLiteral("[1419] %1 1 1.95 2").arg(arsenalBet)))
        << form.Report->toPlainText().toStdString();
    // The other bet's match names a team the journal does not know: its bet has no match.
    EXPECT_TRUE(form.Report->toPlainText().contains(QStringLiteral("[1420] %1 1 [1421]").arg(unitedBet)));
    ASSERT_EQ(form.UnknownTeams->rowCount(), 1);
    EXPECT_EQ(form.UnknownTeams->item(0, 0)->text(), QStringLiteral("Manchester Utd (3)"));
    // Checking alone writes no close.
    EXPECT_TRUE(closes().isEmpty());
    ASSERT_TRUE(form.ImportButton->isEnabled());
    // Saves a picture of the checked form to the temp folder; save returns false if the image
    // cannot be written.
    EXPECT_TRUE(form.grab().save(QDir::temp().filePath(QStringLiteral("quorvex_closing_import.png"))));

    // Cleared so that the last announcement comes from the import alone.
    t.events().clear();
    form.ImportButton->click();
    const QList<ClosingOdds> stored = closes();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].betId, arsenalBet);
    EXPECT_EQ(stored[0].odds, 1.95);
    EXPECT_EQ(stored[0].source, QStringLiteral("E0.csv"));
    EXPECT_EQ(t.events().lastIds(), QList<int>({arsenalBet}));
    // Only the Arsenal bet had a match, so one close is stored and only that bet is announced.
    EXPECT_TRUE(form.Outcome->text().startsWith(QStringLiteral("[1431] 1")));
    // Imported once: a second press needs a new check.
    EXPECT_FALSE(form.ImportButton->isEnabled());
}

TEST_F(ClosingImportFormTest, CancellingTheProgressLeavesTheClosesAsTheyWere)
{
    // An earlier close of 2.05, typed by hand, for the bet that the import would overwrite.
    ASSERT_EQ(SetClosingOdds(db, {arsenalBet, 0, 2.05, QStringLiteral("typed"), QDate(2024, 3, 1)}),
              ClosingOddsRefusal::None);
    TClosingImportForm form(ctx);
    form.show();
    check(form);
    ASSERT_TRUE(form.ImportButton->isEnabled());
    t.events().clear();
    // The user presses Cancel in the progress window as soon as it shows.
    bool pressed = false;
    // The zero-interval timer fires from the event loop that runs while the progress dialog is up.
    // It finds the dialog by its object name, clicks its push button and stops, so the cancel is
    // pressed only once.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, &form, [&] {
        auto* progress = form.findChild<QProgressDialog*>(QStringLiteral("ImportProgress"));
        if (auto* button = progress ? progress->findChild<QPushButton*>() : nullptr) {
            button->click();
            pressed = true;
            cancel.stop();
        }
    });
    cancel.start(0);
    form.ImportButton->click();
    // This fails if the import never showed the dialog.
    EXPECT_TRUE(pressed);
    const QList<ClosingOdds> stored = closes();
    // After the cancel, the typed close is still the only one and no bet is announced.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].odds, 2.05);
    EXPECT_EQ(stored[0].source, QStringLiteral("typed"));
    EXPECT_EQ(t.events().count(), 0);
    EXPECT_TRUE(form.Outcome->text().startsWith(QStringLiteral("[1432]")));
}

TEST_F(ClosingImportFormTest, TheAliasButtonNamesTheTeamAndTheNewCheckMatchesItsBet)
{
    TClosingImportForm form(ctx);
    form.show();
    check(form);
    ASSERT_EQ(form.UnknownTeams->rowCount(), 1);
    // Column 1 holds a combo box of the closest stored names, and column 2 holds the add button.
    auto* closest = qobject_cast<QComboBox*>(form.UnknownTeams->cellWidget(0, 1));
    ASSERT_TRUE(closest);
    ASSERT_EQ(closest->currentText(), QStringLiteral("Manchester United"));
    auto* add = qobject_cast<QPushButton*>(form.UnknownTeams->cellWidget(0, 2));
    ASSERT_TRUE(add);
    add->click();

    // The file's spelling is stored as a team row whose substitute id points at the United team.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select id_subst_team from teams where name_team='Manchester Utd'")).toInt(),
        united);
    // Exactly one vocabulary change, to teams, is announced.
    EXPECT_EQ(t.events().names, QList<Vocabulary>({Vocabulary::Teams}));
    // The check ran again: both bets match, no team is unknown.
    EXPECT_EQ(form.UnknownTeams->rowCount(), 0);
    EXPECT_TRUE(form.Report->toPlainText().startsWith(QStringLiteral("[1426] 2")))
        << form.Report->toPlainText().toStdString();
    form.ImportButton->click();
    // With close 0 the United bet gets its PSCH value of 1.80.
    EXPECT_EQ(ClosingOddsOf(db, unitedBet, 0)->odds, 1.80);
}

TEST_F(ClosingImportFormTest, AFileThatCannotBeReadIsNamedAndNothingCanBeImported)
{
    TClosingImportForm form(ctx);
    form.show();
    QFile f(QDir(t.dir()).filePath(QStringLiteral("bad.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Date,HomeTeam,AwayTeam,PSCH\n01/03/2024,Arsenal,Chelsea,x\n");
    f.close();
    form.FileEdit->setText(f.fileName());
    form.CheckButton->click();
    EXPECT_TRUE(form.Report->toPlainText().startsWith(QStringLiteral("[1433] [1437] 2 PSCH")))
        << form.Report->toPlainText().toStdString();
    EXPECT_FALSE(form.ImportButton->isEnabled());
    // A market table that names an outcome the file has none of stops the check and is named.
    QFile table(QDir(t.dir()).filePath(QStringLiteral("closing-markets.ini")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("[Markets]\n1=home side\n");
    table.close();
    check(form);
    EXPECT_TRUE(form.Report->toPlainText().contains(QStringLiteral("closing-markets.ini: 1")))
        << form.Report->toPlainText().toStdString();
    EXPECT_FALSE(form.ImportButton->isEnabled());
    // Removing the table lets the next check pass.
    ASSERT_TRUE(table.remove());
    // A file checked once and then changed by the user is checked again before an import.
    check(form);
    EXPECT_TRUE(form.ImportButton->isEnabled());
    form.FileEdit->setText(QString());
    // setText does not emit textEdited, which Qt sends only for user edits, so the test emits it
    // itself; the edit must switch Import off until the next check.
    form.FileEdit->textEdited(QString());
    EXPECT_FALSE(form.ImportButton->isEnabled());
}
