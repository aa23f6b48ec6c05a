/*
 * Builds a forum post as lines of forum markup from the marked bets. GenerateForumPost walks the
 * bets oldest first and advances the caller's ForumNumbering in place, with a new number for each
 * new event and a next letter for a repeat. It picks a header template and a leg template by bet
 * type and expands each through ExpandTemplate, which feeds a table of lazily computed values to
 * replacePlaceholders. Each line is then wrapped in the colour tags for its outcome, and
 * ForumSummaryLine closes the post.
 */
#include "export/ForumPost.h"

#include "betlist/BetRows.h"
#include "betlist/ListCounters.h"
#include "betlist/ListedRecords.h"
#include "betlist/StatTexts.h"
#include "core/LangTexts.h"
#include "core/Numbers.h"
#include "core/StoredCodes.h"
#include "journal/BetCodes.h"

#include <functional>
#include <optional>
#include <utility>

ForumTemplates DefaultForumTemplates()
{
    ForumTemplates t;
    t.lines[ForumTemplates::First] = QStringLiteral("[FONT=\"Courier New\"]");
    t.lines[ForumTemplates::Single] = QStringLiteral("<id>> <type>. <sport>. <champ>. <tour>. <team1> - "
                                                     "<team2> | <base> | <odds> | <bookie> | Stake: <stake> "
                                                     "<currency> | <result> | Profit: <profit> <currency>.");
    t.lines[ForumTemplates::ExpressHeader] = QStringLiteral(
        "<id>> <type>. K=<kexp>. <bookie>. Stake: <stake> <currency>. Profit: <profit> <currency>.");
    t.lines[ForumTemplates::SystemHeader] = QStringLiteral(
        "<id>> <type>. <sys>. <bookie>. Stake: <stake> <currency>. Profit: <profit> <currency>.");
    t.lines[ForumTemplates::ComboLeg] = QStringLiteral(
        "<space><id_event>) <sport>. <champ>. <tour>. <team1> - <team2> | <base> | <odds> | <result>");
    t.lines[ForumTemplates::SurebetHeader] = QStringLiteral("<id>> <type>.");
    t.lines[ForumTemplates::SurebetLeg] =
        QStringLiteral("<space><id_event>) <sport>. <champ>. <tour>. <team1> - <team2> | <base> | <odds> | "
                       "<bookie> | Stake: "
                       "<stake> <currency> | <result> | Profit: <profit> <currency>.");
    t.lines[ForumTemplates::Bonus] = QStringLiteral(
        "<id>> <type>. <sport>. <champ>. <tour>. <team1> - <team2> | <base> | <bookie> | Profit: <stake> "
        "<currency>.");
    t.lines[ForumTemplates::Summary] = QStringLiteral("[B]Turnover: <turn>   Profit: <prof>   ROI: <roi>  |  "
                                                      "+<win>-<los>=<ret>  |  Pending: <pend> (<bets> "
                                                      "bets)[/B][/FONT]");
    t.lines[ForumTemplates::PendingSummary] = QStringLiteral("[B]Pending: <pend> (<bets> bets)[/B][/FONT]");
    // The colours follow the Colour enum: ordinary, won, lost, returned.
    t.colours = {QStringLiteral("Black"), QStringLiteral("Blue"), QStringLiteral("Red"),
                 QStringLiteral("Peru")};
    return t;
}

const QStringList& ForumColourNames()
{
    // Built once on first call and returned by reference for the rest of the program. Its last
    // entry must stay equal to NoColourName.
    static const QStringList names = {
        QStringLiteral("Black"),         QStringLiteral("Blue"),
        QStringLiteral("Blueviolet"),    QStringLiteral("Brown"),
        QStringLiteral("Burlywood"),     QStringLiteral("Cadetblue"),
        QStringLiteral("Chartreuse"),    QStringLiteral("Chocolate"),
        QStringLiteral("Coral"),         QStringLiteral("Cornflowerblue"),
        QStringLiteral("Crimson"),       QStringLiteral("Cyan"),
        QStringLiteral("Darkblue"),      QStringLiteral("Darkgray"),
        QStringLiteral("Darkgreen"),     QStringLiteral("Darkmagenta"),
        QStringLiteral("Dodgerblue"),    QStringLiteral("Fuchsia"),
        QStringLiteral("Gold"),          QStringLiteral("Goldenrod"),
        QStringLiteral("Green"),         QStringLiteral("Indigo"),
        QStringLiteral("Khaki"),         QStringLiteral("Lightcoral"),
        QStringLiteral("Lightseagreen"), QStringLiteral("Lightslategray"),
        QStringLiteral("Peru"),          QStringLiteral("Purple"),
        QStringLiteral("Red"),           QStringLiteral("Rosybrown"),
        QStringLiteral("Saddlebrown"),   QStringLiteral("Royalblue"),
        QStringLiteral("No color"),
    };
    return names;
}

QString NoColourName()
{
    return QStringLiteral("No color");
}

ForumNumbering StartForumNumbering(const QString& firstNumberText)
{
    bool ok = false;
    const int first = firstNumberText.trimmed().toInt(&ok);
    // "5" gives 4, which the first event raises to 5. Text that is no integer gives -2, which the
    // first event raises to -1, the value <id> prints as empty.
    return {ok ? first - 1 : -2, QString()};
}

// Counts like a base-26 odometer: the rightmost non-z letter steps up and every z to its right
// resets to "a". "az" gives "ba", and "zz" gives "aaa" once every letter has wrapped.
QString NextSubLetter(const QString& letter)
{
    if (letter.isEmpty()) {
        return QStringLiteral("a");
    }
    QString next = letter;
    for (int i = next.size() - 1; i >= 0; --i) {
        if (next[i] != QLatin1Char('z')) {
            next[i] = QChar(next[i].unicode() + 1);
            return next;
        }
        next[i] = QLatin1Char('a');
    }
    return QLatin1Char('a') + next;
}

namespace
{
// What the list's total column shows: an express's total odds, a system's k, a surebet's result.
QString totalText(const ListedBetRecord& bet, int oddsFormat)
{
    switch (bet.type) {
    case BetExpress:
        return oddsFormat == OddsDecimal ? TotalOddsText(bet.totalOdds)
                                         : FormatOdds(bet.totalOdds, oddsFormat);
    case BetSystem:
        return QString::number(bet.systemK);
    case BetSurebet:
        // No result while a leg is pending.
        return bet.state == BetState::Pending ? QString() : SurebetResultText(bet.surebetResult);
    default:
        // Singles and bonuses have nothing in the total column.
        return {};
    }
}

// A profit as the post shows it: "+" before a gain, "?" while the bet is not booked.
QString profitText(const std::optional<double>& payment)
{
    if (!payment) {
        return QStringLiteral("?");
    }
    const QString text = FigureText(*payment);
    // Only a gain gets "+"; zero and losses are shown as FigureText gives them.
    return *payment > 0 ? QLatin1Char('+') + text : text;
}

// Replaces each placeholder of the table in one left-to-right pass: inserted values are not read again.
QString replacePlaceholders(const QString& templ,
                            const std::vector<std::pair<QLatin1String, std::function<QString()>>>& table)
{
    // A placeholder matches only by its full name including both angle brackets, and the first
    // matching table entry wins. A value is computed only when its placeholder occurs. A "<" that
    // starts no known name is copied and the scan goes on after it, so "a<b" stays "a<b".
    QString out;
    out.reserve(templ.size() + 64);
    int at = 0;
    while (at < templ.size()) {
        const int open = templ.indexOf(QLatin1Char('<'), at);
        if (open < 0) {
            out += QStringView(templ).mid(at);
            break;
        }
        out += QStringView(templ).mid(at, open - at);
        bool replaced = false;
        for (const auto& [name, value] : table) {
            if (QStringView(templ).mid(open).startsWith(name)) {
                out += NeutraliseForumTags(value());
                at = open + static_cast<int>(name.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += QLatin1Char('<');
            at = open + 1;
        }
    }
    return out;
}
} // namespace

QString NeutraliseForumTags(const QString& value)
{
    // Returns the value unchanged when it has no "[". Otherwise "[B]" becomes "[", a word joiner,
    // then "B]".
    if (!value.contains(QLatin1Char('['))) {
        return value;
    }
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        out += c;
        if (c == QLatin1Char('[')) {
            out += QChar(0x2060);
        }
    }
    return out;
}

QString ExpandTemplate(const QString& templ, const ListedBetRecord& bet, int leg,
                       const ForumNumbering& numbering, const LangTexts& lang, int oddsFormat)
{
    // Money fields (bookmaker, stake, currency, profit) come from moneyOf(k), while the market,
    // odds, teams and score come from the leg itself.
    const size_t k = static_cast<size_t>(leg);
    const LegRecord& l = bet.legs.at(k);
    const LegRecord& money = bet.moneyOf(k);
    const std::vector<std::pair<QLatin1String, std::function<QString()>>> table = {
        {QLatin1String("<id>"),
         [&] {
             // -1 is the number that means no number, so <id> prints nothing for it.
             return numbering.PostBetNumber == -1
                        ? QString()
                        : QString::number(numbering.PostBetNumber) + numbering.PostSubLetter;
         }},
        {QLatin1String("<date>"), [&] { return ListDateText(bet.date); }},
        {QLatin1String("<type>"), [&] { return lang[109 + bet.type]; }},
        {QLatin1String("<sport>"), [&] { return l.sport; }},
        {QLatin1String("<champ>"), [&] { return l.champ; }},
        {QLatin1String("<tour>"), [&] { return l.tour; }},
        {QLatin1String("<team1>"), [&] { return l.team1; }},
        {QLatin1String("<team2>"), [&] { return l.team2; }},
        {QLatin1String("<base>"),
         [&] {
             return l.market + (l.side == SideBack  ? QStringLiteral(" (BACK)")
                                : l.side == SideLay ? QStringLiteral(" (LAY)")
                                                    : QString());
         }},
        {QLatin1String("<bookie>"), [&] { return money.bookie; }},
        {QLatin1String("<odds>"),
         [&] {
             // Decimal odds show up to three places, and stakes show up to two.
             return oddsFormat == OddsDecimal ? FormatNumber(l.odds, QStringLiteral("0.###"))
                                              : FormatOdds(l.odds, oddsFormat);
         }},
        {QLatin1String("<stake>"), [&] { return FormatNumber(money.stake, QStringLiteral("0.##")); }},
        {QLatin1String("<currency>"), [&] { return money.currency; }},
        {QLatin1String("<result>"), [&] { return l.score; }},
        {QLatin1String("<profit>"), [&] { return profitText(money.payment); }},
        {QLatin1String("<id_event>"), [&] { return QString::number(leg + 1); }},
        {QLatin1String("<kexp>"), [&] { return totalText(bet, oddsFormat); }},
        {QLatin1String("<sys>"),
         [&] {
             return totalText(bet, oddsFormat) + QLatin1Char(' ') + lang[251] + QLatin1Char(' ') +
                    QString::number(bet.legs.size());
         }},
        {QLatin1String("<space>"), [] { return QStringLiteral(" "); }},
    };
    return replacePlaceholders(templ, table);
}

QString ColourLine(const QString& line, const QString& colour)
{
    if (colour.isEmpty() || colour == NoColourName()) {
        return line;
    }
    return QStringLiteral("[COLOR=\"") + colour + QStringLiteral("\"]") + line + QStringLiteral("[/COLOR]");
}

QString ForumSummaryLine(const ForumTemplates& templates, const SummaryTexts& summary,
                         const ListCounters& marked)
{
    // The pending template is chosen only when the turnover text is exactly "0".
    const QString& templ = summary.MarkedTurnoverValue == QLatin1String("0")
                               ? templates.lines[ForumTemplates::PendingSummary]
                               : templates.lines[ForumTemplates::Summary];
    const std::vector<std::pair<QLatin1String, std::function<QString()>>> table = {
        {QLatin1String("<turn>"), [&] { return summary.MarkedTurnoverText; }},
        {QLatin1String("<prof>"), [&] { return summary.MarkedProfitText; }},
        {QLatin1String("<roi>"), [&] { return summary.MarkedRoiText; }},
        {QLatin1String("<pend>"), [&] { return summary.MarkedPendingText; }},
        {QLatin1String("<bets>"), [&] { return QString::number(marked.PendingCount); }},
        {QLatin1String("<win>"), [&] { return QString::number(marked.WinCount); }},
        {QLatin1String("<los>"), [&] { return QString::number(marked.LossCount); }},
        {QLatin1String("<ret>"), [&] { return QString::number(marked.ReturnCount); }},
    };
    return replacePlaceholders(templ, table);
}

namespace
{
// The colour of an express header by its payment, of a leg line by its outcome.
int expressHeaderColour(const std::optional<double>& payment)
{
    // No payment gives the ordinary colour, zero gives returned, below zero gives lost and above
    // zero gives won.
    if (!payment) {
        return ForumTemplates::Ordinary;
    }
    if (*payment == 0) {
        return ForumTemplates::Returned;
    }
    return *payment < 0 ? ForumTemplates::Lost : ForumTemplates::Won;
}

int legColour(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Loss:
        return ForumTemplates::Lost;
    case Outcome::Return:
        return ForumTemplates::Returned;
    case Outcome::Win:
        return ForumTemplates::Won;
    default:
        return ForumTemplates::Ordinary;
    }
}

// What makes two bets one event for the numbering: the date and every leg's teams and market.
QStringList eventOf(const ListedBetRecord& bet)
{
    // Two bets count as one event only when their dates and all their legs' teams and markets
    // match in order. A different leg count never matches.
    QStringList event{ListDateText(bet.date)};
    for (const LegRecord& leg : bet.legs) {
        event << leg.team1 << leg.team2 << leg.market;
    }
    return event;
}
} // namespace

QStringList GenerateForumPost(const std::vector<ListedBetRecord>& bets, const ForumTemplates& templates,
                              const LangTexts& lang, const SummaryTexts& summary, const ListCounters& marked,
                              ForumNumbering& numbering, int oddsFormat)
{
    QStringList post;
    post.append(templates.lines[ForumTemplates::First]);
    bool havePrevious = false;
    QStringList previous;
    // An empty expansion, such as one from a cleared template, adds no line at all.
    auto add = [&](const QString& line, int colour) {
        if (!line.isEmpty()) {
            post.append(ColourLine(line, templates.colours[static_cast<size_t>(colour)]));
        }
    };
    // Walks backwards because the list holds the newest bet on top.
    for (auto it = bets.rbegin(); it != bets.rend(); ++it) {
        const ListedBetRecord& bet = *it;
        if (!bet.marked) {
            continue;
        }
        const QStringList event = eventOf(bet);
        // Only the previous marked bet is compared, so the same event separated by another bet
        // gets a new number.
        if (havePrevious && event == previous) {
            numbering.PostSubLetter = NextSubLetter(numbering.PostSubLetter);
        } else {
            ++numbering.PostBetNumber;
            numbering.PostSubLetter.clear();
            previous = event;
            havePrevious = true;
        }
        // Singles and bonuses have no header line; their legs use their own template.
        int header = -1;
        int legLine = ForumTemplates::Single;
        switch (bet.type) {
        case BetExpress:
            header = ForumTemplates::ExpressHeader;
            legLine = ForumTemplates::ComboLeg;
            break;
        case BetSystem:
            header = ForumTemplates::SystemHeader;
            legLine = ForumTemplates::ComboLeg;
            break;
        case BetSurebet:
            header = ForumTemplates::SurebetHeader;
            legLine = ForumTemplates::SurebetLeg;
            break;
        case BetBonus:
            legLine = ForumTemplates::Bonus;
            break;
        default:
            break;
        }
        for (size_t i = 0; i < bet.legs.size(); ++i) {
            // The header is expanded with leg 0, so any leg placeholder in a header reads the
            // first leg.
            if (i == 0 && header >= 0) {
                const int colour = bet.type == BetExpress ? expressHeaderColour(bet.legs.front().payment)
                                                          : ForumTemplates::Ordinary;
                add(ExpandTemplate(templates.lines[static_cast<size_t>(header)], bet, 0, numbering, lang,
                                   oddsFormat),
                    colour);
            }
            // A bonus line always takes the ordinary colour, whatever the leg's outcome.
            const int colour =
                bet.type == BetBonus ? ForumTemplates::Ordinary : legColour(bet.legs[i].outcome);
            add(ExpandTemplate(templates.lines[static_cast<size_t>(legLine)], bet, static_cast<int>(i),
                               numbering, lang, oddsFormat),
                colour);
        }
    }
    // The summary line is added even when no bet was marked.
    post.append(ForumSummaryLine(templates, summary, marked));
    return post;
}
