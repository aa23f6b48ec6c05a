#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class LangTexts;
struct ListedBetRecord;
struct ListCounters;
struct SummaryTexts;

// The ten line templates of a forum post (Edit0 … Edit9) and the four colour names (ordinary
// lines, won, lost, returned).
struct ForumTemplates {
    enum Line {
        First = 0,
        Single = 1,
        ExpressHeader = 2,
        SystemHeader = 3,
        ComboLeg = 4,
        SurebetHeader = 5,
        SurebetLeg = 6,
        Bonus = 7,
        Summary = 8,
        PendingSummary = 9,
        LineCount = 10
    };
    enum Colour { Ordinary = 0, Won = 1, Lost = 2, Returned = 3, ColourCount = 4 };
    std::array<QString, LineCount> lines;
    std::array<QString, ColourCount> colours;
};

// The templates and colours a new dialog starts with.
ForumTemplates DefaultForumTemplates();
// The 33 colour names the colour lists offer, "No color" last.
const QStringList& ForumColourNames();
// The colour of "No color": lines in it get no tags.
QString NoColourName();

// The number of the current bet and its letter for bets on the same event.
struct ForumNumbering {
    int PostBetNumber = 0;
    QString PostSubLetter;
};

// The numbering a post starts with from the text of the first-number edit: one less than the
// number, or -2 when the text is no integer (the first bet then goes without a number).
ForumNumbering StartForumNumbering(const QString& firstNumberText);
// The letter after `letter` ("" → "a" … "z" → "aa").
QString NextSubLetter(const QString& letter);

// A value put into a post with the forum's own tags made inert: a WORD JOINER (U+2060, a
// zero-width character that Unicode defines as invisible and never a line break) follows each
// "[", so "[/COLOR]" in a name shows as typed and no forum reads it as a tag.
QString NeutraliseForumTags(const QString& value);

// A template with its placeholders replaced by the values of the bet's leg `leg`. The template
// is read once from left to right and the values are never read again, so a name holding a
// placeholder stays as it is; forum tags in the values are neutralised.
// Odds show in `oddsFormat` (the settings' OddsType).
QString ExpandTemplate(const QString& templ, const ListedBetRecord& bet, int leg,
                       const ForumNumbering& numbering, const LangTexts& lang, int oddsFormat = 0);

// A line wrapped in the colour's tags; as it is for an empty colour or "No color".
QString ColourLine(const QString& line, const QString& colour);

// The summary line of a post from the marked bets' figures: the pending template when the marked
// bets have no settled turnover.
QString ForumSummaryLine(const ForumTemplates& templates, const SummaryTexts& summary,
                         const ListCounters& marked);

// A whole post: the first line, the marked bets from the oldest (bottom of the list) up, and the
// summary line. `numbering` starts as StartForumNumbering gave it and ends at the last bet.
QStringList GenerateForumPost(const std::vector<ListedBetRecord>& bets, const ForumTemplates& templates,
                              const LangTexts& lang, const SummaryTexts& summary, const ListCounters& marked,
                              ForumNumbering& numbering, int oddsFormat = 0);
