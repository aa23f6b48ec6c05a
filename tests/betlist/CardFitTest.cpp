/*
 * Checks how card text is fitted into its space, first through ElideCardText alone with a measure
 * of six pixels a character, then through whole cards that CardDrawList builds from bets whose
 * names and stakes Oversized has blown up. The whole-card tests measure with ScaledWidth, so text
 * size matters, and read the built CardItems through the cardtest look-ups. Amounts must come out
 * whole while names give way with an ellipsis, and every text must stay inside the card's insets
 * and clear of every other.
 */
#include "betlist/CardDrawList.h"

#include "betlist/CardSamples.h"
#include "betlist/CardTestSupport.h"
#include "betlist/RowFolding.h"
#include "core/Settings.h"
#include "support/FakeBetRows.h"

#include <gtest/gtest.h>

using namespace cardtest;

namespace
{

// Wider letters at larger sizes, as real fonts have: three quarters of the point size a character.
int ScaledWidth(int points, int, const QString& text)
{
    // Multiplying before dividing keeps the fraction: ten characters at 8 points give 10 * 8 * 3 /
    // 4 = 60 pixels, where a separate 3 / 4 would be 0 in integers. The second argument is
    // ignored.
    return static_cast<int>(text.size()) * points * 3 / 4;
}

// Appends " and more" until the text reaches length, then cuts it to exactly length characters, so
// a start that is already longer is only cut; "Profile" becomes "Profile and more and more" and so
// on, which is why the tests look for the prefix "Profile and".
QString Long(const QString& start, int length = 300)
{
    QString text = start;
    while (text.size() < length) {
        text += QStringLiteral(" and more");
    }
    return text.left(length);
}

// The same bet with every name 300 characters long and a stake of a thousand million.
FakeBetRow Oversized(FakeBetRow row)
{
    // The row is taken by value and only its record is changed through this reference; the column
    // texts in row.cells stay as the sample wrote them.
    ListedBetRecord& b = row.bet;
    b.profile = Long(QStringLiteral("Profile"));
    for (LegRecord& l : b.legs) {
        l.team1 = Long(QStringLiteral("Event"));
        l.market = Long(QStringLiteral("Market"));
        l.bookie = Long(QStringLiteral("Bookmaker"), 150);
        l.account = Long(QStringLiteral("Account"), 150);
        l.stake = 1000000000;
    }
    return row;
}

struct Row {
    const char* name;
    FakeBetRow row;
};

// Six bets, each passed through Oversized: a pending single on the lay side, live, with a
// potential profit of 850 million; a settled single whose outcome equals its default odds of 1.85,
// so SingleColour gives it the win colour; the default express; the same legs as a system; a
// surebet with a result of a thousand million; and a bonus paying the same.
QList<Row> OversizedRows(const Settings& s)
{
    samples::Single pending;
    pending.potential = QStringLiteral("850000000");
    pending.side = QStringLiteral("1");
    pending.live = QStringLiteral("True");
    samples::Single settled;
    settled.outcome = QStringLiteral("1.85");
    settled.payment = QStringLiteral("850000000");
    settled.score = QStringLiteral("2:1");
    samples::MultiLeg express;
    samples::MultiLeg system;
    system.type = 3;
    return {{"pending single", Oversized(pending.row(s))},
            {"settled single", Oversized(settled.row(s))},
            {"express", Oversized(express.row())},
            {"system", Oversized(system.row())},
            {"surebet", Oversized(samples::SurebetRow(4, QStringLiteral("1000000000")))},
            {"bonus", Oversized(samples::BonusRow(5, QStringLiteral("1000000000")))}};
}

bool LinesMeet(const CardItem& a, const CardItem& b)
{
    // Compares the vertical spans as half-open ranges: an item at y 10 with height 15 ends at 25,
    // so one starting at y 25 does not meet it, and lines stacked edge to edge count as clear.
    return a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Overlap(const CardItem& a, const CardItem& b)
{
    return LinesMeet(a, b) && a.x < b.x + b.width && b.x < a.x + a.width;
}

} // namespace

TEST(CardFit, ElidingKeepsTheTailAndFitsTheWidth)
{
    const TextMeasure six = FixedMeasure();
    const QString e(QChar(0x2026));
    struct Case {
        const char* text;
        int width, keepTail;
        QString shown;
    };
    // With six pixels a character, width / 6 is how many characters fit: the keep-tail case has
    // room for 15, yet gets 14, since the 8-character tail and the ellipsis leave 6 for the head,
    // "Total ", whose trailing space is dropped as in the third case.
    const Case cases[] = {
        {"Arsenal", 42, 0, "Arsenal"},               // fits exactly
        {"Arsenal - Chelsea", 42, 0, "Arsena" + e},  // 7 characters of 6 pixels
        {"Arsenal - Chelsea", 54, 0, "Arsenal" + e}, // "Arsenal -" would end in a space
        {"ab cdef", 24, 0, "ab" + e},                // no space left before the ellipsis
        {"Total goals over 4.5 at 1.85", 90, 8, "Total" + e + " at 1.85"},
        {"Total at 1.85", 30, 8, "Tota" + e}, // the tail alone is too wide: cut at the end
        {"Arsenal", 5, 0, ""},                // not even the ellipsis fits
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        const QString shown = ElideCardText(six, 8, 0, QString::fromUtf8(c.text), c.width, c.keepTail);
        EXPECT_EQ(shown, c.shown) << c.text << " in " << c.width;
        EXPECT_LE(six(8, 0, shown), c.width) << c.text;
    }
}

TEST(CardFit, LongNamesAndAmountsStayInsideTheCardAndClearOfEachOther)
{
    Settings settings;
    settings.Precision = -2;
    const LangTexts lang = Texts();
    // Layouts 1 to 3 are each built unfolded, and only layout 3 is built folded as well: four
    // passes over the six rows.
    for (int layout = 1; layout <= 3; ++layout) {
        for (const bool folded : {false, true}) {
            if (folded && layout != 3) {
                continue;
            }
            for (Row row : OversizedRows(settings)) {
                row.row.cells[BetCol::Folded] = folded ? QStringLiteral("0") : QStringLiteral("1");
                FakeBetRows rows;
                rows.add(row.row);
                const CardItems items =
                    CardDrawList(settings, lang, layout, ScaledWidth).build(rows, 0, false);
                const QString where = QStringLiteral("layout %1%2, %3")
                                          .arg(layout)
                                          .arg(folded ? QStringLiteral(" folded") : QString())
                                          .arg(QLatin1String(row.name));
                const QList<CardItem> texts = OfKind(items, CardItemKind::Text);
                bool elided = false;
                for (int i = 0; i < texts.size(); ++i) {
                    const CardItem& a = texts.at(i);
                    EXPECT_GE(a.x, CardTextInset) << where.toStdString() << ": " << a.text.toStdString();
                    EXPECT_LE(a.x + a.width, CardWidth - CardTextInset)
                        << where.toStdString() << ": " << a.text.toStdString();
                    // The width an item reports must be the measure of the very text it shows at
                    // its own size, so a layout cannot pass the inset and overlap checks by
                    // stating a width narrower than its text.
                    EXPECT_EQ(a.width, ScaledWidth(a.size, 0, a.text)) << where.toStdString();
                    elided = elided || a.text.contains(QChar(0x2026));
                    for (int j = i + 1; j < texts.size(); ++j) {
                        EXPECT_FALSE(Overlap(a, texts.at(j)))
                            << where.toStdString() << ": \"" << a.text.left(30).toStdString() << "\" meets \""
                            << texts.at(j).text.left(30).toStdString() << "\"";
                    }
                }
                // At least one text on each card must have been shortened, which shows the
                // oversized names reached the card and were cut rather than left out.
                EXPECT_TRUE(elided) << where.toStdString();
            }
        }
    }
}

TEST(CardFit, AThousandMillionStakeIsShownWholeAndTheNamesGiveWay)
{
    Settings settings;
    settings.Precision = -2;
    const LangTexts lang = Texts();
    FakeBetRows rows;
    rows.add(OversizedRows(settings).first().row);
    const CardItems items = CardDrawList(settings, lang, 1, ScaledWidth).build(rows, 0, false);
    ASSERT_NE(Slot(items, SlotSingleStakeValue), nullptr);
    // Stake and potential profit come through at full length with their currency, while the names
    // around them are cut.
    EXPECT_EQ(Slot(items, SlotSingleStakeValue)->text, QStringLiteral("1000000000 EUR"));
    EXPECT_EQ(Slot(items, SlotSingleResultValue)->text, QStringLiteral("850000000 EUR"));
    // The profile begins as typed and ends before the date; the account ends at the card's edge.
    const CardItem* profile = Slot(items, SlotProfile);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->text.startsWith(QStringLiteral("Profile and")));
    EXPECT_LE(profile->x + profile->width + CardTextGap, Slot(items, SlotDate)->x);
    const CardItem* account = Slot(items, SlotAccount);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->x + account->width, 717);
    EXPECT_TRUE(account->text.startsWith(QStringLiteral("Bookmaker and")));
    // The market gives way, its odds and chance stay.
    EXPECT_TRUE(Slot(items, SlotMarketLine)->text.endsWith(QStringLiteral(" at 1.85 (55%)")));
}

TEST(CardFit, ExpressLegsShareTheLineAndKeepTheirOdds)
{
    Settings settings;
    settings.Precision = -2;
    const LangTexts lang = Texts();
    samples::MultiLeg express;
    FakeBetRows rows;
    rows.add(Oversized(express.row()));
    const CardItems items = CardDrawList(settings, lang, 1, ScaledWidth).build(rows, 0, false);
    for (int i = 0; i < 3; ++i) {
        const CardItem* label = Slot(items, SlotLegLabel, i);
        const CardItem* market = Slot(items, SlotLegMarket, i);
        const CardItem* odds = Slot(items, SlotLegOdds, i);
        ASSERT_TRUE(label && market && odds) << i;
        // The cut label keeps its closing colon after the ellipsis.
        EXPECT_TRUE(label->text.endsWith(QChar(0x2026) + QStringLiteral(":"))) << label->text.toStdString();
        EXPECT_TRUE(market->text.endsWith(QChar(0x2026)));
        EXPECT_EQ(odds->text, express.odds.at(i));
        EXPECT_NE(Slot(items, SlotLegProb, i), nullptr);
        // Neither name takes the whole line.
        EXPECT_GT(market->width, 100) << i;
        EXPECT_GT(label->width, 100) << i;
    }
}
