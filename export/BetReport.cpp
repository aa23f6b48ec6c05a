/*
 * Turns the listed bets into a report in two parallel forms: text lines tagged by their role in a
 * bet's block, and one flat row of fields per bet for a spreadsheet. BuildBetReport walks the bets
 * in list order. For each marked bet, addBet appends the header, leg and result lines and counts
 * the bet, and fieldsOf builds the matching row, so lines and rows keep the same bet order. Every
 * bet needs at least one leg, because both helpers take the first leg's money fields; a surebet
 * instead counts its stake and result in the main currency.
 */
#include "export/BetReport.h"

#include "betlist/ListedRecords.h"
#include "betlist/BetRows.h"
#include "core/LangTexts.h"
#include "core/StoredCodes.h"
#include "journal/BetCodes.h"

namespace
{
// The bet type's name; empty for a code the program does not know.
QString typeName(const LangTexts& lang, int type)
{
    // The range check keeps unknown codes from indexing an unrelated text: codes from BetSingle to
    // BetBonus map to consecutive texts starting at 109 plus the code.
    return type >= BetSingle && type <= BetBonus ? lang[109 + type] : QString();
}

// " (LIVE)", " (BACK)", " (LAY)" after a leg's market, as they apply. An express or system is
// marked live as a whole or not at all: its legs carry no mark of their own.
QString legMarks(const ListedBetRecord& bet, const LegRecord& leg)
{
    // The marks add up in order, so a live single on the lay side gets " (LIVE) (LAY)".
    QString marks;
    if (leg.live && bet.type != BetExpress && bet.type != BetSystem) {
        marks += QStringLiteral(" (LIVE)");
    }
    if (leg.side == SideBack) {
        marks += QStringLiteral(" (BACK)");
    } else if (leg.side == SideLay) {
        marks += QStringLiteral(" (LAY)");
    }
    return marks;
}

// What a bet's outcome column says.
QString stateText(const LangTexts& lang, BetState state)
{
    switch (state) {
    case BetState::Won:
        return lang[101];
    case BetState::Lost:
        return lang[102];
    case BetState::Returned:
        return lang[103];
    case BetState::Pending:
        return lang[104];
    case BetState::Unknown:
        break;
    }
    // Reached for Unknown and for any value outside the named states, which leaves the outcome
    // column blank.
    return QString();
}

// Builds one spreadsheet row. For a two-leg express the event reads "A | B" in leg order and the
// odds field holds the total odds.
ReportBetFields fieldsOf(const ListedBetRecord& bet, const LangTexts& lang, const QString& mainCurrency)
{
    ReportBetFields f;
    QStringList events, markets;
    for (const LegRecord& leg : bet.legs) {
        // Only a single gets the long description, the same choice addBet makes for its leg lines.
        events << BetDescription(leg.sport, leg.champ, leg.tour, leg.team1, leg.team2, bet.type == BetSingle);
        markets << leg.market;
    }
    const QString separator = QStringLiteral(" | ");
    const LegRecord& first = bet.legs.front();
    f.date = bet.date;
    f.type = typeName(lang, bet.type);
    f.event = events.join(separator);
    f.market = markets.join(separator);
    f.outcome = stateText(lang, bet.state);
    f.mainStake = bet.mainStake;
    f.mainProfit = bet.mainProfit;
    if (bet.type == BetSurebet) {
        // Its legs may lie in several currencies: the bet counts in the main one.
        f.currency = mainCurrency;
        f.stake = bet.mainStake;
        // A pending surebet leaves profit empty so the sheet's sums pass over it. In every other
        // state surebetResult is booked, and bookmaker and odds stay empty after the early return.
        if (bet.state != BetState::Pending) {
            f.profit = bet.surebetResult;
        }
        return f;
    }
    // Other bets take bookmaker, currency, stake and payment from the first leg. A missing payment
    // leaves profit unset.
    f.bookmaker = first.bookie;
    f.currency = first.currency;
    f.stake = first.stake;
    f.profit = first.payment;
    // A system's odds stay empty, an express takes its total odds, and every other bet takes the
    // first leg's odds.
    if (bet.type != BetSystem) {
        f.odds = bet.type == BetExpress ? bet.totalOdds : first.odds;
    }
    return f;
}

ReportFieldTitles fieldTitles(const LangTexts& lang, const QString& mainCurrency)
{
    // Exactly twelve headers, one for each ReportBetFields member in declaration order. The last
    // two get the main currency through arg.
    return {lang[1121],
            {lang[205], lang[1122], lang[1123], lang[207], lang[213], lang[211], lang[210], lang[131],
             lang[1124], lang[106], lang[1125].arg(mainCurrency), lang[1126].arg(mainCurrency)},
            lang[1127]};
}

// Odds as the report shows them: decimal odds as the list writes them, else in the chosen format.
QString oddsText(double odds, int oddsFormat, QString (*decimalText)(double))
{
    // The caller picks the decimal formatter, so an express total and a leg's odds can be written
    // differently while other formats share FormatOdds.
    return oddsFormat == OddsDecimal ? decimalText(odds) : FormatOdds(odds, oddsFormat);
}

void addBet(BetReport& report, const ListedBetRecord& bet, const LangTexts& lang, const QString& mainCurrency,
            int oddsFormat)
{
    const QString dot = QStringLiteral(". ");
    const bool surebet = bet.type == BetSurebet;
    const LegRecord& first = bet.legs.front();
    // An express appends " K=" and its total odds. A system appends its k, a text and its leg
    // count, so k 2 over 3 legs gives "<name> 2 <text> 3".
    QString typeText = typeName(lang, bet.type);
    if (bet.type == BetExpress) {
        typeText += QStringLiteral(" K=") + oddsText(bet.totalOdds, oddsFormat, TotalOddsText);
    } else if (bet.type == BetSystem) {
        typeText += QLatin1Char(' ') + QString::number(bet.systemK) + QLatin1Char(' ') + lang[251] +
                    QLatin1Char(' ') + QString::number(bet.legs.size());
    }
    const QString date = ListDateText(bet.date);
    // A surebet's legs can lie at different bookmakers and currencies, so its header carries no
    // bookmaker or stake; each leg gets its own account line below.
    if (surebet) {
        report.lines.push_back(
            {date + dot + typeText + dot + bet.profile + QLatin1Char('.'), ReportLine::Header});
    } else {
        // A bonus header ends without a stake part.
        const QString stake = bet.type == BetBonus ? QString()
                                                   : lang[210] + QLatin1Char(' ') + FigureText(first.stake) +
                                                         QLatin1Char(' ') + first.currency + QLatin1Char('.');
        report.lines.push_back({first.bookie + QStringLiteral(": ") + first.account + dot + date + dot +
                                    typeText + dot + bet.profile + dot + stake,
                                ReportLine::Header});
    }
    const QString gap = QStringLiteral("   ");
    for (size_t j = 0; j < bet.legs.size(); ++j) {
        const LegRecord& leg = bet.legs[j];
        if (surebet) {
            report.lines.push_back({leg.bookie + QStringLiteral(": ") + leg.account + dot + lang[210] +
                                        QLatin1Char(' ') + FigureText(leg.stake) + QLatin1Char(' ') +
                                        leg.currency + QLatin1Char('.'),
                                    ReportLine::Account});
        }
        // A single's event in the long form, every other bet's legs numbered in the short one.
        const QString description =
            bet.type == BetSingle
                ? BetDescription(leg.sport, leg.champ, leg.tour, leg.team1, leg.team2, true)
                : QString::number(j + 1) + dot +
                      BetDescription(leg.sport, leg.champ, leg.tour, leg.team1, leg.team2, false);
        report.lines.push_back({description + QStringLiteral(": ") + leg.market + legMarks(bet, leg) + gap +
                                    oddsText(leg.odds, oddsFormat, FigureText) + gap + leg.score,
                                ReportLine::Leg});
    }
    // A non-surebet shows "?" until its first leg has a payment.
    QString result;
    if (surebet) {
        // No result while a leg is pending.
        result = bet.state == BetState::Pending ? QStringLiteral("?") : SurebetResultText(bet.surebetResult);
    } else if (first.payment) {
        result = FigureText(*first.payment);
    } else {
        result = QStringLiteral("?");
    }
    const QString currency = surebet ? mainCurrency : first.currency;
    report.lines.push_back(
        {lang[118] + QStringLiteral(": ") + result + QLatin1Char(' ') + currency, ReportLine::Result});
    // Counts only bets that got a block, so it always equals the number of rows in fields.
    ++report.bets;
}
} // namespace

BetReport BuildBetReport(const std::vector<ListedBetRecord>& bets, const LangTexts& lang,
                         const QString& mainCurrency, bool separatorLines, int oddsFormat)
{
    BetReport report;
    report.separatorLines = separatorLines;
    // The reserve is only a size hint. A one-leg bet adds three lines, while more legs or a
    // surebet's account lines add more.
    report.lines.reserve(bets.size() * 3);
    report.titles = fieldTitles(lang, mainCurrency);
    for (const ListedBetRecord& bet : bets) {
        // Unmarked bets add neither lines nor a row, which keeps both forms in step.
        if (bet.marked) {
            addBet(report, bet, lang, mainCurrency, oddsFormat);
            report.fields.push_back(fieldsOf(bet, lang, mainCurrency));
        }
    }
    return report;
}
