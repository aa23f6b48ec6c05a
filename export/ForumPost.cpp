#include "export/ForumPost.h"

#include "betlist/BetRows.h"
#include "betlist/ListCounters.h"
#include "betlist/StatTexts.h"
#include "export/BetReport.h"
#include "core/LangTexts.h"
#include "core/Numbers.h"
#include "core/StoredCodes.h"
#include "journal/BetCodes.h"

#include <functional>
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
    t.colours = {QStringLiteral("Black"), QStringLiteral("Blue"), QStringLiteral("Red"),
                 QStringLiteral("Peru")};
    return t;
}

const QStringList& ForumColourNames()
{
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
    return {ok ? first - 1 : -2, QString()};
}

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
QString roundedNumber(const QString& text, const QString& pattern)
{
    double value = 0;
    return ParseTypedNumber(text, &value) ? FormatNumber(value, pattern) : text;
}

QString profitText(const QString& text)
{
    double value = 0;
    if (!ParseTypedNumber(text, &value)) {
        return QStringLiteral("?");
    }
    return value > 0 ? QLatin1Char('+') + text : text;
}

// Replaces each placeholder of the table in one left-to-right pass: inserted values are not read again.
QString replacePlaceholders(const QString& templ,
                            const std::vector<std::pair<QLatin1String, std::function<QString()>>>& table)
{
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
                out += value();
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

QString ExpandTemplate(const QString& templ, const BetRows& rows, int row, int leg,
                       const ForumNumbering& numbering, const LangTexts& lang, int oddsFormat)
{
    auto element = [&](int column) { return SplitLegs(rows.text(row, column), leg); };
    const int type = rows.text(row, BetCol::Type).toInt();
    const std::vector<std::pair<QLatin1String, std::function<QString()>>> table = {
        {QLatin1String("<id>"),
         [&] {
             return numbering.PostBetNumber == -1
                        ? QString()
                        : QString::number(numbering.PostBetNumber) + numbering.PostSubLetter;
         }},
        {QLatin1String("<date>"), [&] { return element(BetCol::Date); }},
        {QLatin1String("<type>"),
         [&] { return type >= BetSingle && type <= BetBonus ? lang[109 + type] : QString(); }},
        {QLatin1String("<sport>"), [&] { return element(BetCol::Sport); }},
        {QLatin1String("<champ>"), [&] { return element(BetCol::Champ); }},
        {QLatin1String("<tour>"), [&] { return element(BetCol::Tour); }},
        {QLatin1String("<team1>"), [&] { return element(BetCol::Team1); }},
        {QLatin1String("<team2>"), [&] { return element(BetCol::Team2); }},
        {QLatin1String("<base>"),
         [&] {
             const QString side = element(BetCol::Side);
             return element(BetCol::Base) + (side == QLatin1String("1")   ? QStringLiteral(" (BACK)")
                                             : side == QLatin1String("2") ? QStringLiteral(" (LAY)")
                                                                          : QString());
         }},
        {QLatin1String("<bookie>"), [&] { return element(BetCol::Bookie); }},
        {QLatin1String("<odds>"),
         [&] {
             const QString odds = element(BetCol::Odds);
             if (oddsFormat != OddsDecimal) {
                 return OddsCellText(odds, oddsFormat);
             }
             return odds.isEmpty() ? odds : roundedNumber(odds, QStringLiteral("0.###"));
         }},
        {QLatin1String("<stake>"),
         [&] { return roundedNumber(element(BetCol::Stake), QStringLiteral("0.##")); }},
        {QLatin1String("<currency>"), [&] { return element(BetCol::Currency); }},
        {QLatin1String("<result>"), [&] { return element(BetCol::Result); }},
        {QLatin1String("<profit>"), [&] { return profitText(element(BetCol::Payment)); }},
        {QLatin1String("<id_event>"), [&] { return QString::number(leg + 1); }},
        {QLatin1String("<kexp>"), [&] { return OddsCellText(rows.text(row, BetCol::Total), oddsFormat); }},
        {QLatin1String("<sys>"),
         [&] {
             return rows.text(row, BetCol::Total) + QLatin1Char(' ') + lang[251] + QLatin1Char(' ') +
                    rows.text(row, BetCol::Legs);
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
int expressHeaderColour(const QString& payment)
{
    if (payment.isEmpty() || payment == QLatin1String("?")) {
        return ForumTemplates::Ordinary;
    }
    if (payment == QLatin1String("0")) {
        return ForumTemplates::Returned;
    }
    return payment.contains(QLatin1Char('-')) ? ForumTemplates::Lost : ForumTemplates::Won;
}

int legColour(const QString& outcome, const QString& odds)
{
    if (outcome == QLatin1String("0")) {
        return ForumTemplates::Lost;
    }
    if (outcome == QLatin1String("1")) {
        return ForumTemplates::Returned;
    }
    return outcome == odds ? ForumTemplates::Won : ForumTemplates::Ordinary;
}
} // namespace

QStringList GenerateForumPost(const BetRows& rows, const ForumTemplates& templates, const LangTexts& lang,
                              const SummaryTexts& summary, const ListCounters& marked,
                              ForumNumbering& numbering, int oddsFormat)
{
    QStringList post;
    post.append(templates.lines[ForumTemplates::First]);
    bool havePrevious = false;
    std::array<QString, 4> previous;
    auto add = [&](const QString& line, int colour) {
        if (!line.isEmpty()) {
            post.append(ColourLine(line, templates.colours[static_cast<size_t>(colour)]));
        }
    };
    for (int row = rows.count() - 1; row >= 0; --row) {
        const QString mark = rows.text(row, BetCol::Mark);
        if (mark.isEmpty() || mark == QLatin1String("0")) {
            continue;
        }
        const std::array<QString, 4> event = {rows.text(row, BetCol::Date), rows.text(row, BetCol::Team1),
                                              rows.text(row, BetCol::Team2), rows.text(row, BetCol::Base)};
        if (havePrevious && event == previous) {
            numbering.PostSubLetter = NextSubLetter(numbering.PostSubLetter);
        } else {
            ++numbering.PostBetNumber;
            numbering.PostSubLetter.clear();
            previous = event;
            havePrevious = true;
        }
        const int type = rows.text(row, BetCol::Type).toInt();
        int header = -1;
        int legLine = ForumTemplates::Single;
        switch (type) {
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
        const int legs = ListedLegCount(rows, row);
        const QString outcomes = rows.text(row, BetCol::Outcome);
        const QString odds = rows.text(row, BetCol::Odds);
        for (int i = 0; i < legs; ++i) {
            if (i == 0 && header >= 0) {
                const int colour = type == BetExpress ? expressHeaderColour(rows.text(row, BetCol::Payment))
                                                      : ForumTemplates::Ordinary;
                add(ExpandTemplate(templates.lines[static_cast<size_t>(header)], rows, row, 0, numbering,
                                   lang, oddsFormat),
                    colour);
            }
            const int colour = type == BetBonus ? ForumTemplates::Ordinary
                                                : legColour(SplitLegs(outcomes, i), SplitLegs(odds, i));
            add(ExpandTemplate(templates.lines[static_cast<size_t>(legLine)], rows, row, i, numbering, lang,
                               oddsFormat),
                colour);
        }
    }
    post.append(ForumSummaryLine(templates, summary, marked));
    return post;
}
