/*
 * Tests how dialog texts become ViewSettings through ViewFromDialog, how named presets are stored,
 * read, refused and deleted, how Days limits the listed bets, and the ViewHistory back and forward
 * stacks. ViewFromDialog replaces a range text that is no number or below its limit with a
 * default, and the default depends on View or Preset use. A bad days text instead refuses the
 * whole dialog.
 */
#include "AnalysisFixture.h"

#include "analysis/Presets.h"
#include "analysis/ViewHistory.h"

#include <cmath>

namespace
{
class Presets : public AnalysisFixture
{
};

// Starts from the dialog values of a default ViewSettings and changes only the four range texts,
// so nothing else can cause a refusal.
ViewDialogValues typed(const QString& kMin, const QString& kMax, const QString& pMin, const QString& pMax)
{
    ViewDialogValues v = DialogValuesOf(ViewSettings());
    v.kMin = kMin;
    v.kMax = kMax;
    v.pMin = pMin;
    v.pMax = pMax;
    return v;
}
} // namespace

TEST(ViewValues, RangeTextsBelowTheirLimitsOrNoNumberAreReplaced)
{
    struct Case {
        const char *kMin, *kMax, *pMin, *pMax;
        double view[4];
        double preset[4];
    };
    // Both decimal marks are read ("3,25" gives 3.25), while "1e400" overflows a double and "nan"
    // is refused, so both fall back to the default. The defaults differ only in KMax: 1000000 for
    // View and 100 for Preset. Equal limits such as 1 and 1 are kept.
    const Case cases[] = {
        {"1.5", "3,25", "10", "90", {1.5, 3.25, 10, 90}, {1.5, 3.25, 10, 90}},
        {"", "", "", "", {1, 1000000, 0, 100}, {1, 100, 0, 100}},
        {"0.5", "0.99", "-1", "0.5", {1, 1000000, 0, 100}, {1, 100, 0, 100}},
        {"x", "1e400", "nan", "abc", {1, 1000000, 0, 100}, {1, 100, 0, 100}},
        {"1", "1", "0", "1", {1, 1, 0, 1}, {1, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        const ViewDialogValues v = typed(QString::fromUtf8(c.kMin), QString::fromUtf8(c.kMax),
                                         QString::fromUtf8(c.pMin), QString::fromUtf8(c.pMax));
        for (const auto& [use, expected] :
             {std::pair{ViewValuesUse::View, c.view}, std::pair{ViewValuesUse::Preset, c.preset}}) {
            const std::optional<ViewSettings> view = ViewFromDialog(v, use);
            ASSERT_TRUE(view);
            EXPECT_DOUBLE_EQ(view->KMin, expected[0]) << c.kMin;
            EXPECT_DOUBLE_EQ(view->KMax, expected[1]) << c.kMax;
            EXPECT_DOUBLE_EQ(view->PMin, expected[2]) << c.pMin;
            EXPECT_DOUBLE_EQ(view->PMax, expected[3]) << c.pMax;
        }
    }
}

TEST(ViewValues, TheNumberOfDaysIsCheckedBeforeAnythingIsTaken)
{
    // Days are taken from 1 to 100000, with surrounding spaces ignored, while zero, negatives,
    // 100001, empty and fractional texts refuse the dialog.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"100000", 100000},
        {" 30 ", 30},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"100001", std::nullopt},
        {"", std::nullopt},
        {"7.5", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& [text, days] : cases) {
        ViewDialogValues v = DialogValuesOf(ViewSettings());
        v.daysText = QString::fromUtf8(text);
        const std::optional<ViewSettings> view = ViewFromDialog(v, ViewValuesUse::View);
        EXPECT_EQ(view.has_value(), days.has_value()) << text;
        if (view && days) {
            EXPECT_EQ(view->Days, *days);
        }
        // The range ignores the days' text.
        v.range = true;
        v.begin = QDate(2024, 1, 1);
        v.end = QDate(2024, 1, 31);
        ASSERT_TRUE(ViewFromDialog(v, ViewValuesUse::View));
        EXPECT_EQ(ViewFromDialog(v, ViewValuesUse::View)->Days, -1);
    }
}

TEST_F(Presets, NamesWithQuotesWildcardsAndCyrillicAreStoredReadAndDeleted)
{
    ViewSettings view;
    view.Odinar = false;
    view.Days = 7;
    view.KMin = 1.5;
    view.HiddenSports = QString::number(hockey);
    view.Live = 2;
    view.Exchange = 3;
    // Quotes, LIKE wildcards and Cyrillic in a name must survive storing and reading as plain
    // text.
    const QStringList names{QStringLiteral("a \"quoted\" one"), QStringLiteral("it's"),
                            QStringLiteral("50%_x"), QStringLiteral("Футбол")};
    for (const QString& name : names) {
        EXPECT_EQ(InsertPreset(db, name, view), PresetInsert::Done) << name.toStdString();
        const std::optional<ViewSettings> back = LoadViewSettings(db, name);
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->Odinar);
        EXPECT_EQ(back->Days, 7);
        EXPECT_DOUBLE_EQ(back->KMin, 1.5);
        EXPECT_EQ(back->HiddenSports, QString::number(hockey));
        EXPECT_EQ(back->Live, 2);
        EXPECT_EQ(back->Exchange, 3);
        EXPECT_EQ(back->PresetName, name);
    }
    // A name that is already stored is refused, not overwritten.
    EXPECT_EQ(InsertPreset(db, names[1], view), PresetInsert::NameTaken);
    // The four inserted names plus one preset that was present before the test.
    EXPECT_EQ(PresetNames(db).size(), 5);
    // "50%_x" deletes that row only, not a like match.
    DeletePreset(db, names[2]);
    EXPECT_EQ(PresetNames(db).size(), 4);
    EXPECT_FALSE(PresetNames(db).contains(names[2]));
}

TEST_F(Presets, DefaultCannotBeDeletedButCanBeOverwritten)
{
    // "Default" is refused, an empty name or one equal to ctx.lang[711] counts as no name, and any
    // other name is allowed.
    EXPECT_EQ(CheckPresetDelete(QStringLiteral("Default"), ctx.lang[711]), PresetDeleteCheck::IsDefault);
    EXPECT_EQ(CheckPresetDelete(QString(), ctx.lang[711]), PresetDeleteCheck::NoName);
    EXPECT_EQ(CheckPresetDelete(ctx.lang[711], ctx.lang[711]), PresetDeleteCheck::NoName);
    EXPECT_EQ(CheckPresetDelete(QStringLiteral("Mine"), ctx.lang[711]), PresetDeleteCheck::Allowed);
    ViewSettings view;
    view.Trade = false;
    view.KMax = 100;
    // SavePreset overwrites only an existing preset, so "Default" is saved while "Missing" returns
    // false.
    EXPECT_TRUE(SavePreset(db, QStringLiteral("Default"), view));
    EXPECT_FALSE(LoadViewSettings(db, QStringLiteral("Default"))->Trade);
    EXPECT_DOUBLE_EQ(LoadViewSettings(db, QStringLiteral("Default"))->KMax, 100);
    EXPECT_FALSE(SavePreset(db, QStringLiteral("Missing"), view));
}

TEST_F(Presets, OneDayAndEverything)
{
    const int old = bet(w.sport, w.champ, w.team1, w.team2);
    db.exec(QStringLiteral("update bets set date_bet=:1 where id_bet=:2"), {QDate(1981, 5, 1), old});
    const int yesterday = bet(w.sport, w.champ, w.team1, w.team2);
    db.exec(QStringLiteral("update bets set date_bet=:1 where id_bet=:2"), {today.addDays(-1), yesterday});
    // Days = 1 lists the four earlier bets but not yesterday's, Days = 2 adds it, and 100000 days
    // reach back to 1981.
    ctx.view.Days = 1;
    EXPECT_EQ(listed(), (QList<int>{arsenalChelsea, chelseaLeicester, spartakDynamo, rangersSpartak}));
    ctx.view.Days = 2;
    EXPECT_EQ(listed().size(), 5);
    ctx.view.Days = 100000;
    EXPECT_EQ(listed().size(), 6);
}

TEST(ViewHistoryStacks, BackThreeTimesThenNothingThenForward)
{
    ViewHistory h;
    ViewSettings current;
    current.PresetName = QStringLiteral("first");
    for (const char* next : {"second", "third", "fourth"}) {
        // Each push stores the settings being left, so after three pushes current is "fourth".
        h.push(ViewHistory::Back, current);
        current.PresetName = QString::fromLatin1(next);
    }
    for (const char* expected : {"third", "second", "first"}) {
        // Each step back returns the newest saved settings and moves current onto the forward
        // stack, which is why three steps leave three entries there.
        const std::optional<ViewSettings> back = h.step(ViewHistory::Back, current);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->PresetName, QString::fromLatin1(expected));
        current = *back;
    }
    EXPECT_FALSE(h.step(ViewHistory::Back, current));
    EXPECT_EQ(h.size(ViewHistory::Forward), 3);
    const std::optional<ViewSettings> forward = h.step(ViewHistory::Forward, current);
    ASSERT_TRUE(forward);
    // Stepping forward from "first" returns "second" and pushes "first" onto the back stack, which
    // gives it size 1.
    EXPECT_EQ(forward->PresetName, QStringLiteral("second"));
    EXPECT_EQ(h.size(ViewHistory::Back), 1);
}

TEST(ViewHistoryStacks, TheTwentyFirstPushLosesTheOldest)
{
    ViewHistory h;
    for (int i = 1; i <= 21; ++i) {
        ViewSettings v;
        v.PresetName = QString::number(i);
        h.push(ViewHistory::Forward, v);
    }
    // After 21 pushes the stack holds only Depth entries, and the oldest, "1", is gone.
    EXPECT_EQ(h.size(ViewHistory::Forward), ViewHistory::Depth);
    ViewSettings current;
    QString last;
    // Steps return the newest entry first, so the last one returned is the oldest kept, "2".
    while (std::optional<ViewSettings> v = h.step(ViewHistory::Forward, current)) {
        last = v->PresetName;
    }
    EXPECT_EQ(last, QStringLiteral("2"));
}
