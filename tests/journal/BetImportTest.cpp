/*
 * Tests ImportBetText, which reads a pasted bet text into an ImportedBet. It handles a
 * comma-separated layout opened by the *CSV* marker and two slip layouts recognised by their
 * wording. The result holds the layout, type, date, names, stake, odds, legs and system size, plus
 * three separate kinds of trouble. error and errorLine stop reading but keep what came before.
 * refusal rejects a bet whose money or odds are out of range and drops its legs. skipped lists
 * values that were not taken while the bet stays ok(). OutcomeChoiceFromPayout, which picks an
 * outcome from payout and stake, is tested as well.
 */
#include "journal/BetImport.h"

#include "journal/BetRecord.h"
#include "journal/Combinations.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace
{
// A date that does not convert, or lies out of range, leaves the bet at this day, and a slip's
// word for today resolves to it.
const QDate Today(2024, 6, 20);

// Shorthand for ImportBetText with the fixed today and the default odds format.
ImportedBet import(const char* text)
{
    return ImportBetText(QString::fromUtf8(text), Today);
}

TEST(BetImport, ASingleLineWithoutTheMarkerIsIgnored)
{
    // Plain text, a line ending alone and an empty text all give layout None and type 0, and each
    // is still ok().
    for (const char* text : {"Arsenal - Chelsea 1.85", "Arsenal - Chelsea\r\n", ""}) {
        const ImportedBet bet = import(text);
        EXPECT_EQ(bet.layout, ImportedBet::None) << text;
        EXPECT_EQ(bet.type, 0);
        EXPECT_TRUE(bet.ok());
    }
}

TEST(BetImport, CommaSeparatedSingle)
{
    // The fields after the marker are date, sport, team1, team2, championship, round, market,
    // stake, odds and result. The trailing empty field is the result, and without a payout
    // outcomeChoice stays 0.
    const ImportedBet bet =
        import("*CSV*,2024-03-05,Football,Arsenal,Chelsea,Premier League,Round 30,1X2,100,1.85,");
    ASSERT_TRUE(bet.ok()) << bet.error.toStdString();
    EXPECT_EQ(bet.layout, ImportedBet::Csv);
    EXPECT_EQ(bet.type, BetSingle);
    EXPECT_EQ(bet.date, QDate(2024, 3, 5));
    EXPECT_EQ(bet.sport, QStringLiteral("Football"));
    EXPECT_EQ(bet.team1, QStringLiteral("Arsenal"));
    EXPECT_EQ(bet.team2, QStringLiteral("Chelsea"));
    EXPECT_EQ(bet.championship, QStringLiteral("Premier League"));
    EXPECT_EQ(bet.round, QStringLiteral("Round 30"));
    EXPECT_EQ(bet.market, QStringLiteral("1X2"));
    EXPECT_EQ(bet.stake, QStringLiteral("100"));
    EXPECT_EQ(bet.odds, QStringLiteral("1.85"));
    EXPECT_EQ(bet.result, QString());
    EXPECT_EQ(bet.outcomeChoice, 0);
    EXPECT_TRUE(bet.legs.isEmpty());
    EXPECT_FALSE(bet.live.has_value());
}

TEST(BetImport, CommaSeparatedExpressOfTwoLegs)
{
    // The date may also be written day.month.year, and CRLF endings are accepted. The head line
    // holds date, stake and the express keyword. Each leg line holds sport, team1, team2,
    // championship, round, market, odds and result.
    const ImportedBet bet = import("*CSV*,05.03.2024,50,Экспресс\r\n"
                                   "Football,Arsenal,Chelsea,Premier League,,1,1.85,\r\n"
                                   "Tennis,Nadal,Federer,ATP Dubai,Final,2,2.1,2:0\r\n");
    ASSERT_TRUE(bet.ok()) << bet.error.toStdString();
    EXPECT_EQ(bet.type, BetExpress);
    EXPECT_EQ(bet.stake, QStringLiteral("50"));
    EXPECT_EQ(bet.date, QDate(2024, 3, 5));
    EXPECT_TRUE(bet.clearLegs);
    ASSERT_EQ(bet.legs.size(), 2);
    EXPECT_EQ(bet.legs[0].sport, QStringLiteral("Football"));
    EXPECT_EQ(bet.legs[0].round, QString());
    EXPECT_EQ(bet.legs[0].odds, QStringLiteral("1.85"));
    EXPECT_EQ(bet.legs[1].team1, QStringLiteral("Nadal"));
    EXPECT_EQ(bet.legs[1].team2, QStringLiteral("Federer"));
    EXPECT_EQ(bet.legs[1].championship, QStringLiteral("ATP Dubai"));
    EXPECT_EQ(bet.legs[1].round, QStringLiteral("Final"));
    EXPECT_EQ(bet.legs[1].market, QStringLiteral("2"));
    EXPECT_EQ(bet.legs[1].result, QStringLiteral("2:0"));
    EXPECT_FALSE(bet.systemIndex.has_value());
}

TEST(BetImport, CommaSeparatedSystemSelectsItsSize)
{
    const char* legs = "Football,A,B,L,,1,1.5,\nFootball,C,D,L,,1,1.6,\nFootball,E,F,L,,1,1.7,\n";
    const ImportedBet bet =
        ImportBetText(QStringLiteral("*CSV*,2024-03-05,90,Система,2\n") + QString::fromUtf8(legs), Today);
    ASSERT_TRUE(bet.ok()) << bet.error.toStdString();
    EXPECT_EQ(bet.type, BetSystem);
    EXPECT_EQ(bet.k, QStringLiteral("2"));
    EXPECT_EQ(bet.systemIndex, 0);
    EXPECT_EQ(bet.legs.size(), 3);

    const ImportedBet bad =
        ImportBetText(QStringLiteral("*CSV*,2024-03-05,90,Система,two\n") + QString::fromUtf8(legs), Today);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.errorLine, 0);
    EXPECT_TRUE(bad.error.contains(QStringLiteral("\"two\"")));
    EXPECT_EQ(bad.legs.size(), 3); // the legs stay
}

TEST(BetImport, ACommaSeparatedSystemBeyondTheLegLimitBringsNoLegs)
{
    // At exactly MaxSystemLegs legs are kept. One more leg gives SystemTooLarge and drops every
    // leg, though the bet is still ok() and typed as a system.
    for (const int legs : {MaxSystemLegs, MaxSystemLegs + 1}) {
        SCOPED_TRACE(legs);
        QString text = QStringLiteral("*CSV*,2024-03-05,90,Система,2\n");
        for (int i = 0; i < legs; ++i) {
            text += QStringLiteral("Football,A%1,B%1,L,,1,1.5,\n").arg(i);
        }
        const ImportedBet bet = ImportBetText(text, Today);
        const bool refused = legs > MaxSystemLegs;
        EXPECT_TRUE(bet.ok());
        EXPECT_EQ(bet.type, BetSystem);
        EXPECT_EQ(bet.refusal, refused ? ImportRefusal::SystemTooLarge : ImportRefusal::None);
        EXPECT_EQ(bet.legs.size(), refused ? 0 : legs);
    }
    // An express has no such limit: its legs are paid as one.
    QString express = QStringLiteral("*CSV*,2024-03-05,90,Экспресс\n");
    for (int i = 0; i <= MaxSystemLegs; ++i) {
        express += QStringLiteral("Football,A%1,B%1,L,,1,1.5,\n").arg(i);
    }
    EXPECT_EQ(ImportBetText(express, Today).legs.size(), MaxSystemLegs + 1);
    EXPECT_EQ(ImportBetText(express, Today).refusal, ImportRefusal::None);
}

TEST(BetImport, StakesAndOddsOutOfRangeAreRefusedAndBringNoLegs)
{
    struct Case {
        const char* name;
        const char* text;
        int format;
        ImportRefusal refusal;
    };
    // Refused: a stake at or below zero, a stake of 1e300 or 1e-300, single odds of 2000000, and
    // American +100000000. Also refused are express legs whose combined odds are 1e6 cubed = 1e18,
    // and payments of 20000 × 1000 × 1000 = 2e10 or 1e9 × 1e6 = 1e15. A stake that is not a number
    // is not refused here.
    const Case cases[] = {
        {"single in range", "*CSV*,2024-03-05,Football,A,B,L,,1X2,100,1.85,", 0, ImportRefusal::None},
        {"negative stake", "*CSV*,2024-03-05,Football,A,B,L,,1X2,-50,1.85,", 0,
         ImportRefusal::StakeOutOfRange},
        {"zero stake", "*CSV*,2024-03-05,Football,A,B,L,,1X2,0,1.85,", 0, ImportRefusal::StakeOutOfRange},
        {"huge stake", "*CSV*,2024-03-05,Football,A,B,L,,1X2,1e300,1.85,", 0, ImportRefusal::StakeOutOfRange},
        {"stake no number, left to the dialog", "*CSV*,2024-03-05,Football,A,B,L,,1X2,abc,1.85,", 0,
         ImportRefusal::None},
        {"odds beyond the most offered", "*CSV*,2024-03-05,Football,A,B,L,,1X2,100,2000000,", 0,
         ImportRefusal::OddsOutOfRange},
        {"American odds beyond the most offered", "*CSV*,2024-03-05,Football,A,B,L,,1X2,100,+100000000,", 1,
         ImportRefusal::OddsOutOfRange},
        {"American odds in range", "*CSV*,2024-03-05,Football,A,B,L,,1X2,100,-125,", 1, ImportRefusal::None},
        {"express stake negative",
         "*CSV*,2024-03-05,-90,Экспресс\nFootball,A,B,L,,1,1.5,\nFootball,C,D,L,,1,2,", 0,
         ImportRefusal::StakeOutOfRange},
        {"express leg odds beyond the most offered",
         "*CSV*,2024-03-05,90,Экспресс\nFootball,A,B,L,,1,1.5,\nFootball,C,D,L,,1,2e6,", 0,
         ImportRefusal::OddsOutOfRange},
        {"three express legs at the largest odds",
         "*CSV*,2024-03-05,100,Экспресс\nFootball,A,B,L,,1,1e6,\nFootball,C,D,L,,1,1e6,\n"
         "Football,E,F,L,,1,1e6,",
         0, ImportRefusal::CombinedOddsOutOfRange},
        {"express paying more than one bet may",
         "*CSV*,2024-03-05,20000,Экспресс\nFootball,A,B,L,,1,1000,\nFootball,C,D,L,,1,1000,", 0,
         ImportRefusal::PaymentOutOfRange},
        {"the largest stake at the largest odds", "*CSV*,2024-03-05,Football,A,B,L,,1X2,1e9,1e6,", 0,
         ImportRefusal::PaymentOutOfRange},
        {"stake far below a cent", "*CSV*,2024-03-05,Football,A,B,L,,1X2,1e-300,1.85,", 0,
         ImportRefusal::StakeOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedBet bet = ImportBetText(QString::fromUtf8(c.text), Today, c.format);
        EXPECT_TRUE(bet.ok()) << bet.error.toStdString();
        EXPECT_EQ(bet.refusal, c.refusal);
        // Only express cases have legs to count: two when accepted, none when refused.
        if (bet.type == BetExpress) {
            EXPECT_EQ(bet.legs.size(), c.refusal != ImportRefusal::None ? 0 : 2);
        }
    }
}

TEST(BetImport, TooFewFieldsStopWithTheLineAndKeepWhatCameBefore)
{
    // Field numbers count the marker as field 0, so the missing round is field 6. The championship
    // before it is kept and the round stays empty.
    const ImportedBet single = import("*CSV*,2024-03-05,Football,Arsenal,Chelsea,Premier League");
    EXPECT_FALSE(single.ok());
    EXPECT_EQ(single.errorLine, 0);
    EXPECT_TRUE(single.error.contains(QStringLiteral("field 6 is missing"))) << single.error.toStdString();
    EXPECT_EQ(single.championship, QStringLiteral("Premier League"));
    EXPECT_EQ(single.round, QString());

    const ImportedBet express = import("*CSV*,2024-03-05,50,Экспресс\n"
                                       "Football,Arsenal,Chelsea,Premier League,,1,1.85,\n"
                                       "Tennis,Nadal,Federer\n");
    EXPECT_FALSE(express.ok());
    EXPECT_EQ(express.errorLine, 2);
    EXPECT_TRUE(express.error.startsWith(QStringLiteral("Line 3 "))) << express.error.toStdString();
    EXPECT_EQ(express.legs.size(), 1);

    // A head holding only a date and one more field is an error too.
    EXPECT_FALSE(import("*CSV*,2024-03-05,50").ok());
}

TEST(BetImport, ADateThatDoesNotConvertStops)
{
    // A date that does not convert stops reading at once. The date stays at today, and nothing
    // after it, not even the sport, is read.
    const ImportedBet bet = import("*CSV*,yesterday,Football,A,B,L,,1,10,1.5,");
    EXPECT_FALSE(bet.ok());
    EXPECT_TRUE(bet.error.contains(QStringLiteral("\"yesterday\" is not a valid date")));
    EXPECT_EQ(bet.date, Today);
    EXPECT_EQ(bet.sport, QString());
}

// A slip of the first layout: its keywords, a system 3 out of 5, the event line after the
// table head ending in "результат".
QString slipA(const QString& payout, const QString& kind = QStringLiteral("система 3/5"))
{
    // %1 fills the type line and %2 the payout. The event date 12.03.24 has a two-digit year, and
    // the event line follows the tab-separated head row.
    return QStringLiteral("Купон № 77, дата события 12.03.24\r\n"
                          "Тип ставки: %1 на 5 событий\r\n"
                          "Сумма: 100 RUB\r\n"
                          "К выплате: %2 RUB\r\n"
                          "Дата\tСобытие\tИсход\tКоэф.\tрезультат\r\n"
                          "12.03 19:00\tArsenal - Chelsea\tП1\t1.85\t2:1\r\n")
        .arg(kind, payout);
}

TEST(BetImport, SlipASystemThreeOutOfFive)
{
    // "3/5" gives k of 3 and systemIndex 1, one step past the index 0 that k = 2 gives. The slip
    // names no sport, so it stays empty, and clearLegs stays false.
    const ImportedBet bet = ImportBetText(slipA(QStringLiteral("0.00")), Today);
    ASSERT_TRUE(bet.ok()) << bet.error.toStdString();
    EXPECT_EQ(bet.layout, ImportedBet::SlipA);
    EXPECT_EQ(bet.type, BetSystem);
    EXPECT_EQ(bet.k, QStringLiteral("3"));
    EXPECT_EQ(bet.systemIndex, 1);
    EXPECT_EQ(bet.date, QDate(2024, 3, 12));
    EXPECT_EQ(bet.stake, QStringLiteral("100"));
    EXPECT_EQ(bet.payout, QStringLiteral("0.00"));
    EXPECT_EQ(bet.team1, QStringLiteral("Arsenal"));
    EXPECT_EQ(bet.team2, QStringLiteral("Chelsea"));
    EXPECT_EQ(bet.market, QStringLiteral("П1"));
    EXPECT_EQ(bet.odds, QStringLiteral("1.85"));
    EXPECT_EQ(bet.result, QStringLiteral("2:1"));
    EXPECT_EQ(bet.sport, QString());
    EXPECT_FALSE(bet.clearLegs);
}

TEST(BetImport, SlipATypesByTheirExactKeywords)
{
    EXPECT_EQ(ImportBetText(slipA(QStringLiteral("0"), QStringLiteral("Одиночная ставка")), Today).type,
              BetSingle);
    // The express keyword is written with a Latin c; the all-Cyrillic word is no keyword.
    EXPECT_EQ(ImportBetText(slipA(QStringLiteral("0"), QStringLiteral("экспре\u0063с")), Today).type,
              BetExpress);
    EXPECT_EQ(ImportBetText(slipA(QStringLiteral("0"), QStringLiteral("экспресс")), Today).type, 0);
    // A system whose size cannot be read stops with the error, the rest read.
    const ImportedBet bad = ImportBetText(slipA(QStringLiteral("0"), QStringLiteral("система из 5")), Today);
    EXPECT_EQ(bad.type, BetSystem);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.errorLine, 1);
    EXPECT_EQ(bad.odds, QStringLiteral("1.85"));
}

TEST(BetImport, PayoutDecidesTheOutcome)
{
    // With a stake of 100: a zero payout gives 2, a payout equal to the stake gives 3, and 185.00
    // gives 1.
    EXPECT_EQ(ImportBetText(slipA(QStringLiteral("0.00")), Today).outcomeChoice, 2);
    EXPECT_EQ(ImportBetText(slipA(QStringLiteral("100")), Today).outcomeChoice, 3);
    EXPECT_EQ(ImportBetText(slipA(QStringLiteral("185.00")), Today).outcomeChoice, 1);
    const struct {
        const char* payout;
        const char* stake;
        int choice;
    } cases[] = {
        {"0.00", "100", 2},   {"0", "100", 2},   {"100", "100", 3}, {"100.00", "100.0", 3},
        {"185.00", "100", 1}, {"185", "100", 0}, {"", "100", 0},    {"", "", 0},
    };
    // 100.00 matches 100.0, so the equality is numeric. 185 without decimals gives 0 where 185.00
    // gives 1, and an empty payout or stake gives 0.
    for (const auto& c : cases) {
        EXPECT_EQ(OutcomeChoiceFromPayout(QString::fromLatin1(c.payout), QString::fromLatin1(c.stake)),
                  c.choice)
            << c.payout << " for " << c.stake;
    }
}

TEST(BetImport, SlipBExpressWithItsDayAndMonth)
{
    // The first line gives day, month name, year and the live marker. The stake follows the
    // currency code, and the combined odds and the payout have lines of their own. The event line
    // splits on slashes into number, sport, round, championship, date, teams and market. The teams
    // split on " - ", and the market keeps only the part before " - ". A payout of 192.50 on a
    // stake of 50 gives outcome 1.
    const ImportedBet bet =
        import("12 мар 2024 19:00 Ставки LIVE\n"
               "Экспресс\n"
               "Ставка @ RUB 50 принята\n"
               "Результирующий коэффициент: 3.85\n"
               "Закрыть\n"
               "RUB 192.50\n"
               "1 / Футбол / 25 тур / Англия. Премьер-лига / 12.03 / Arsenal - Chelsea / П1 - Победа\n"
               "\n");
    ASSERT_TRUE(bet.ok()) << bet.error.toStdString();
    EXPECT_EQ(bet.layout, ImportedBet::SlipB);
    EXPECT_EQ(bet.type, BetExpress);
    EXPECT_TRUE(bet.clearLegs);
    EXPECT_EQ(bet.date, QDate(2024, 3, 12));
    EXPECT_EQ(bet.live, true);
    EXPECT_EQ(bet.stake, QStringLiteral("50"));
    EXPECT_EQ(bet.odds, QStringLiteral("3.85"));
    EXPECT_EQ(bet.payout, QStringLiteral("192.50"));
    EXPECT_EQ(bet.sport, QStringLiteral("Футбол"));
    EXPECT_EQ(bet.round, QStringLiteral("25 тур"));
    EXPECT_EQ(bet.championship, QStringLiteral("Англия. Премьер-лига"));
    EXPECT_EQ(bet.team1, QStringLiteral("Arsenal"));
    EXPECT_EQ(bet.team2, QStringLiteral("Chelsea"));
    EXPECT_EQ(bet.market, QStringLiteral("П1"));
    EXPECT_EQ(bet.outcomeChoice, 1);
}

TEST(BetImport, SlipBSingleOfTodayWithSixParts)
{
    // Six parts instead of seven: there is no event date, and the single name becomes team1 with
    // team2 empty. The today word gives Today and no live marker gives false. With no type line
    // the type stays 0, and "RUB100" without a space still gives a stake of 100.
    const ImportedBet bet = import("Сегодня 19:00\r\n"
                                   "Ставка @ RUB100 принята\r\n"
                                   "1 / Теннис / Финал / ATP Dubai / Nadal / П2\r\n");
    ASSERT_TRUE(bet.ok()) << bet.error.toStdString();
    EXPECT_EQ(bet.type, 0);
    EXPECT_FALSE(bet.clearLegs);
    EXPECT_EQ(bet.date, Today);
    EXPECT_EQ(bet.live, false);
    EXPECT_EQ(bet.stake, QStringLiteral("100"));
    EXPECT_EQ(bet.team1, QStringLiteral("Nadal"));
    EXPECT_EQ(bet.team2, QString());
    EXPECT_EQ(bet.market, QStringLiteral("П2"));
    EXPECT_EQ(bet.outcomeChoice, 0);
}

TEST(BetImport, SlipBFailures)
{
    const ImportedBet noDay = import("ab мар 2024\nСистема\n1 / Футбол / 1 / L / 12.03 / A - B / П1\n");
    EXPECT_FALSE(noDay.ok());
    EXPECT_EQ(noDay.errorLine, 0);
    EXPECT_EQ(noDay.type, BetSystem);
    EXPECT_FALSE(noDay.systemIndex.has_value());

    // An event line of only four parts is too short, and errorLine 1 points at it. The parts read
    // before the fault are kept, up to the championship L.
    const ImportedBet shortLine = import("Сегодня\n1 / Футбол / 1 / L\n");
    EXPECT_FALSE(shortLine.ok());
    EXPECT_EQ(shortLine.errorLine, 1);
    EXPECT_EQ(shortLine.championship, QStringLiteral("L"));

    // A day that does not exist in its month, 31 February, is an error as well.
    EXPECT_FALSE(import("31 фев 2024\n1 / Футбол / 1 / L / 12.03 / A - B / П1\n").ok());
}
} // namespace

TEST(BetImport, DatesOutsideTheRangeAreNotTakenAndSaidWhy)
{
    struct Case {
        const char* date;
        bool taken;
    };
    const Case cases[] = {
        {"0001-01-01", false}, {"9999-12-31", false}, {"1979-12-31", false}, {"2034-06-21", false},
        {"1980-01-01", true},  {"2034-06-20", true},  {"2024-03-05", true},
    };
    for (const Case& c : cases) {
        for (const char* head :
             {"*CSV*,%1,Football,A,B,L,,1,10,1.5,", "*CSV*,%1,50,Экспресс\nF,A,B,L,,1,1.5,\n"}) {
            const ImportedBet bet = ImportBetText(QString::fromUtf8(head).arg(QLatin1String(c.date)), Today);
            EXPECT_TRUE(bet.ok()) << c.date;
            EXPECT_EQ(bet.date, c.taken ? QDate::fromString(QLatin1String(c.date), Qt::ISODate) : Today)
                << c.date;
            if (c.taken) {
                EXPECT_TRUE(bet.skipped.isEmpty()) << c.date;
            } else {
                ASSERT_EQ(bet.skipped.size(), 1) << c.date;
                EXPECT_EQ(bet.skipped.first().line, 0);
                EXPECT_EQ(bet.skipped.first().reason, ImportSkipReason::DateOutOfRange);
            }
            // The rest of the bet is read all the same.
            EXPECT_TRUE(bet.sport == QStringLiteral("Football") || bet.legs.size() == 1) << c.date;
        }
    }
    // A slip's two-digit year far ahead.
    const ImportedBet slip = ImportBetText(
        slipA(QStringLiteral("0")).replace(QStringLiteral("12.03.24"), QStringLiteral("12.03.99")), Today);
    // The slip's date falls back to Today and is recorded as one skip for its range.
    EXPECT_EQ(slip.date, Today);
    ASSERT_EQ(slip.skipped.size(), 1);
    EXPECT_EQ(slip.skipped.first().reason, ImportSkipReason::DateOutOfRange);
}

TEST(BetImport, ASystemSizeThatNoEntryOffersIsSaid)
{
    const QString legs =
        QStringLiteral("Football,A,B,L,,1,1.5,\nFootball,C,D,L,,1,1.6,\nFootball,E,F,L,,1,1.7,\n");
    struct Case {
        const char* k;
        std::optional<int> index;
        std::optional<ImportSkipReason> reason;
    };
    const Case cases[] = {
        {"-3", std::nullopt, ImportSkipReason::SystemBelowTwo},
        {"0", std::nullopt, ImportSkipReason::SystemBelowTwo},
        {"1", std::nullopt, ImportSkipReason::SystemBelowTwo},
        {"2", 0, std::nullopt},
        {"3", std::nullopt, ImportSkipReason::SystemNotBelowLegs},
        {"7", std::nullopt, ImportSkipReason::SystemNotBelowLegs},
    };
    for (const Case& c : cases) {
        const ImportedBet bet = ImportBetText(
            QStringLiteral("*CSV*,2024-03-05,90,Система,%1\n").arg(QLatin1String(c.k)) + legs, Today);
        EXPECT_TRUE(bet.ok()) << c.k;
        EXPECT_EQ(bet.legs.size(), 3) << c.k;
        EXPECT_EQ(bet.systemIndex, c.index) << c.k;
        if (c.reason) {
            ASSERT_EQ(bet.skipped.size(), 1) << c.k;
            EXPECT_EQ(bet.skipped.first().line, 0);
            EXPECT_EQ(bet.skipped.first().reason, *c.reason) << c.k;
        } else {
            EXPECT_TRUE(bet.skipped.isEmpty()) << c.k;
        }
    }
    const ImportedBet slip = ImportBetText(slipA(QStringLiteral("0"), QStringLiteral("система 1/5")), Today);
    EXPECT_FALSE(slip.systemIndex.has_value());
    ASSERT_EQ(slip.skipped.size(), 1);
    EXPECT_EQ(slip.skipped.first().line, 1);
    EXPECT_EQ(slip.skipped.first().reason, ImportSkipReason::SystemBelowTwo);
}
