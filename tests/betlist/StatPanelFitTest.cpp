/*
 * Checks that the statistics panel fits oversized figures and names without growing wider, by
 * shrinking a label's drawn font or eliding its drawn text while the label keeps its full text.
 * EnglishCaptions supplies real caption texts so labels have realistic widths, and Fill pushes one
 * amount and one name into every figure, line, money summary and selected bet. Each test fills a
 * StatPanel, resizes and shows it, then pumps events so layout and fitting run before it compares
 * each FitLabel's shownText and shownFont with its text and font. Figures must be scaled down
 * rather than cut, and a cut line must offer its whole text as a tooltip.
 */
#include "betlist/StatPanel.h"

#include "betlist/StatTexts.h"
#include "core/LangTexts.h"
#include "money/MoneySummary.h"
#include "widgets/FitLabel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

namespace
{
// Builds captions keyed by the numeric ids the panel's retranslate reads, so captions take up the
// room they would in the English interface.
LangTexts EnglishCaptions()
{
    LangTexts lang;
    const QList<QPair<int, QString>> texts = {{100, "Bets listed:"},
                                              {101, "Won:"},
                                              {102, "Lost:"},
                                              {103, "Returned:"},
                                              {104, "Pending:"},
                                              {105, "Turnover"},
                                              {106, "Profit"},
                                              {107, "ROI, %:"},
                                              {108, "In play"},
                                              {960, "Accounts and purses:"},
                                              {961, "In play at today's rates:"},
                                              {962, "All money:"}};
    for (const auto& [i, t] : texts) {
        lang.set(i, t);
    }
    return lang;
}

// Fills every figure with the given amount and every line under them with the given name.
void Fill(StatPanel& panel, const QString& amount, const QString& name)
{
    // A fresh StatPanelTexts, so every field not assigned below keeps its default value.
    StatPanelTexts t;
    // Every figure gets the same amount, so a too-wide amount stresses every figure label at once.
    for (QString* figure : {&t.Panel2, &t.Panel3, &t.Panel4, &t.Panel5, &t.Panel6, &t.Panel7, &t.Panel8,
                            &t.Panel9, &t.Panel13}) {
        *figure = amount;
    }
    // Each line under the figures embeds both the amount and the name, so its length grows with
    // either of them.
    for (QString* line : {&t.MinKLabel, &t.MaxKLabel, &t.MaxWinLabel, &t.MaxLosLabel, &t.MinBalLabel,
                          &t.MaxBalLabel, &t.ProsadkaLabel}) {
        *line = QStringLiteral("Max. win: ") + amount + QStringLiteral(" USD (") + name + QLatin1Char(')');
    }
    // Figures first, then the three money summary entries, then the selected bet line.
    panel.showFigures(t);
    panel.showMoneySummary({amount + " USD", amount + " USD", amount + " USD"});
    panel.showSelectedBet(name, amount + " USD");
}
} // namespace

TEST(StatPanelFit, HugeFiguresAndLongNamesKeepThePanelsWidthAndFitTheirLabels)
{
    StatPanel panel;
    panel.retranslate(EnglishCaptions(), QStringLiteral("USD"));
    Fill(panel, QStringLiteral("1,234"), QStringLiteral("Arsenal - Chelsea"));
    // The baseline width with ordinary figures and a short name; the huge fill below must not
    // change it.
    const int usual = panel.sizeHint().width();

    const QString huge = QStringLiteral("+1,000,000,000,000.00");
    QString name = QStringLiteral("Football >> Premier League >> ");
    // The 30-character prefix plus fifteen 18-character repeats gives exactly 300 characters: 30 +
    // 15 * 18 = 300.
    while (name.size() < 300) {
        name += QStringLiteral("Arsenal - Chelsea ");
    }
    Fill(panel, huge, name);
    // Content never feeds into the width hint: the same hint with a 300-character name and a
    // trillion-sized figure.
    EXPECT_EQ(panel.sizeHint().width(), usual);
    EXPECT_LE(usual, 400);

    panel.resize(panel.sizeHint());
    panel.show();
    // Without processing events the layout and the labels' fitting have not run, and shownText and
    // shownFont would not reflect the final sizes.
    QApplication::processEvents();
    const QList<FitLabel*> labels = panel.findChildren<FitLabel*>();
    // More than 20 labels are required so the loop below really covers the panel's figures and
    // lines.
    ASSERT_GT(labels.size(), 20);
    for (const FitLabel* l : labels) {
        // The whole text stays the label's text; what is drawn fits its width.
        const int drawn = QFontMetrics(l->shownFont()).horizontalAdvance(l->shownText());
        // The measure uses shownFont and shownText, what is actually painted, against the room
        // inside the label's margins.
        EXPECT_LE(drawn, l->contentsRect().width()) << l->objectName().toStdString();
        // The shrunk font never goes below MinScale of the label's own size; 0.01 absorbs
        // floating-point error in the point size.
        EXPECT_GE(l->shownFont().pointSizeF(), l->font().pointSizeF() * FitLabel::MinScale - 0.01);
    }
    // A figure is shrunk before it is ever cut: the turnover is drawn whole.
    const FitLabel* turnover = panel.findChild<FitLabel*>(QStringLiteral("Panel7"));
    // Panel7 is the turnover figure; its full text must be painted, just at a smaller point size.
    ASSERT_NE(turnover, nullptr);
    EXPECT_EQ(turnover->text(), huge);
    EXPECT_EQ(turnover->shownText(), huge);
    EXPECT_LT(turnover->shownFont().pointSizeF(), turnover->font().pointSizeF());
    // The long name is cut, not the panel widened.
    const FitLabel* line = panel.findChild<FitLabel*>(QStringLiteral("Label32"));
    // Label32's text equals the name exactly, so it is the line fed by showSelectedBet.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), name);
    // The drawn text is elided with a trailing ellipsis character (U+2026).
    EXPECT_TRUE(line->shownText().endsWith(QChar(0x2026)));
}

TEST(StatPanelFit, AFigureIsNeverCutInsideItsDigitsHoweverNarrowThePanel)
{
    const QStringList amounts = {QStringLiteral("331,358"), QStringLiteral("289,761.39"),
                                 QStringLiteral("+1,000,000,000,000,000,000.00")};
    // Amounts of 7, 10 and 29 characters, so both short and very long figures face the squeeze.
    for (const QString& amount : amounts) {
        SCOPED_TRACE(amount.toStdString());
        StatPanel panel;
        panel.retranslate(EnglishCaptions(), QStringLiteral("USD"));
        Fill(panel, amount, QStringLiteral("Arsenal - Chelsea"));
        // Squeezed to the least room the layout allows, and then narrower still.
        for (const int width : {panel.minimumSizeHint().width(), 120}) {
            // First the smallest width the layout asks for, then 120 pixels, narrower than that;
            // the height stays at the hint.
            panel.resize(width, panel.sizeHint().height());
            panel.show();
            QApplication::processEvents();
            for (const char* name : {"Panel2", "Panel7", "Panel8", "Panel13", "MoneyPanel1", "MoneyPanel3"}) {
                const FitLabel* figure = panel.findChild<FitLabel*>(QLatin1String(name));
                ASSERT_NE(figure, nullptr) << name;
                // Even at 120 pixels each figure's shown text equals its full text, so a figure is
                // only ever scaled, never elided.
                EXPECT_EQ(figure->shownText(), figure->text()) << name;
            }
        }
    }
    // Where the layout has the room, a figure too long for the smallest scale widens the panel.
    StatPanel usual;
    // Neither panel is retranslated, so captions are equal and only the amount can make the
    // minimum hints differ.
    Fill(usual, QStringLiteral("1,234"), QStringLiteral("x"));
    StatPanel huge;
    Fill(huge, amounts.last(), QStringLiteral("x"));
    EXPECT_GT(huge.minimumSizeHint().width(), usual.minimumSizeHint().width());
}

TEST(StatPanelFit, TheHintOfAShortenedLineShowsItWhole)
{
    // Only the selected bet is set, which is enough to make Label32 overflow.
    StatPanel panel;
    const QString name =
        QStringLiteral("Football >> Premier League >> Arsenal - Chelsea, second half, total over 2.5");
    panel.showSelectedBet(name, QStringLiteral("10 USD"));
    panel.resize(panel.sizeHint());
    panel.show();
    QApplication::processEvents();
    FitLabel* line = panel.findChild<FitLabel*>(QStringLiteral("Label32"));
    ASSERT_NE(line, nullptr);
    // The tooltip check is only meaningful if the line was actually shortened at this size.
    ASSERT_NE(line->shownText(), name);
    // A tooltip help event at local point (2, 2), with its global position mapped from the label,
    // as the event loop would deliver it.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), line->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(line, &help);
    // startsWith allows the tooltip to carry more after the whole name.
    EXPECT_TRUE(QToolTip::text().startsWith(name)) << QToolTip::text().toStdString();
}
