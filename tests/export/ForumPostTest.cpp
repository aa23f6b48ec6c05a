/*
 * Checks forum post generation on list records built from TestBet: numbering with sub-letters,
 * colours by outcome, placeholder replacement, neutralising forum tags in names, the summary line,
 * and leaving out unmarked bets. It also saves and loads template files. generate starts a
 * ForumNumbering from the given text, passes it by reference to GenerateForumPost and returns it
 * with the lines, so tests can read the number the post ended on. Each post begins with the
 * template's first line (the font line), so bet lines start at index 1.
 */
#include "export/ForumPost.h"
#include "export/ForumTemplateFile.h"

#include "ExportRows.h"
#include "betlist/ListCounters.h"
#include "betlist/StatTexts.h"
#include "core/LangTexts.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
LangTexts englishTexts()
{
    LangTexts lang;
    // Reads the English language file from the source tree, so the tests depend on that file being
    // present.
    lang.load(SourceDir() + QStringLiteral("/Lang/English.lng"));
    return lang;
}

// Templates that show only what a test looks at, without colours.
ForumTemplates plainTemplates()
{
    ForumTemplates t = DefaultForumTemplates();
    // With all four colours set to "No color" no colour tags are added, so lines can be compared
    // as plain text.
    t.colours = {"No color", "No color", "No color", "No color"};
    return t;
}

struct Post {
    QStringList lines;
    ForumNumbering numbering;
};

Post generate(const QList<TestBet>& bets, const ForumTemplates& t, const QString& firstNumber = "1",
              SummaryTexts summary = {}, ListCounters marked = {})
{
    Post post;
    // Started before generation and updated by it, so post.numbering holds the last number used.
    post.numbering = StartForumNumbering(firstNumber);
    post.lines = GenerateForumPost(recordsOf(bets), t, englishTexts(), summary, marked, post.numbering);
    return post;
}

// Every bet built here is a one-leg single dated 2024-03-01 unless a date is given, which is what
// makes bets of the same team and market share a day.
TestBet single(int id, const QString& team1, const QString& base = "P1", const QString& date = "2024-03-01")
{
    TestBet b;
    b.id = id;
    b.legs[0].team1 = team1;
    b.legs[0].base = base;
    b.date = date;
    return b;
}
} // namespace

TEST(ForumPost, SameMatchMarketAndDayGetLetters)
{
    ForumTemplates t = plainTemplates();
    // Only the number, team and market are kept in the line.
    t.lines[ForumTemplates::Single] = "<id>> <team1> <base>";
    // List order is newest first: the post counts from the bottom up.
    const Post post = generate({single(5, "Other"), single(4, "Arsenal"), single(3, "Arsenal"),
                                single(2, "Arsenal"), single(1, "Arsenal", "P2")},
                               t, "7");
    // Bottom up, bet 1 (Arsenal P2) takes 7; bets 2, 3 and 4 share match, market and day, so they
    // take 8, 8a and 8b; bet 5 takes 9.
    EXPECT_EQ(post.lines.mid(1, 5), QStringList({"7> Arsenal P2", "8> Arsenal P1", "8a> Arsenal P1",
                                                 "8b> Arsenal P1", "9> Other P1"}));
    // The number ends on the last one used, 9, not the next free one.
    EXPECT_EQ(post.numbering.PostBetNumber, 9);
}

TEST(ForumPost, NumberThatIsNoIntegerStartsWithoutANumber)
{
    ForumTemplates t = plainTemplates();
    t.lines[ForumTemplates::Single] = "<id>> <team1>";
    const Post post = generate({single(3, "C"), single(2, "B"), single(1, "A")}, t, "abc");
    // With "abc" the first bet has no number at all, and counting goes on from 0.
    EXPECT_EQ(post.lines.mid(1, 3), QStringList({"> A", "0> B", "1> C"}));
    // Letters roll over like a counter: after z comes aa.
    EXPECT_EQ(NextSubLetter("z"), "aa");
    EXPECT_EQ(NextSubLetter("b"), "c");
}

TEST(ForumPost, TwoLegExpressHasHeaderAndNumberedLegs)
{
    TestBet express;
    // Type 2 with total "3.9" makes an express whose header shows K=3.9.
    express.type = 2;
    express.total = "3.9";
    express.stake = "20";
    express.payment = "58";
    express.legs = {TestLeg{}, TestLeg{}};
    express.legs[0].odds = "1.95";
    express.legs[0].outcome = "1.95";
    express.legs[1].team1 = "Leeds";
    express.legs[1].outcome = "2";
    express.legs[1].score = "2:0";
    const Post post = generate({express}, DefaultForumTemplates());
    // The font line, the header, two legs and the summary.
    ASSERT_EQ(post.lines.size(), 5);
    EXPECT_EQ(post.lines[1],
              "[COLOR=\"Blue\"]1> Express. K=3.9. Bet1. Stake: 20 EUR. Profit: +58 EUR.[/COLOR]");
    EXPECT_EQ(post.lines[2],
              "[COLOR=\"Blue\"] 1) Football. Premier. R1. Arsenal - Chelsea | P1 | 1.95 | [/COLOR]");
    EXPECT_EQ(post.lines[3],
              "[COLOR=\"Blue\"] 2) Football. Premier. R1. Leeds - Chelsea | P1 | 2 | 2:0[/COLOR]");
}

TEST(ForumPost, ColoursFollowOutcomesAndNoColorHasNoTags)
{
    TestBet pending = single(1, "Pending");
    pending.legs[0].odds = "1.8556";
    TestBet lost = single(2, "Lost");
    lost.legs[0].outcome = "0";
    lost.payment = "-10";
    TestBet returned = single(3, "Returned");
    returned.legs[0].outcome = "1";
    returned.payment = "0";
    const Post post = generate({returned, lost, pending}, DefaultForumTemplates());
    // Pending is Black, odds 1.8556 show as 1.856, and an unknown profit shows as "?".
    EXPECT_EQ(post.lines[1],
              "[COLOR=\"Black\"]1> Single. Football. Premier. R1. Pending - Chelsea | P1 | 1.856 | "
              "Bet1 | Stake: 10 EUR |  | Profit: ? EUR.[/COLOR]");
    EXPECT_TRUE(post.lines[2].startsWith("[COLOR=\"Red\"]2> ")) << post.lines[2].toStdString();
    EXPECT_TRUE(post.lines[2].endsWith("Profit: -10 EUR.[/COLOR]"));
    // A returned bet (payment 0) is Peru.
    EXPECT_TRUE(post.lines[3].startsWith("[COLOR=\"Peru\"]3> "));

    ForumTemplates t = DefaultForumTemplates();
    // The pending line takes the Ordinary colour; NoColourName removes its tags instead of writing
    // a colour.
    t.colours[ForumTemplates::Ordinary] = NoColourName();
    const Post plain = generate({pending}, t);
    EXPECT_TRUE(plain.lines[1].startsWith("1> Single."));
    EXPECT_FALSE(plain.lines[1].contains("[COLOR"));
}

TEST(ForumPost, LayLegAndPlaceholdersAreReplacedOnlyInTheTemplate)
{
    TestBet b = single(1, "<bookie> <id>");
    b.legs[0].side = "2";
    b.stake = "10.006";
    ForumTemplates t = plainTemplates();
    t.lines[ForumTemplates::Single] = "<id>|<team1>|<base>|<stake>|<date>|<unknown>|<bookie";
    // Placeholders are replaced only in the template: the name's "<bookie> <id>" stays as typed,
    // unknown "<unknown>" and unclosed "<bookie" stay, a lay leg (side 2) adds " (LAY)", and stake
    // 10.006 rounds to 10.01.
    EXPECT_EQ(generate({b}, t).lines[1], "1|<bookie> <id>|P1 (LAY)|10.01|2024-03-01|<unknown>|<bookie");
}

// A name holding the forum's own mark-up shows as typed: a WORD JOINER after each "[" keeps any
// forum from reading a tag there, while the template's own tags stay tags.
TEST(ForumPost, ForumTagsInNamesAreMadeInert)
{
    // U+2060 is inserted after each "[" of a name.
    const QString joiner(QChar(0x2060));
    struct Case {
        QString name;
        QString shown;
    };
    const Case cases[] = {
        {"[/COLOR]", "[" + joiner + "/COLOR]"},
        {"[COLOR=\"Red\"]Spartak", "[" + joiner + "COLOR=\"Red\"]Spartak"},
        {"[url=http://x.test]x[/url] [[b]]",
         "[" + joiner + "url=http://x.test]x[" + joiner + "/url] [" + joiner + "[" + joiner + "b]]"},
        {"Arsenal", "Arsenal"},
        {"A ] B", "A ] B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TestBet b = single(1, c.name);
        b.legs[0].base = c.name;
        ForumTemplates t = DefaultForumTemplates();
        t.lines[ForumTemplates::Single] = "[B]<team1>[/B]|<base>";
        const QString line = generate({b}, t).lines[1];
        // The template's [B] and [COLOR] tags stay tags, while the name is neutralised both in
        // team1 and in base.
        EXPECT_EQ(line, "[COLOR=\"Black\"][B]" + c.shown + "[/B]|" + c.shown + "[/COLOR]");
        EXPECT_EQ(NeutraliseForumTags(c.name), c.shown);
    }
}

TEST(ForumPost, SummaryUsesMarkedFiguresAndPendingTemplate)
{
    SummaryTexts summary;
    summary.MarkedTurnoverValue = "30";
    summary.MarkedTurnoverText = "30 USD";
    summary.MarkedProfitText = "+5 USD";
    summary.MarkedRoiText = "16.67%";
    summary.MarkedPendingText = "10 USD";
    ListCounters marked;
    marked.WinCount = 2;
    marked.LossCount = 1;
    marked.ReturnCount = 0;
    marked.PendingCount = 1;
    const ForumTemplates t = DefaultForumTemplates();
    // With a nonzero turnover the line has turnover, profit, ROI, the counts as
    // +wins-losses=returns, then pending.
    EXPECT_EQ(generate({single(1, "A")}, t, "1", summary, marked).lines.last(),
              "[B]Turnover: 30 USD   Profit: +5 USD   ROI: 16.67%  |  +2-1=0  |  Pending: 10 USD (1 "
              "bets)[/B][/FONT]");
    // A turnover value of "0" drops everything before the pending part.
    summary.MarkedTurnoverValue = "0";
    EXPECT_EQ(ForumSummaryLine(t, summary, marked), "[B]Pending: 10 USD (1 bets)[/B][/FONT]");
}

TEST(ForumPost, UnmarkedBetIsNotWritten)
{
    TestBet left = single(2, "Left out");
    // A mark of "0" and an empty mark both leave the bet out, since only "1" counts as marked.
    left.mark = "0";
    TestBet empty = single(3, "No mark");
    empty.mark = "";
    const Post post = generate({empty, left, single(1, "Kept")}, plainTemplates());
    EXPECT_EQ(post.lines.size(), 3);
    EXPECT_TRUE(post.lines[1].contains("Kept"));
    // Only the kept bet is numbered, so the post ends on 1.
    EXPECT_EQ(post.numbering.PostBetNumber, 1);
}

TEST(ForumTemplateFile, SavesAndLoadsVerbatim)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mine.qxt");
    ForumTemplates t = DefaultForumTemplates();
    // Semicolons, quotes, backslashes, tags and Cyrillic text must come back unchanged.
    t.lines[3] = "a;b, \"c\" \\d [COLOR=\"Red\"] Зенит";
    t.lines[4] = "two\nlines";
    t.colours = {"Gold", "Khaki", "No color", "Nonsense"};
    ASSERT_TRUE(SaveTemplateFile(path, t));
    const ForumTemplates back = LoadTemplateFile(path);
    EXPECT_EQ(back.lines[0], "[FONT=\"Courier New\"]");
    EXPECT_EQ(back.lines[3], t.lines[3]);
    // A line break inside a template comes back as one space.
    EXPECT_EQ(back.lines[4], "two lines");
    // Colour names are stored verbatim, even one no box lists.
    EXPECT_EQ(back.colours, t.colours);
}

TEST(ForumTemplateFile, UnreadableFileGivesEmptyTemplatesAndBlack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.qxt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The size 26 makes the three bytes after "x\n" part of the file, which a plain C string would
    // cut at the first null.
    f.write(QByteArray("[Template]\nTemplate1=x\n\0\0\xff", 26));
    f.close();
    for (const QString& file : {path, dir.filePath("missing.qxt")}) {
        const ForumTemplates t = LoadTemplateFile(file);
        for (const QString& line : t.lines) {
            // Even Template1=x, which comes before the bad bytes, is not read: a broken file gives
            // empty templates, the same as a missing one.
            EXPECT_TRUE(line.isEmpty());
        }
        for (const QString& colour : t.colours) {
            EXPECT_EQ(colour, "Black");
        }
    }
}
