/*
 * Tests that the statistics panel's captions carry the main currency and follow it when it
 * changes. The change can come through the first-run wizard or through a refresh of the figures.
 * currencyCaptions reads three labels in a fixed order. endingWith builds from the language table
 * the texts those labels must hold, so the two lists compare element by element.
 */
#include "MainFormFixture.h"

#include "app/BetListController.h"
#include "app/TMasterForm.h"
#include "betlist/StatPanel.h"
#include "core/IniFile.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
// The captions of the statistics panel that name the main currency.
QStringList currencyCaptions(TMainForm& form)
{
    QStringList texts;
    // Label9, Label10 and Label1 pair in this order with the language texts 105, 106 and 108 in
    // endingWith.
    for (const char* name : {"Label9", "Label10", "Label1"}) {
        texts << form.betList()->Stats->label(QLatin1String(name))->text();
    }
    return texts;
}

// Turnover, profit and pending stakes, each followed by the currency.
QStringList endingWith(const LangTexts& lang, const QString& currency)
{
    // For USD the tail is " (USD):", so each caption reads its text, a space, the currency in
    // brackets and a colon.
    const QString tail = QStringLiteral(" (") + currency + QStringLiteral("):");
    return {lang[105] + tail, lang[106] + tail, lang[108] + tail};
}
} // namespace

TEST(MainCurrencyCaptions, TheWizardsCurrencyReachesTheCaptionsAtOnce)
{
    MainFormHarness h;
    // Master set to 1 makes the wizard open after startUp.
    WriteOption(h.folder.iniPath(), QStringLiteral("Master"), 1);
    ModalScript script({[](QWidget* w) {
                            auto* wizard = qobject_cast<TMasterForm*>(w);
                            ASSERT_NE(wizard, nullptr);
                            // The first click leaves the opening page so a currency can be picked.
                            // The loop then clicks once for each of pages 2 to PageCount, which
                            // finishes the wizard.
                            wizard->Button1->click();
                            const auto euro =
                                wizard->ListBox1->findItems(QStringLiteral("Euro"), Qt::MatchExactly);
                            ASSERT_EQ(euro.size(), 1);
                            wizard->ListBox1->setCurrentItem(euro.first());
                            for (int page = 2; page <= TMasterForm::PageCount; ++page) {
                                wizard->Button1->click();
                            }
                        },
                        // The bookmaker manager follows a finished wizard.
                        [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }});
    ASSERT_TRUE(h.startUp());
    // The wizard has not run yet when startUp returns, so the captions still name USD.
    EXPECT_EQ(currencyCaptions(*h.form), endingWith(h.ctx.lang, QStringLiteral("USD")));
    // WaitUntil lets the event loop run until both scripted dialogs have been handled.
    ASSERT_TRUE(WaitUntil([&] { return script.remaining() == 0; }));
    EXPECT_EQ(h.ctx.settings.MainCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(currencyCaptions(*h.form), endingWith(h.ctx.lang, QStringLiteral("EUR")));
    EXPECT_EQ(h.form->betList()->Stats->label(QStringLiteral("MoneyPanel1"))->text(),
              QStringLiteral("0 EUR"));
}

TEST(MainCurrencyCaptions, AnyRefreshOfTheFiguresBringsTheCaptionsToTheMainCurrency)
{
    MainFormHarness h;
    ASSERT_TRUE(h.startUp());
    for (const char* currency : {"GBP", "RUB", "USD"}) {
        h.ctx.settings.MainCurrency = QLatin1String(currency);
        // updateMoneySummary alone must rewrite the captions from settings.MainCurrency, with no
        // other step between.
        h.form->betList()->updateMoneySummary();
        EXPECT_EQ(currencyCaptions(*h.form), endingWith(h.ctx.lang, QLatin1String(currency)));
    }
    h.ctx.settings.MainCurrency = QStringLiteral("EUR");
    // A full refreshBetList must bring the captions to the new currency as well.
    ASSERT_TRUE(h.form->refreshBetList());
    EXPECT_EQ(currencyCaptions(*h.form), endingWith(h.ctx.lang, QStringLiteral("EUR")));
}
