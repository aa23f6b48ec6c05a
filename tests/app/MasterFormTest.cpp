/*
 * Tests TMasterForm, a five-page dialog that picks a currency, a profile name and an odds format.
 * On finishing it writes these to the settings file, the shared settings and the profiles table.
 * The fixture fills the language texts the wizard shows with markers such as "T600", so captions
 * compare exactly, and open() builds a fresh form each time. Button1 is Next or Finish, Button2
 * Cancel and Button3 Back, all found by object name. Results are read back from the ini file's
 * Options section and a count of profile rows. A separate test checks the drawn side picture.
 */
#include "app/TMasterForm.h"
#include "app/WizardPicture.h"

#include "core/IniFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class MasterFormTest : public ::testing::Test
{
protected:
    MasterFormTest()
    {
        // Each listed index gets "T" plus its number as its text, for example 604 becomes "T604",
        // so no language file is needed.
        for (int i : {2, 458, 459, 460, 600, 601, 602, 603, 604, 605, 607, 608, 609}) {
            ctx().lang.set(i, QStringLiteral("T%1").arg(i));
        }
    }

    AppContext& ctx() { return m_tc.ctx(); }
    Database& db() { return m_tc.db(); }

    // Builds the wizard as the main window's timer does, shown without blocking.
    TMasterForm& open()
    {
        // Replacing m_form destroys the previous wizard, so one test can open several in turn.
        m_form = std::make_unique<TMasterForm>(ctx());
        m_form->show();
        return *m_form;
    }
    template <class W> W* child(const char* name) { return m_form->findChild<W*>(QLatin1String(name)); }
    void click(const char* button) { child<QPushButton>(button)->click(); }
    void next(int times)
    {
        for (int i = 0; i < times; ++i) {
            click("Button1");
        }
    }
    QString option(const QString& key)
    {
        // A fresh IniFile reads the file as stored, so the value shows what the wizard wrote
        // rather than the in-memory settings.
        return IniFile(ctx().iniPath()).readString(QStringLiteral("Options"), key);
    }
    int profiles() { return toInt(db().scalar(QStringLiteral("select count(*) from profiles"))); }

    TestContext m_tc;
    std::unique_ptr<TMasterForm> m_form;
};

TEST_F(MasterFormTest, CancelOnTheFirstPageStillClearsMasterAndWritesNothingElse)
{
    // Master is set to 1 first, so the read after open() shows that opening the wizard clears it
    // before any button is pressed.
    WriteOption(ctx().iniPath(), QStringLiteral("Master"), 1);
    TMasterForm& form = open();
    EXPECT_EQ(option(QStringLiteral("Master")), QStringLiteral("0"));
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("T600"));
    click("Button2");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // ShowWizard loads as false, and Master is the only key in Options, so Cancel wrote nothing
    // else.
    EXPECT_FALSE(Settings::load(ctx().iniPath(), QString()).ShowWizard);
    IniFile ini(ctx().iniPath());
    EXPECT_EQ(ini.keys(QStringLiteral("Options")), QStringList{QStringLiteral("Master")});
    EXPECT_EQ(profiles(), 0);
}

TEST_F(MasterFormTest, PagesShowTheirTextAndControls)
{
    TMasterForm& form = open();
    struct Page {
        const char* text;
        bool list, edit, radios, back;
    };
    // One row per page gives the label text and whether the currency list, name edit and odds
    // radios are visible and Back is enabled. Page 1 has no Back, and only page 5's Next reads
    // T602.
    const Page pages[] = {{"T604", false, false, false, false},
                          {"T605", true, false, false, true},
                          {"T607", false, true, false, true},
                          {"T608", false, false, true, true},
                          {"T609", false, false, false, true}};
    for (int p = 0; p < 5; ++p) {
        const Page& page = pages[p];
        EXPECT_EQ(form.currentPage(), p + 1);
        EXPECT_EQ(child<QLabel>("Label1")->text(), QLatin1String(page.text)) << p + 1;
        EXPECT_EQ(child<QListWidget>("ListBox1")->isVisible(), page.list) << p + 1;
        EXPECT_EQ(child<QLineEdit>("Edit1")->isVisible(), page.edit) << p + 1;
        EXPECT_EQ(child<QRadioButton>("RadioButton3")->isVisible(), page.radios) << p + 1;
        EXPECT_EQ(child<QPushButton>("Button3")->isEnabled(), page.back) << p + 1;
        EXPECT_EQ(child<QPushButton>("Button1")->text(), QLatin1String(p == 4 ? "T602" : "T601")) << p + 1;
        if (p < 4) {
            next(1);
        }
    }
    // Back walks from page 5 down to page 1, and a further click on page 1 leaves it there.
    for (int p = 4; p >= 1; --p) {
        click("Button3");
        EXPECT_EQ(form.currentPage(), p);
    }
    click("Button3"); // nothing on page 1
    EXPECT_EQ(form.currentPage(), 1);
    EXPECT_FALSE(child<QPushButton>("Button3")->isEnabled());
    EXPECT_EQ(child<QRadioButton>("RadioButton2")->text(), QStringLiteral("T459 (-125)"));
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), QStringLiteral("Default"));
}

TEST_F(MasterFormTest, TheMainCurrencyIsPreselectedElseTheFirstRow)
{
    open();
    EXPECT_EQ(child<QListWidget>("ListBox1")->currentItem()->text(), QStringLiteral("US Dollar"));
    EXPECT_EQ(child<QListWidget>("ListBox1")->selectedItems().size(), 1);

    // A new open() after changing MainCurrency selects the row of the matching code. An unknown
    // code such as "XXX" falls back to row 0, which saves as USD.
    ctx().settings.MainCurrency = QStringLiteral("EUR");
    open();
    EXPECT_EQ(child<QListWidget>("ListBox1")->currentItem()->text(), QStringLiteral("Euro"));

    ctx().settings.MainCurrency = QStringLiteral("XXX");
    open();
    EXPECT_EQ(child<QListWidget>("ListBox1")->currentRow(), 0);
    // Five presses pass four pages and press Finish on the fifth.
    next(5);
    EXPECT_EQ(option(QStringLiteral("Currency")), QStringLiteral("USD"));
}

TEST_F(MasterFormTest, FinishingStoresCurrencyOddsFormatAndANewProfile)
{
    TMasterForm& form = open();
    next(1);
    auto* list = child<QListWidget>("ListBox1");
    list->setCurrentItem(list->findItems(QStringLiteral("Pound sterling"), Qt::MatchExactly).first());
    next(1);
    child<QLineEdit>("Edit1")->setText(QStringLiteral("Value bets"));
    next(1);
    child<QRadioButton>("RadioButton3")->setChecked(true);
    // Two presses reach page 5 and then press Finish. The third radio is stored as odds code 2 in
    // both places.
    next(2);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(option(QStringLiteral("Currency")), QStringLiteral("GBP"));
    EXPECT_EQ(option(QStringLiteral("OddsType")), QStringLiteral("2"));
    EXPECT_EQ(ctx().settings.MainCurrency, QStringLiteral("GBP"));
    EXPECT_EQ(ctx().settings.OddsType, 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select name_profile from profiles where id_profile=1")).toString(),
              QStringLiteral("Value bets"));
}

TEST_F(MasterFormTest, AProfileNameWithALineBreakIsRefusedOnItsPageAndNothingIsStored)
{
    ctx().lang.set(870, QStringLiteral("T870"));
    TMasterForm& form = open();
    next(1);
    auto* list = child<QListWidget>("ListBox1");
    list->setCurrentItem(list->findItems(QStringLiteral("Pound sterling"), Qt::MatchExactly).first());
    next(1);
    // The name holds line breaks and text shaped like an ini section. The wizard refuses it with
    // error T870 and stays on the name page. No Currency key and no profile are written.
    child<QLineEdit>("Edit1")->setText(QStringLiteral("P\n[Options]\nCurrency=XXX"));
    next(3);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_tc.prompter().errors(), QStringList{QStringLiteral("T870")});
    EXPECT_TRUE(child<QLineEdit>("Edit1")->isVisible());
    EXPECT_EQ(option(QStringLiteral("Currency")), QString());
    EXPECT_EQ(profiles(), 0);
    // Corrected, the wizard finishes from the same pages.
    child<QLineEdit>("Edit1")->setText(QStringLiteral("Value bets"));
    // From the name page, three presses reach page 5 and press Finish with the corrected name.
    next(3);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(option(QStringLiteral("Currency")), QStringLiteral("GBP"));
    EXPECT_EQ(profiles(), 1);
}

TEST_F(MasterFormTest, OddsButtonsGiveTheirCodes)
{
    // RadioButton1 to RadioButton3 map to codes 0, 1 and 2, checked in both the file and the
    // settings.
    const std::pair<const char*, int> cases[] = {
        {"RadioButton1", 0}, {"RadioButton2", 1}, {"RadioButton3", 2}};
    for (const auto& [button, code] : cases) {
        open();
        child<QRadioButton>(button)->setChecked(true);
        next(5);
        EXPECT_EQ(option(QStringLiteral("OddsType")), QString::number(code)) << button;
        EXPECT_EQ(ctx().settings.OddsType, code) << button;
    }
}

TEST_F(MasterFormTest, AnExistingOrEmptyProfileNameInsertsNothing)
{
    // A profile named Default already exists, so finishing with the default name adds no row, and
    // a cleared name adds none either.
    makeProfile(db(), QStringLiteral("Default"));
    open();
    next(5);
    EXPECT_EQ(profiles(), 1);

    open();
    child<QLineEdit>("Edit1")->clear();
    next(5);
    EXPECT_EQ(profiles(), 1);
}

TEST_F(MasterFormTest, AProfileNameWithQuotesRoundTrips)
{
    makeProfile(db(), QStringLiteral("First"));
    // The name holds a single quote and double quotes. It must come back unchanged from the row
    // with id 2, and a second run with the same name inserts nothing more.
    const QString name = QStringLiteral("Tom's \"system\"");
    open();
    child<QLineEdit>("Edit1")->setText(name);
    next(5);
    EXPECT_EQ(db().scalar(QStringLiteral("select name_profile from profiles where id_profile=2")).toString(),
              name);
    open();
    child<QLineEdit>("Edit1")->setText(name);
    next(5);
    EXPECT_EQ(profiles(), 2);
}

} // namespace

TEST(WizardPicture, IsAPictureNotAFlatBlock)
{
    // Sampling every third pixel both ways gives 50 × 90 = 4500 samples, so more than 200 distinct
    // colours rules out a flat fill.
    const QImage image = DrawWizardPicture(QSize(150, 270));
    EXPECT_EQ(image.size(), QSize(150, 270));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            colours.insert(image.pixel(x, y));
        }
    }
    // A gradient, a slip and a chart: far more than a handful of colours.
    EXPECT_GT(colours.size(), 200);
    // The slip is light paper in the upper half, the background dark at the lower right.
    EXPECT_GT(qGray(image.pixel(75, 75)), 200);
    EXPECT_LT(qGray(image.pixel(148, 268)), 110);
}

TEST_F(MasterFormTest, ThePictureIsShownBesideThePages)
{
    open();
    const QLabel* image = child<QLabel>("Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());
    // The pixmap's width matches the label's width.
    EXPECT_EQ(image->pixmap().width(), image->width());
}
