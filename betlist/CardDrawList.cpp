/*
 * Turns one listed bet row into a list of drawing items: fills, frame, dotted and bottom lines,
 * the fold sign, and texts placed in the slots of a card layout. CardDrawList resolves the layout
 * number once. Each build call creates a CardBuilder, which reads the row's record once and
 * stretches the layout table to the card width. It then writes either the compact (folded) form or
 * the full form, chosen by bet type. All texts go through a CardTextWriter that measures and
 * shortens them, and their y positions move down by the height of the legs above. The cell amount
 * formatters are also exported from here.
 */
#include "betlist/CardDrawList.h"

#include "core/LangTexts.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "betlist/BetRows.h"
#include "betlist/ListedRecords.h"
#include "betlist/CardLayouts.h"
#include "betlist/OutcomeColour.h"
#include "betlist/RowFolding.h"
#include "journal/BetCodes.h"

#include <algorithm>
#include <cmath>

namespace
{

// An amount rounded with the precision, "+" before a positive one when withSign, "0" for zero;
// "?" for a value that is no number.
QString AmountText(double value, int precision, bool withSign)
{
    // NaN and infinities never reach the rounding; they show as "?".
    if (!std::isfinite(value)) {
        return QStringLiteral("?");
    }
    const double rounded = RoundToPrecision(value, precision);
    // Zero is checked after rounding, so a value that rounds away shows a bare "0" with no "+" or
    // "-". signedResult relies on this to pick the return colour.
    if (rounded == 0) {
        return QStringLiteral("0");
    }
    const QString text = ShortestText(rounded);
    return withSign && rounded > 0 ? QStringLiteral("+") + text : text;
}

QString CellAmountText(const QString& cell, int precision, bool withSign)
{
    double value = 0;
    if (!ParseTypedNumber(cell, &value)) {
        // The unreadable cell text is kept after the "?", so the raw value stays visible on the
        // card.
        return QStringLiteral("?") + cell;
    }
    return AmountText(value, precision, withSign);
}

QString SideText(ExchangeSide side)
{
    switch (side) {
    case SideBack:
        return QStringLiteral("BACK");
    case SideLay:
        return QStringLiteral("LAY");
    default:
        return {};
    }
}

// A chance shown beside odds; none when the leg has none.
QString ProbText(double prob)
{
    // A chance of exactly 0 means the leg has none, so no text and no brackets are written.
    return prob != 0 ? FigureText(prob) : QString();
}

// One card being built: the row's bet, the layout table and the text writer.
class CardBuilder
{
public:
    // m_width is declared before m_l, and members are initialised in declaration order, so the
    // layout is stretched to the already clamped width. Swapping those fields would stretch it
    // with an unset width.
    CardBuilder(const Settings& settings, const LangTexts& lang, int layout, const TextMeasure& measure,
                const BetRows& rows, int row, CardItems& items, int width)
        : m_s(settings), m_lang(lang), m_layoutNumber(layout), m_width(std::max(width, CardWidth)),
          m_l(StretchedCardLayout(CardLayoutTable(layout), m_width)), m_rows(rows), m_row(row),
          m_bet(rows.record(row)), m_items(items), m_writer(items, measure, m_width)
    {
    }

    void build(bool selected)
    {
        // Items are appended in a fixed order: the background fill, then the cursor fill, the card
        // texts, the fold sign, the frame and finally the bottom line. This puts the frame and
        // line after everything else in the list.
        const int height = ListedRowHeight(m_rows, m_row, m_layoutNumber);
        // The fold column counts only in layouts that fold; in any other layout every card is
        // written in full.
        const bool folded = LayoutFolds(m_layoutNumber) && IsFolded(m_rows, m_row);
        addRect(CardItemKind::Fill, 0, 0, m_width, height, CardColour::ButtonFace);
        if (selected && m_s.ContrastCursor) {
            addRect(CardItemKind::Fill, 0, 0, m_width, height, m_s.CursorColor);
        }
        // first() reads legs.front(), so a row without legs gets only the background, the fold
        // sign and the lines, and no texts.
        if (!m_bet.legs.empty()) {
            card(folded);
        }
        if (LayoutFolds(m_layoutNumber)) {
            CardItem sign;
            sign.kind = CardItemKind::FoldSign;
            sign.x = 4;
            sign.y = 2;
            sign.width = 9;
            sign.height = 9;
            sign.colour = CardColour::Black;
            sign.folded = folded;
            m_items.append(sign);
        }
        if (selected) {
            addRect(CardItemKind::Frame, 1, 1, m_width - 1, height - 2, m_s.CursorColor);
        }
        // The bottom line starts one pixel left of the card and ends one pixel past its right
        // edge. It is two pixels high from the card's last pixel row.
        addRect(CardItemKind::BottomLine, -1, height - 1, m_width + 1, 2, CardColour::Black);
    }

private:
    // The first leg, which holds the money of every bet but a surebet.
    const LegRecord& first() const { return m_bet.legs.front(); }
    const LegRecord& leg(int i) const { return m_bet.legs.at(static_cast<size_t>(i)); }
    int legCount() const { return static_cast<int>(m_bet.legs.size()); }
    const QString& text(int index) const { return m_lang[index]; }

    void addRect(CardItemKind kind, int x, int y, int w, int h, int colour)
    {
        CardItem item;
        item.kind = kind;
        item.x = x;
        item.y = y;
        item.width = w;
        item.height = h;
        item.colour = colour;
        m_items.append(item);
    }

    void separator(int y)
    {
        const int inset = m_l.separatorInset;
        addRect(CardItemKind::DottedLine, inset, y, m_width - 2 * inset, 1, CardColour::Grey);
    }

    // Writes a slot at its own y moved down by shift; colour >= 0 overrides the slot's colour.
    void put(CardSlot slot, const QString& value, int shift = 0, int colour = CardColour::Computed,
             const TextRoom& room = {})
    {
        putAt(slot, value, m_l.slot(slot).y + shift, colour, room);
    }

    void putAt(CardSlot slot, const QString& value, int y, int colour = CardColour::Computed,
               const TextRoom& room = {})
    {
        const TextSlot& s = m_l.slot(slot);
        // A negative colour means "computed": the slot's own colour is used when it has one,
        // otherwise black.
        if (colour < 0) {
            colour = s.colour >= 0 ? s.colour : CardColour::Black;
        }
        m_writer.putText(s.size, s.x, colour, value, s.style, s.align, y, slot, room);
    }

    // A name of any length (profile, account, event, market) is written after the fixed texts of
    // its line and shortened to end before them, so it never runs over them or off the card.
    void putName(CardSlot slot, const QString& value, int shift = 0, int keepTail = 0)
    {
        // -1 leaves the available width to the writer. keepTail is passed through as given: single
        // passes the length of its odds text, and legStart passes 1 for the label's colon.
        put(slot, value, shift, CardColour::Computed, TextRoom{true, -1, keepTail});
    }

    // The width a slot's text takes with the gap before it (0 for an empty text).
    int widthWithGap(CardSlot slot, const QString& value) const
    {
        const TextSlot& s = m_l.slot(slot);
        // The gap is counted only for a non-empty text, so empty parts add nothing to a width
        // budget.
        return value.isEmpty() ? 0 : m_writer.measure(s.size, s.style, value) + CardTextGap;
    }

    // The row's outcome colour; -1 when it has none.
    int rowColour() const { return m_bet.colour.value_or(CardColour::Computed); }

    QString oddsText(double odds) const { return FormatOdds(odds, m_s.OddsType); }

    static QString accountText(const LegRecord& l) { return l.bookie + QStringLiteral(": ") + l.account; }

    QString stakeText(const LegRecord& l) const
    {
        return AmountText(l.stake, m_s.Precision, false) + QLatin1Char(' ') + l.currency;
    }

    void stakeBlock(CardSlot label, CardSlot value)
    {
        put(label, text(210));
        put(value, stakeText(first()));
    }

    // Potential profit of a pending bet, or the signed payment of a settled one.
    void resultBlock(CardSlot label, CardSlot value, int shift)
    {
        const QString& currency = first().currency;
        // No payment means the bet is pending. Its potential profit is shown only when it is known
        // and non-zero; otherwise the result lines stay empty.
        if (!first().payment) {
            const std::optional<double> potential = m_bet.potentialProfit;
            if (!potential || *potential == 0) {
                return;
            }
            put(label, text(117) + QLatin1Char(':'), shift);
            put(value, FigureText(*potential) + QLatin1Char(' ') + currency, shift);
            return;
        }
        const QString signedText = AmountText(*first().payment, m_s.Precision, true);
        // The caption is chosen from the rounded text, not the raw value. A loss that rounds to
        // "0" therefore gets the caption of text(753). The value itself is drawn in the row's
        // outcome colour.
        put(label, signedText.contains(QLatin1Char('-')) ? text(754) : text(753), shift);
        put(value, signedText + QLatin1Char(' ') + currency, shift, rowColour());
    }

    // A result coloured by its own sign (surebets and bonus credits carry no row colour).
    void signedResult(CardSlot label, CardSlot value, int shift, const std::optional<double>& amount,
                      const QString& currency)
    {
        if (!amount) {
            return; // no result yet: a surebet with a leg still pending
        }
        const QString signedText = AmountText(*amount, m_s.Precision, true);
        QString caption = text(753);
        int colour = CardColour::Black;
        // The colour follows the rounded text. With precision 2, for example, -0.001 becomes "0"
        // and takes RetColor, -3.5 takes LosColor with the other caption, and +3.5 takes WinColor.
        if (signedText == QLatin1String("0")) {
            colour = m_s.RetColor;
        } else if (signedText.contains(QLatin1Char('-'))) {
            colour = m_s.LosColor;
            caption = text(754);
        } else if (signedText.contains(QLatin1Char('+'))) {
            colour = m_s.WinColor;
        }
        put(label, caption, shift);
        put(value, signedText + QLatin1Char(' ') + currency, shift, colour);
    }

    void card(bool folded)
    {
        const int type = m_bet.type;
        if (folded) {
            put(SlotCompactDate, ListDateText(m_bet.date));
            // The type text is taken as text(109 + type) only for type codes from BetSingle to
            // BetBonus. Any other code leaves the type slot empty.
            put(SlotCompactType, type >= BetSingle && type <= BetBonus ? text(109 + type) : QString());
            putName(SlotCompactProfile, m_bet.profile);
        } else {
            put(SlotDate, ListDateText(m_bet.date));
            putName(SlotProfile, m_bet.profile);
        }
        // Single bets and any type not listed here go through single().
        switch (type) {
        case BetExpress:
        case BetSystem:
            combination(type, folded);
            break;
        case BetSurebet:
            surebet(folded);
            break;
        case BetBonus:
            bonus(folded);
            break;
        default:
            single(folded);
            break;
        }
    }

    void compactStakeAndResult()
    {
        stakeBlock(SlotCompactStakeLabel, SlotCompactStakeValue);
        resultBlock(SlotCompactResultLabel, SlotCompactResultValue, 0);
        putName(SlotCompactAccount, accountText(first()));
    }

    void single(bool folded)
    {
        if (folded) {
            // Folded singles, expresses and systems share one compact form: stake, result and
            // account.
            compactStakeAndResult();
            return;
        }
        stakeBlock(SlotSingleStakeLabel, SlotSingleStakeValue);
        const QString side = SideText(first().side);
        if (!side.isEmpty()) {
            put(SlotSide, side);
        }
        if (first().live) {
            put(SlotLive, QStringLiteral("LIVE"));
        }
        put(SlotScore, first().score, 0, rowColour());
        resultBlock(SlotSingleResultLabel, SlotSingleResultValue, 0);
        putName(SlotAccount, accountText(first()));
        putName(SlotEvent, LegDescription(m_bet, 0));
        // A long market name gives way; its odds and chance after it stay readable.
        QString odds = QLatin1Char(' ') + text(746) + QLatin1Char(' ') + oddsText(first().odds);
        const QString prob = ProbText(first().prob);
        if (!prob.isEmpty()) {
            odds += QStringLiteral(" (") + prob + QStringLiteral("%)");
        }
        // The tail length is that of the odds part, so a long market name is shortened before the
        // odds and chance.
        putName(SlotMarketLine, first().market + odds, 0, static_cast<int>(odds.size()));
    }

    // The dotted lines above and below the legs; returns the leg shift.
    int legFrame(int perLeg)
    {
        // The leg block grows by perLeg per leg; for example, 3 legs at 16 pixels give a shift of
        // 48. The lower separator and every slot placed under the legs move down by this amount.
        const int shift = legCount() * perLeg;
        separator(m_l.upperSeparatorY);
        separator(m_l.lowerSeparatorY + shift);
        return shift;
    }

    // Leg label, market, odds label and odds on the leg's line, written after its score. The
    // label and the market share what the odds and the texts after them (trailing, with their
    // gaps) leave, so long names are shortened and the odds stay on the line.
    void legStart(int i, int y, int trailing)
    {
        const QString label = LegDescription(m_bet, static_cast<size_t>(i)) + QLatin1Char(':');
        const QString& market = leg(i).market;
        const QString odds = oddsText(leg(i).odds);
        const int x = m_l.slot(SlotLegLabel).x;
        const int room = m_writer.roomRightOf(x, y, m_l.slot(SlotLegLabel).size);
        // The names share what is left on the line after the trailing texts, the odds label and
        // the odds, each with its gap, plus the gap before the market when there is one.
        const int names = room - trailing - widthWithGap(SlotLegOddsLabel, text(746)) -
                          widthWithGap(SlotLegOdds, odds) - (market.isEmpty() ? 0 : CardTextGap);
        int labelRoom = widthWithGap(SlotLegLabel, label) - CardTextGap;
        int marketRoom = widthWithGap(SlotLegMarket, market) - (market.isEmpty() ? 0 : CardTextGap);
        // When the label and market do not fit, the shorter one keeps its full width and the other
        // gets the rest. If both are wider than half, the label gets half. For example, with names
        // 200, label 60 and market 180, the market gets 140; with both at 150, each gets 100.
        if (labelRoom + marketRoom > names) {
            const int half = qMax(0, names / 2);
            if (labelRoom <= half) {
                marketRoom = qMax(0, names - labelRoom);
            } else if (marketRoom <= half) {
                labelRoom = qMax(0, names - marketRoom);
            } else {
                labelRoom = half;
                marketRoom = qMax(0, names - half);
            }
        }
        // A room of 1 for the tail keeps the colon at the end of a shortened label.
        putAt(SlotLegLabel, label, y, CardColour::Computed, TextRoom{true, labelRoom, 1});
        putAt(SlotLegMarket, market, y, CardColour::Computed, TextRoom{true, marketRoom, 0});
        putAt(SlotLegOddsLabel, text(746), y, CardColour::Computed, TextRoom{true, -1, 0});
        putAt(SlotLegOdds, odds, y, CardColour::Computed, TextRoom{true, -1, 0});
    }

    // The score takes its colour from the leg's outcome. Each loop writes it before legStart, so
    // it is already in place when legStart takes the room to the right of the label's x.
    void legScore(int i, int y) { putAt(SlotLegScore, leg(i).score, y, OutcomeColour(m_s, leg(i).outcome)); }

    void combination(int type, bool folded)
    {
        if (folded) {
            compactStakeAndResult();
            return;
        }
        const int perLeg = m_l.heights[type == 2 ? HeightExpressLeg : HeightSystemLeg];
        const int shift = legFrame(perLeg);
        const int n = legCount();
        for (int i = 0; i < n; ++i) {
            // Leg lines are stacked from firstLegY, one perLeg apart.
            const int y = m_l.firstLegY + i * perLeg;
            legScore(i, y);
            const QString p = ProbText(leg(i).prob);
            const QString prob = !p.isEmpty() ? QStringLiteral("(") + p + QStringLiteral("%)") : QString();
            legStart(i, y, widthWithGap(SlotLegProb, prob));
            if (!prob.isEmpty()) {
                putAt(SlotLegProb, prob, y, CardColour::Computed, TextRoom{true, -1, 0});
            }
        }
        if (type == 2) {
            expressSummary(n, shift);
        } else {
            systemSummary(shift);
        }
        resultBlock(SlotComboResultLabel, SlotComboResultValue, shift);
        // On the top line (Layout 1) the stake stays put; a stake slot below the legs (Layout 2,
        // beside the result) moves down with them instead of being written over the legs.
        const int stakeShift = m_l.slot(SlotComboStakeLabel).y > m_l.upperSeparatorY ? shift : 0;
        put(SlotComboStakeLabel, text(210), stakeShift);
        put(SlotComboStakeValue, stakeText(first()), stakeShift);
        putName(SlotAccount, accountText(first()));
    }

    void expressSummary(int n, int shift)
    {
        QString summary = text(111) + QStringLiteral("; ") + text(747) + QLatin1Char(' ') +
                          QString::number(n) + QStringLiteral("; ");
        // A leg without a probability makes the product 0, which leaves the part out.
        double product = 1;
        // The percentages multiply as fractions; for example, 50 and 40 give 0.2, shown as 20%.
        for (int i = 0; i < n; ++i) {
            product *= leg(i).prob / 100;
        }
        // A missing chance makes the product 0. A product of exactly 1 (all legs at 100%, or no
        // legs) also leaves the chance part out.
        if (product != 0 && product != 1) {
            summary += text(748) + QLatin1Char(' ') + RoundedText(product * 100, -1) + QStringLiteral("%; ");
        }
        summary += text(119);
        put(SlotExpressSummary, summary, shift);
        put(SlotExpressTotalOdds, oddsText(ShownTotalOdds(m_bet.totalOdds)), shift);
    }

    void systemSummary(int shift)
    {
        const int k = m_bet.systemK;
        const int legs = legCount();
        QString combinations;
        // When CountCombinations throws CombinationOverflow, the count is shown as "?" and the
        // rest of the summary is still written.
        try {
            combinations = QString::number(CountCombinations(legs, k));
        } catch (const CombinationOverflow&) {
            combinations = QStringLiteral("?");
        }
        put(SlotSystemSummary,
            text(250) + QLatin1Char(' ') + QString::number(k) + QLatin1Char(' ') + text(251) +
                QLatin1Char(' ') + QString::number(legs) + QStringLiteral(" (") + text(749) +
                QLatin1Char(' ') + combinations + QStringLiteral(")."),
            shift);
    }

    void surebet(bool folded)
    {
        if (folded) {
            // A folded surebet shows only its result, in the main currency. While a leg is still
            // pending, settledSurebetResult is empty and nothing is written.
            signedResult(SlotCompactResultLabel, SlotCompactResultValue, 0, m_bet.settledSurebetResult(),
                         m_s.MainCurrency);
            return;
        }
        const int perLeg = m_l.heights[HeightSurebetLeg];
        const int shift = legFrame(perLeg);
        const int n = legCount();
        for (int i = 0; i < n; ++i) {
            const int y = m_l.firstLegY + i * perLeg;
            legScore(i, y);
            const QString side = SideText(leg(i).side);
            const QString live = leg(i).live ? QStringLiteral("LIVE") : QString();
            legStart(i, y, widthWithGap(SlotSurebetLegSide, side) + widthWithGap(SlotSurebetLegLive, live));
            if (!side.isEmpty()) {
                putAt(SlotSurebetLegSide, side, y, CardColour::Computed, TextRoom{true, -1, 0});
            }
            if (!live.isEmpty()) {
                putAt(SlotSurebetLegLive, live, y, CardColour::Computed, TextRoom{true, -1, 0});
            }
            // Each leg's stake and account are placed at their slot's y moved down by i * perLeg,
            // in step with the leg line at firstLegY + i * perLeg.
            put(SlotSurebetLegStake, stakeText(leg(i)), i * perLeg);
            putName(SlotSurebetLegAccount, accountText(leg(i)), i * perLeg);
        }
        // The summary and result sit below all legs, moved down by the full leg shift.
        put(SlotSurebetSummary, text(113) + QLatin1Char('.'), shift);
        signedResult(SlotSureResultLabel, SlotSureResultValue, shift, m_bet.settledSurebetResult(),
                     m_s.MainCurrency);
    }

    // A bonus credit's amount is its payment; it carries no total of its own.
    void bonusResult(CardSlot label, CardSlot value)
    {
        // A bonus without a payment shows no result line at all. When it has one, the amount is
        // coloured by its own sign in the bonus's own currency.
        if (first().payment) {
            signedResult(label, value, 0, first().payment, first().currency);
        }
    }

    void bonus(bool folded)
    {
        if (folded) {
            bonusResult(SlotCompactResultLabel, SlotCompactResultValue);
            putName(SlotCompactAccount, accountText(first()));
            return;
        }
        if (first().live) {
            put(SlotBonusLive, QStringLiteral("LIVE"));
        }
        put(SlotBonusType, text(114) + QLatin1Char('.'));
        bonusResult(SlotSureResultLabel, SlotSureResultValue);
        putName(SlotAccount, accountText(first()));
        putName(SlotEvent, LegDescription(m_bet, 0));
    }

    const Settings& m_s;
    const LangTexts& m_lang;
    int m_layoutNumber;
    // The card's width, at least CardWidth, and the layout's slots spread over it.
    int m_width;
    CardLayout m_l;
    const BetRows& m_rows;
    int m_row;
    const ListedBetRecord m_bet;
    CardItems& m_items;
    CardTextWriter m_writer;
};

} // namespace

// Formats a cell with a "+" on positive amounts and "?" before unreadable cell text;
// RoundedAmountText below does the same without the sign.
QString SignedAmountText(const QString& cell, int precision)
{
    return CellAmountText(cell, precision, true);
}

QString RoundedAmountText(const QString& cell, int precision)
{
    return CellAmountText(cell, precision, false);
}

// The grid setting is turned into a card layout number once here. Each build then reuses that
// number and the moved-in measure.
CardDrawList::CardDrawList(const Settings& settings, const LangTexts& lang, int gridLayout,
                           TextMeasure measure)
    : m_settings(settings), m_lang(lang), m_layout(CardLayoutNumber(gridLayout)),
      m_measure(std::move(measure))
{
}

CardItems CardDrawList::build(const BetRows& rows, int row, bool selected, int width) const
{
    CardItems items;
    // Each call uses a fresh builder, so no state is shared from one card to the next. The items
    // fill a local list that is returned by value.
    CardBuilder(m_settings, m_lang, m_layout, m_measure, rows, row, items, width).build(selected);
    return items;
}
