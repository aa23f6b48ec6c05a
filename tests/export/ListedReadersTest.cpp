// The report and the forum post read the list's typed records: names stored with the list's leg
// mark or the forum's tags (by an older program or a restored backup) keep every leg in place.
#include "betlist/ListFixture.h"
#include "betlist/ListedRecords.h"
#include "core/Numbers.h"
#include "export/BetReport.h"
#include "export/ForumPost.h"

namespace
{
class ListedReaders : public ListFixture
{
protected:
    // Names no dialog takes today, written straight into the journal.
    const QStringList names = {QStringLiteral("Real|=|2. Madrid"),
                               QStringLiteral("[/COLOR][COLOR=\"Red\"]Spartak[/COLOR]"),
                               QStringLiteral("Zenit; \"St\" <b>|=|")};
    const QList<double> odds = {1.5, 2.25, 3.1};

    // A won 3-leg express whose first teams carry the names, listed and read as records.
    std::vector<ListedBetRecord> oddExpress()
    {
        const int id = multi(BetExpress, odds, odds, 10, 94.63);
        for (int leg = 0; leg < names.size(); ++leg) {
            db.exec(QStringLiteral("update bets set id_team1_bet=:1 where id_bet=:2 and param3_bet=:3"),
                    {makeTeam(db, w.sport, names.at(leg)), id, leg});
        }
        return ReadListedBets(refresh().rows);
    }
};
} // namespace

TEST_F(ListedReaders, ReportShowsEachLegOfAnExpressWithItsOwnNameAndOdds)
{
    const std::vector<ListedBetRecord> bets = oddExpress();
    ASSERT_EQ(bets.size(), 1u);
    ASSERT_EQ(bets.front().legs.size(), 3u);
    const BetReport report = BuildBetReport(bets, ctx.lang, QStringLiteral("USD"), false);
    ASSERT_EQ(report.lines.size(), 5u);
    EXPECT_EQ(report.lines[0].kind, ReportLine::Header);
    EXPECT_TRUE(report.lines[0].text.contains(QStringLiteral("K=10.4625")))
        << report.lines[0].text.toStdString();
    for (int leg = 0; leg < 3; ++leg) {
        SCOPED_TRACE(leg);
        const ReportLine& line = report.lines[static_cast<size_t>(leg + 1)];
        EXPECT_EQ(line.kind, ReportLine::Leg);
        EXPECT_EQ(line.text, QStringLiteral("%1. Football >> %2 - Chelsea: 1X2   %3   ")
                                 .arg(leg + 1)
                                 .arg(names.at(leg), ShortestText(odds.at(leg))));
    }
    EXPECT_EQ(report.lines[4].kind, ReportLine::Result);
    EXPECT_TRUE(report.lines[4].text.endsWith(QStringLiteral(" 94.63 USD")))
        << report.lines[4].text.toStdString();
    ASSERT_EQ(report.fields.size(), 1u);
    EXPECT_EQ(report.fields.front().event,
              QStringLiteral("Football >> %1 - Chelsea | Football >> %2 - Chelsea | "
                             "Football >> %3 - Chelsea")
                  .arg(names.at(0), names.at(1), names.at(2)));
    EXPECT_DOUBLE_EQ(*report.fields.front().odds, 1.5 * 2.25 * 3.1);
}

TEST_F(ListedReaders, ForumPostShowsEachLegWithItsNameAndNoTagOfItsOwn)
{
    const std::vector<ListedBetRecord> bets = oddExpress();
    ForumNumbering numbering = StartForumNumbering(QStringLiteral("1"));
    const QStringList post =
        GenerateForumPost(bets, DefaultForumTemplates(), ctx.lang, SummaryTexts{}, ListCounters{}, numbering);
    // The first line, the header, three legs and the summary.
    ASSERT_EQ(post.size(), 6) << post.join('\n').toStdString();
    for (int leg = 0; leg < 3; ++leg) {
        SCOPED_TRACE(leg);
        const QString& line = post.at(leg + 2);
        EXPECT_TRUE(line.startsWith(QStringLiteral("[COLOR=\"Blue\"] %1) ").arg(leg + 1)))
            << line.toStdString();
        EXPECT_TRUE(line.contains(NeutraliseForumTags(names.at(leg)) + QStringLiteral(" - Chelsea | 1X2 | ") +
                                  ShortestText(odds.at(leg)) + QStringLiteral(" |")))
            << line.toStdString();
        // Only the line's own colour tags remain tags.
        EXPECT_EQ(line.count(QStringLiteral("[COLOR")), 1) << line.toStdString();
        EXPECT_EQ(line.count(QStringLiteral("[/COLOR]")), 1) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QStringLiteral("[/COLOR]")));
    }
}
