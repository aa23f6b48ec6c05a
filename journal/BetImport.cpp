#include "journal/BetImport.h"

#include "core/DateLimits.h"
#include "core/MoneyLimits.h"
#include "core/Numbers.h"
#include "journal/BetCodes.h"
#include "journal/BetRecord.h"
#include "journal/Combinations.h"

#include <optional>

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace
{
// Stops the parse: what was recognised so far stays in the result.
struct ImportStop {
    QString message;
    int line;
};

const QString CrLf = QStringLiteral("\r\n");

// A field of a split line; a missing one stops the parse as a list index out of range would.
QString field(const QStringList& fields, int index, int line)
{
    if (index >= fields.size()) {
        throw ImportStop{QStringLiteral("Line %1 has %2 fields; field %3 is missing.")
                             .arg(line + 1)
                             .arg(fields.size())
                             .arg(index),
                         line};
    }
    return fields.at(index).trimmed();
}

int toInteger(const QString& text, int line)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) {
        throw ImportStop{QStringLiteral("Line %1: \"%2\" is not a valid integer.").arg(line + 1).arg(text),
                         line};
    }
    return value;
}

[[noreturn]] void badDate(const QString& text, int line)
{
    throw ImportStop{QStringLiteral("Line %1: \"%2\" is not a valid date.").arg(line + 1).arg(text), line};
}

// A date as the user's system writes it, with or without a time; also the ISO form and the
// day.month.year form of the slips. Two-digit years are of this century.
QDate parseSystemDate(const QString& text, int line)
{
    const QString t = text.trimmed();
    const QLocale system = QLocale::system();
    const QStringList formats = {system.dateTimeFormat(QLocale::ShortFormat),
                                 system.dateFormat(QLocale::ShortFormat),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                 QStringLiteral("yyyy-MM-dd HH:mm"),
                                 QStringLiteral("yyyy-MM-dd"),
                                 QStringLiteral("dd.MM.yyyy HH:mm:ss"),
                                 QStringLiteral("dd.MM.yyyy HH:mm"),
                                 QStringLiteral("dd.MM.yyyy"),
                                 QStringLiteral("dd.MM.yy")};
    for (const QString& format : formats) {
        QDate date = QDateTime::fromString(t, format).date();
        if (!date.isValid()) {
            date = QDate::fromString(t, format);
        }
        if (date.isValid()) {
            const bool twoDigitYear =
                !format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy"));
            return twoDigitYear && date.year() < 2000 ? date.addYears(100) : date;
        }
    }
    badDate(text, line);
}

// The date of a bet as read on a line: taken when it lies in the range bets may have, otherwise
// the line is noted as skipped and the bet keeps the date it has.
void takeDate(ImportedBet* bet, const QDate& date, int line, const QDate& today)
{
    if (date < FirstImportDate() || date > LastImportDate(today)) {
        bet->skipped.append({line, ImportSkipReason::DateOutOfRange});
        return;
    }
    bet->date = date;
}

// The line of the normalized text that holds a position.
int lineAt(const QString& text, int position)
{
    return QStringView(text).left(position).count(CrLf);
}

// The text after a keyword, from `skip` characters past the keyword's start, blanks before
// it dropped, up to the next blank or line break. Empty when the keyword is absent.
std::optional<QString> wordAt(const QString& text, const QString& keyword, int skip)
{
    const int at = text.indexOf(keyword);
    if (at < 0) {
        return std::nullopt;
    }
    int from = at + skip;
    while (from < text.size() && (text.at(from) == QLatin1Char(' ') || text.at(from) == QLatin1Char('\t'))) {
        ++from;
    }
    int to = from;
    while (to < text.size() && !text.at(to).isSpace()) {
        ++to;
    }
    return text.mid(from, to - from);
}

// The text after a keyword up to the next line break. Empty when the keyword is absent.
std::optional<QString> restOfLine(const QString& text, const QString& keyword, int skip)
{
    const int at = text.indexOf(keyword);
    if (at < 0) {
        return std::nullopt;
    }
    const int from = at + skip;
    const int end = text.indexOf(CrLf, from);
    return text.mid(from, end < 0 ? -1 : end - from);
}

// "Team 1 - Team 2" into the two names.
void splitTeams(const QString& teams, QString* team1, QString* team2)
{
    const int dash = teams.indexOf(QLatin1String(" - "));
    if (dash < 0) {
        *team1 = teams.trimmed();
        team2->clear();
        return;
    }
    *team1 = teams.left(dash).trimmed();
    *team2 = teams.mid(dash + 3).trimmed();
}

// Where k of a system was read; it is converted once everything else is filled.
using KLine = std::optional<int>;

void importCsv(ImportedBet* bet, const QStringList& lines, KLine* kLine, const QDate& today)
{
    const QStringList first = lines.first().split(QLatin1Char(','));
    const QString kind = field(first, 3, 0);
    if (kind == QStringLiteral("Экспресс") || kind == QStringLiteral("Система")) {
        bet->type = kind == QStringLiteral("Экспресс") ? BetExpress : BetSystem;
        takeDate(bet, parseSystemDate(field(first, 1, 0), 0), 0, today);
        bet->stake = field(first, 2, 0);
        if (bet->type == BetSystem) {
            bet->k = field(first, 4, 0);
            *kLine = 0;
        }
        bet->clearLegs = true;
        for (int i = 1; i < lines.size(); ++i) {
            // A blank line (often the last one of a copied text) holds no leg.
            if (lines.at(i).trimmed().isEmpty()) {
                continue;
            }
            const QStringList f = lines.at(i).split(QLatin1Char(','));
            ImportedLeg leg;
            leg.sport = field(f, 0, i);
            leg.team1 = field(f, 1, i);
            leg.team2 = field(f, 2, i);
            leg.championship = field(f, 3, i);
            leg.round = field(f, 4, i);
            leg.market = field(f, 5, i);
            leg.odds = field(f, 6, i);
            leg.result = field(f, 7, i);
            bet->legs.append(leg);
        }
        if (bet->type == BetSystem && bet->legs.size() > MaxSystemLegs) {
            bet->legs.clear();
            bet->refusal = ImportRefusal::SystemTooLarge;
        }
        return;
    }
    bet->type = BetSingle;
    takeDate(bet, parseSystemDate(field(first, 1, 0), 0), 0, today);
    bet->sport = field(first, 2, 0);
    bet->team1 = field(first, 3, 0);
    bet->team2 = field(first, 4, 0);
    bet->championship = field(first, 5, 0);
    bet->round = field(first, 6, 0);
    bet->market = field(first, 7, 0);
    bet->stake = field(first, 8, 0);
    bet->odds = field(first, 9, 0);
    bet->result = field(first, 10, 0);
}

void importSlipA(ImportedBet* bet, const QString& text, KLine* kLine, const QDate& today)
{
    if (text.contains(QStringLiteral(" Одиночная "))) {
        bet->type = BetSingle;
    }
    // The seventh character of this keyword is the Latin letter c, as the slip writes it.
    if (text.contains(QStringLiteral(" экспреcс "))) {
        bet->type = BetExpress;
    }
    if (text.contains(QStringLiteral(" система "))) {
        bet->type = BetSystem;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral(" система \\d+?/\\d+? ")).match(text);
        if (m.hasMatch()) {
            bet->k = m.captured(0).remove(QStringLiteral(" система "));
            bet->k.truncate(bet->k.indexOf(QLatin1Char('/')));
        }
        *kLine = lineAt(text, m.hasMatch() ? m.capturedStart() : text.indexOf(QStringLiteral(" система ")));
    }

    const QRegularExpressionMatch d = QRegularExpression(QStringLiteral("\\d\\d.\\d\\d.\\d\\d")).match(text);
    if (d.hasMatch()) {
        const QString s = d.captured(0);
        const QDate date(2000 + s.mid(6, 2).toInt(), s.mid(3, 2).toInt(), s.left(2).toInt());
        if (!date.isValid()) {
            badDate(s, lineAt(text, d.capturedStart()));
        }
        takeDate(bet, date, lineAt(text, d.capturedStart()), today);
    }

    if (const auto stake = wordAt(text, QStringLiteral("Сумма: "), 7)) {
        bet->stake = *stake;
    }
    // The keyword and the character after it are skipped.
    if (const auto payout = wordAt(text, QStringLiteral("К выплате:"), 11)) {
        bet->payout = *payout;
    }

    std::optional<QString> event = restOfLine(text, QStringLiteral("результат\r\n"), 12);
    if (!event) {
        event = restOfLine(text, QStringLiteral("результат \r\n"), 12);
    }
    if (event) {
        const QStringList parts = event->trimmed().split(QLatin1Char('\t'));
        if (parts.size() >= 2) {
            if (parts.at(1).contains(QLatin1String(" - "))) {
                splitTeams(parts.at(1), &bet->team1, &bet->team2);
            }
            if (parts.size() > 2) {
                bet->market = parts.at(2).trimmed();
            }
            if (parts.size() > 3) {
                bet->odds = parts.at(3).trimmed();
            }
            if (parts.size() > 4) {
                bet->result = parts.at(4).trimmed();
            }
        }
    }
}

void importSlipB(ImportedBet* bet, const QString& text, const QStringList& lines, const QDate& today)
{
    if (text.contains(QStringLiteral("Экспресс"))) {
        bet->type = BetExpress;
    }
    if (text.contains(QStringLiteral("Система"))) {
        bet->type = BetSystem;
    }
    bet->clearLegs = bet->type == BetExpress || bet->type == BetSystem;

    const QString closeKey = QStringLiteral("Закрыть\r\nRUB ");
    if (const auto payout = restOfLine(text, closeKey, closeKey.size())) {
        bet->payout = *payout;
    }

    const QString& firstLine = lines.first();
    if (!firstLine.contains(QStringLiteral("Сегодня"))) {
        static const char* const months[] = {" янв ", " фев ", " мар ", " апр ", " мая ", " июн ",
                                             " июл ", " авг ", " сен ", " окт ", " ноя ", " дек "};
        int month = today.month();
        for (int m = 0; m < 12; ++m) {
            if (firstLine.contains(QString::fromUtf8(months[m]))) {
                month = m + 1;
            }
        }
        const int day = toInteger(firstLine.left(2), 0);
        const QDate date(today.year(), month, day);
        if (!date.isValid()) {
            badDate(firstLine.left(2) + QLatin1Char(' ') + QString::number(month), 0);
        }
        takeDate(bet, date, 0, today);
    }

    bet->live = text.contains(QStringLiteral("Ставки LIVE"));
    if (const auto stake = wordAt(text, QStringLiteral("@ RUB"), 5)) {
        bet->stake = *stake;
    }
    const QString oddsKey = QStringLiteral("Результирующий коэффициент: ");
    if (const auto odds = restOfLine(text, oddsKey, oddsKey.size())) {
        bet->odds = *odds;
    }

    // The event is on the last line; blank lines after it are not part of the slip.
    int last = lines.size() - 1;
    while (last > 0 && lines.at(last).trimmed().isEmpty()) {
        --last;
    }
    const QStringList parts = lines.at(last).split(QStringLiteral(" / "));
    const bool seven = parts.size() == 7;
    bet->sport = field(parts, 1, last);
    bet->round = field(parts, 2, last);
    bet->championship = field(parts, 3, last);
    splitTeams(field(parts, seven ? 5 : 4, last), &bet->team1, &bet->team2);
    QString market = field(parts, seven ? 6 : 5, last);
    const int dash = market.indexOf(QLatin1String(" - "));
    if (dash >= 0) {
        market.truncate(dash);
    }
    bet->market = market;
}
// The odds a text stands for; none when they are no number (left to the dialog's checks).
std::optional<double> oddsOf(const QString& text, int oddsFormat)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    try {
        const double odds = ParseOdds(NormalizeNumberText(text), oddsFormat);
        return odds == -1 ? std::nullopt : std::optional<double>(odds);
    } catch (const OddsError&) {
        return std::nullopt;
    }
}

// Odds text beyond what a bet may carry.
bool oddsOutOfRange(const QString& text, int oddsFormat)
{
    const std::optional<double> odds = oddsOf(text, oddsFormat);
    return odds && (!std::isfinite(*odds) || *odds > MaxOdds);
}

// The refusal of an imported stake, odds, combined odds or payment out of range; None when
// they are within it or not (yet) numbers.
ImportRefusal rangeRefusal(const ImportedBet& bet, int oddsFormat)
{
    double stake = 0;
    const bool stakeRead = !bet.stake.isEmpty() && ParseTypedNumber(bet.stake, &stake);
    if (stakeRead && !IsValidStake(stake)) {
        return ImportRefusal::StakeOutOfRange;
    }
    if (oddsOutOfRange(bet.odds, oddsFormat)) {
        return ImportRefusal::OddsOutOfRange;
    }
    QList<double> legOdds;
    for (const ImportedLeg& leg : bet.legs) {
        if (oddsOutOfRange(leg.odds, oddsFormat)) {
            return ImportRefusal::OddsOutOfRange;
        }
        if (const std::optional<double> odds = oddsOf(leg.odds, oddsFormat)) {
            legOdds << *odds;
        }
    }
    std::optional<double> odds = oddsOf(bet.odds, oddsFormat);
    if (bet.type == BetSystem && !bet.systemIndex) {
        // Without its k a system's dearest combination is not known yet: checked on saving.
        odds.reset();
    } else if ((bet.type == BetExpress || bet.type == BetSystem) && !legOdds.isEmpty()) {
        odds = CombinedOdds(legOdds, bet.type == BetSystem ? *bet.systemIndex + 2 : 0);
        if (!IsValidCombinedOdds(*odds)) {
            return ImportRefusal::CombinedOddsOutOfRange;
        }
    }
    if (stakeRead && odds && *odds > 1 && !IsValidPayment(stake, *odds)) {
        return ImportRefusal::PaymentOutOfRange;
    }
    return ImportRefusal::None;
}
} // namespace

QDate FirstImportDate()
{
    return FirstJournalDate();
}

QDate LastImportDate(const QDate& today)
{
    return LastJournalDate(today);
}

int OutcomeChoiceFromPayout(const QString& payout, const QString& stake)
{
    // No payout at all says nothing about the outcome, even when no stake was found either.
    if (payout.isEmpty()) {
        return 0;
    }
    if (payout == QLatin1String("0.00") || payout == QLatin1String("0")) {
        return 2;
    }
    if (payout == stake || payout == stake + QLatin1Char('0')) {
        return 3;
    }
    return payout.size() > 3 ? 1 : 0;
}

ImportedBet ImportBetText(const QString& text, const QDate& today, int oddsFormat)
{
    ImportedBet bet;
    bet.date = today;
    // Lines as a memo splits them, joined again with CR LF after each, as the keywords expect.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    const QString joined = lines.isEmpty() ? QString() : lines.join(CrLf) + CrLf;
    const bool csv = joined.contains(QStringLiteral("*CSV*"));
    if (lines.size() < 2 && !csv) {
        return bet;
    }
    try {
        KLine kLine;
        if (csv) {
            bet.layout = ImportedBet::Csv;
            importCsv(&bet, lines, &kLine, today);
        } else if (joined.contains(QStringLiteral("дата события"))) {
            bet.layout = ImportedBet::SlipA;
            importSlipA(&bet, joined, &kLine, today);
        } else {
            bet.layout = ImportedBet::SlipB;
            importSlipB(&bet, joined, lines, today);
        }
        // A system whose k was read selects its entry of the system list (k = 2 is the first,
        // k = legs - 1 the last); any other k is said, not silently dropped.
        if (bet.type == BetSystem && kLine) {
            const int k = toInteger(bet.k, *kLine);
            if (k < 2) {
                bet.skipped.append({*kLine, ImportSkipReason::SystemBelowTwo});
            } else if (bet.layout == ImportedBet::Csv && k >= bet.legs.size()) {
                bet.skipped.append({*kLine, ImportSkipReason::SystemNotBelowLegs});
            } else {
                bet.systemIndex = k - 2;
            }
        }
    } catch (const ImportStop& stop) {
        bet.error = stop.message;
        bet.errorLine = stop.line;
    }
    bet.outcomeChoice = OutcomeChoiceFromPayout(bet.payout, bet.stake);
    if (bet.refusal == ImportRefusal::None) {
        // Money out of range would be refused on saving; the legs are not even added then.
        bet.refusal = rangeRefusal(bet, oddsFormat);
        if (bet.refusal != ImportRefusal::None) {
            bet.legs.clear();
        }
    }
    return bet;
}
