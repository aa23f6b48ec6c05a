#pragma once

#include <QList>
#include <QString>

// The fields of the bet dialog that a check can send the focus to.
enum class EntryField { Outcome, Bookie, Account, Profile, Stake, Exchange, Odds, Sport, Team1, Champ, Base };

// What the user typed into the bet dialog for one bet or leg, as the checks read it.
struct TypedEntry {
    int type = 1; // bet type code
    bool importing = false;
    int outcomeChoice = 0; // 0 pending … 5 half loss
    QString result;
    bool bookieSelected = false;
    QString account;
    QString profile;
    QString stake;
    bool exchangeVisible = false;
    bool back = false;
    bool lay = false;
    QString odds;
    int oddsFormat = 0;
    QString sport, team1, champ, base;
};

// One failed check: an error box, or a Yes/No question that stops the save on one answer.
struct EntryCheck {
    enum Kind { Refuse, AskStopOnYes, AskStopOnNo };
    Kind kind = Refuse;
    int text = 0;    // language text index; -1 when `message` holds the text
    QString message; // the conversion error of fractional odds
    EntryField field = EntryField::Odds;
};

// Every check the entry fails, in the order the dialog asks them. The dialog walks the list: an
// error ends the save, a question ends it on its stopping answer and otherwise goes on.
QList<EntryCheck> CheckBetEntry(const TypedEntry& entry);

// The typed odds as decimal odds (-1 when they are no number); fractional odds that do not convert
// raise OddsError.
double EntryOdds(const TypedEntry& entry);

// The probability box after saving: empty when it is no number, "100" above 100, "0" below 0.
QString NormalizeProbability(const QString& text);
