#pragma once

#include <QString>
#include <stdexcept>

// Odds formats of the settings' OddsType.
enum OddsFormat { OddsDecimal = 0, OddsAmerican = 1, OddsFractional = 2 };

// Raised when fractional odds do not convert; the message names the text.
class OddsError : public std::runtime_error
{
public:
    explicit OddsError(const QString& text)
        : std::runtime_error(QStringLiteral("\"%1\" is not a valid odds value.").arg(text).toStdString()),
          m_text(text)
    {
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Raised when a system has more combinations than a 64-bit count holds.
class CombinationOverflow : public std::runtime_error
{
public:
    CombinationOverflow(int n, int k)
        : std::runtime_error(
              QStringLiteral("A system of %1 legs taken %2 at a time has too many combinations.")
                  .arg(n)
                  .arg(k)
                  .toStdString())
    {
    }
};

// Typed odds in the given format as decimal odds. Decimal and American texts that are no
// number give -1; fractional texts that do not convert raise OddsError. "." and "," are both
// accepted as the decimal separator.
double ParseOdds(const QString& text, int oddsFormat);
// Stored decimal odds as text in the given format: "1.85", "-118" or "17/20".
QString FormatOdds(double odds, int oddsFormat);
// Decimal odds as a fraction of the winnings to the stake, "4/5" for 1.8: a fraction of
// denominator up to 20 that agrees with the odds to their third decimal (1/3 for 1.333), else the
// odds' thousandths reduced (137/100 for 2.37). Odds that win nothing stay decimal.
QString FractionalOddsText(double odds);
// An odds text as the list's cells hold it, shown in the format: decimal texts stay exactly as
// stored, American and fractional ones are converted; a text that is no number stays as it is.
QString OddsCellText(const QString& stored, int oddsFormat);

// The marker of an outcome in the leg list: "(+)", "(-)", "(?)", "(0)", "(-1/2)" or "(+1/2)".
QString OutcomeMarker(const QString& oddsText, const QString& outcomeText);
// The stored outcome value for an outcome choice (0 pending … 5 half loss) at the given odds.
double OutcomeValue(int choice, double odds);
// The outcome choice of a stored outcome value at the given odds (inverse of OutcomeValue).
int OutcomeChoice(double outcome, double odds);
// The same result seen from the other side of an exchange: a win is the other side's loss, a
// half win its half loss and back; pending and a return stay.
int MirroredChoice(int choice);

// Odds and stake as stored for an exchange side with commission c percent, and back again.
struct OddsStake {
    double odds;
    double stake;
};
OddsStake FoldCommission(int side, double odds, double stake, double commission);
OddsStake UnfoldCommission(int side, double storedOdds, double storedStake, double commission);

// Stored odds (folded with the side's commission; SideNone for plain odds) as the text their
// owner typed in the given format: the shortest text that ParseOdds reads and FoldCommission
// folds back to exactly the stored odds, so saving it unchanged stores the same value. Odds
// stored some other way get the shortest text that agrees with them at 10 significant digits.
// Written with the decimal separator in force.
QString TypedOddsText(double storedOdds, int side, double commission, int oddsFormat);
// The decimal odds as typed behind stored odds: TypedOddsText in decimal format, read back.
double TypedOdds(double storedOdds, int side, double commission);

// n! in 64 bits; n above 20 raises CombinationOverflow.
qint64 Factorial(int n);
// The number of k-leg combinations of n legs, exact; raises CombinationOverflow when it does not
// fit in 64 bits. k > n or k < 0 gives 0.
qint64 CountCombinations(int n, int k);
// The same with n and k as texts (as the dialogs hold them); texts that are no number count as 0.
qint64 CountCombinations(const QString& n, const QString& k);
