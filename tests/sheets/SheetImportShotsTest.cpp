// A picture of the import window after a check, for looking at its layout on a real screen:
//   QUORVEX_SHOTS_DIR=/tmp/shots QT_QPA_PLATFORM=xcb
//   xvfb-run -s "-screen 0 1366x768x24" build/tests/test_sheets --gtest_filter='SheetImportShots.*'
// Without the variable the test does nothing.
#include "db/Database.h"
#include "sheets/SheetPreviewGrid.h"
#include "sheets/TSheetImportForm.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

TEST(SheetImportShots, CheckedSheetWithRefusalsNewNamesAndAnAliasOffer)
{
    // The variable names the output folder; when it is unset or empty, the test is skipped.
    const QString dir = qEnvironmentVariable("QUORVEX_SHOTS_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "QUORVEX_SHOTS_DIR names the folder";
    }
    // mkpath creates the folder along with any missing parents.
    QDir().mkpath(dir);
    TestContext t;
    const BetWorld w = BetWorld::make(t.db());
    makeSingle(t.db(), w, 2.1, 25);
    const QString path = QDir(t.dir()).filePath(QStringLiteral("my-bets-2024.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The rows include "Arsenall", close to a stored team name, and odds "evens", which the import
    // form test reports as unreadable.
    f.write("Date;Sport;League;Home;Away;Bet;Odds;Stake;Result\n"
            "01.03.2024;Football;Premier League;Arsenall;Chelsea;1X2;1,85;100;won\n"
            "02.03.2024;Football;Premier League;Chelsea;Arsenal;1X2;evens;40;lost\n"
            "03.03.2024;Football;Premier League;Liverpool;Everton;Over 2.5;2,05;50;void\n"
            "04.03.2024;Football;La Liga;Real Madrid;Barcelona;1X2;2,40;30;lost\n"
            "05.03.2024;Tennis;ATP Indian Wells;Alcaraz;Sinner;Winner;1,95;60;won\n"
            "06.03.2024;Football;Premier League;Arsenal;Chelsea;1X2;1,70;80;pending\n"
            "07.03.2024;Football;Premier League;Tottenham;Newcastle;1X2;2,60;35;wn\n");
    f.close();
    TSheetImportForm form(t.ctx());
    t.prompter().files.enqueue(path);
    form.ChooseButton->click();
    const SheetField fields[] = {SheetField::Date,  SheetField::Sport, SheetField::Championship,
                                 SheetField::Team1, SheetField::Team2, SheetField::Market,
                                 SheetField::Odds,  SheetField::Stake, SheetField::Result};
    // Each column is mapped by selecting the entry of its field box whose item data is that field.
    for (int c = 0; c < 9; ++c) {
        form.Preview->fieldBox(c)->setCurrentIndex(form.Preview->fieldBox(c)->findData(int(fields[c])));
    }
    form.MappingBox->setCurrentText(QStringLiteral("My book"));
    form.CheckButton->click();
    // The alias offer is ticked only when the check made one, so the picture is still saved when
    // it did not.
    if (form.AliasList->count() > 0) {
        form.AliasList->item(0)->setCheckState(Qt::Checked);
    }
    form.show();
    // Several rounds of posted and pending events let the shown window lay itself out before it is
    // grabbed.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The file name carries the screen size. save returns false when the image cannot be written,
    // which fails the expectation.
    EXPECT_TRUE(form.grab().save(
        QStringLiteral("%1/%2x%3-sheet-import.png").arg(dir).arg(screen.width()).arg(screen.height())));
}
