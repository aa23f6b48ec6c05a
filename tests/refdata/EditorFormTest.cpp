/*
 * Tests the reference-data editor: its six pages for sports, championships, rounds, teams, markets
 * and profiles. Covered are adding, renaming, deleting and merging entries, and how a change on
 * one page refreshes the choosers on the others. EditorDriver reaches the pages and lists by role.
 * ChoicePrompter answers input boxes and yes/no questions from scripted queues and records each
 * message shown, plus the choices and initial text of the last input box. Tests create data
 * directly in the test database, open the form, click buttons, and check the lists, the error
 * messages and the database rows.
 */
#include "refdata/TEditorForm.h"

#include "refdata/EditorPage.h"
#include "support/EventLog.h"
#include "support/Fixtures.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The editor's pages by role, wrapping the form's control names once.
struct EditorDriver {
    TEditorForm& form;
    EditorPage* sports() const { return form.TabSheet1; }
    EditorPage* champs() const { return form.TabSheet2; }
    EditorPage* rounds() const { return form.TabSheet5; }
    EditorPage* teams() const { return form.TabSheet3; }
    EditorPage* markets() const { return form.TabSheet4; }
    EditorPage* profiles() const { return form.TabSheet6; }

    // Returns the item texts in the list's display order, with alias lines included as shown, such
    // as "X -> Y".
    static QStringList lines(const EditorPage* page)
    {
        QStringList result;
        for (int i = 0; i < page->list()->count(); ++i) {
            result << page->list()->item(i)->text();
        }
        return result;
    }
    static QStringList choices(const QComboBox* box)
    {
        QStringList result;
        for (int i = 0; i < box->count(); ++i) {
            result << box->itemText(i);
        }
        return result;
    }
    // Matches on the text before " -> ", so an alias line is checked by its own name. Every item
    // not named is unchecked, so an empty list clears all checks.
    static void check(EditorPage* page, const QStringList& names)
    {
        for (int i = 0; i < page->list()->count(); ++i) {
            QListWidgetItem* item = page->list()->item(i);
            const bool checked = names.contains(item->text().section(QStringLiteral(" -> "), 0, 0));
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // With no exact match, value(0) gives a null item, and setting that clears the current item.
    static void select(EditorPage* page, const QString& line)
    {
        page->list()->setCurrentItem(page->list()->findItems(line, Qt::MatchExactly).value(0));
    }
    // An unknown sport gives index -1, which leaves the chooser with no choice.
    static void chooseSport(EditorPage* page, const QString& sport)
    {
        page->sportBox()->setCurrentIndex(page->sportBox()->findText(sport));
    }
};

// Records the choices the merge offers, besides what the scripted prompter records.
class ChoicePrompter : public ScriptedPrompter
{
public:
    QStringList lastChoices;
    QString lastInitial;
    // Records the offered choices and the initial text, then answers from the scripted queue like
    // the base class.
    QString input(const QString& caption, const QString& prompt, const QString& initial,
                  const QStringList& choices) override
    {
        lastChoices = choices;
        lastInitial = initial;
        return ScriptedPrompter::input(caption, prompt, initial, choices);
    }
};

class EditorFormTest : public ::testing::Test
{
protected:
    // Every message box and input box the form opens goes through m_prompter.
    EditorFormTest() { ctx().prompter = &m_prompter; }
    AppContext& ctx() { return m_tc.ctx(); }
    Database& db() { return m_tc.db(); }
    const QString& text(int i) { return ctx().lang[i]; }
    int count(const QString& sql) { return toInt(db().scalar(sql)); }
    QStringList errors() const { return m_prompter.errors(); }
    // Each call replaces and destroys any earlier form. The driver refers to the new one, so it
    // must not outlive the next call.
    EditorDriver open()
    {
        m_form = std::make_unique<TEditorForm>(ctx());
        m_form->show();
        return EditorDriver{*m_form};
    }
    // Builds the expected question text: the localized text, then the name in double quotes, then
    // a question mark.
    QString named(int i, const QString& name)
    {
        return text(i) + QStringLiteral(" \"") + name + QStringLiteral("\"?");
    }

    TestContext m_tc;
    ChoicePrompter m_prompter;
    // Declared last, so it is destroyed first, before the prompter and the context the form uses.
    std::unique_ptr<TEditorForm> m_form;
};

TEST_F(EditorFormTest, OpensOnTheSportsAndOffersTheSearchedSportsOnTheOtherPages)
{
    const int tennis = makeSport(db(), "Tennis");
    makeSport(db(), "Football");
    makeSport(db(), "Table tennis");
    makeTeam(db(), tennis, "Nadal");
    makeProfile(db(), "Main");
    EditorDriver d = open();
    EXPECT_EQ(d.form.windowTitle(), text(293));
    ASSERT_EQ(d.form.PageControl1->count(), 6);
    EXPECT_EQ(d.form.PageControl1->currentWidget(), d.sports());
    const QStringList captions = {text(280), text(290), text(282), text(291), text(292), text(333)};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d.form.PageControl1->tabText(i), captions[i]);
    }
    EXPECT_EQ(d.sports()->mergeButton()->text(), text(294));
    EXPECT_EQ(d.sports()->searchEdit()->maxLength(), 20);
    // Entries are sorted by name, and the first one is selected when the form opens.
    EXPECT_EQ(EditorDriver::lines(d.sports()), (QStringList{"Football", "Table tennis", "Tennis"}));
    EXPECT_EQ(d.sports()->list()->currentRow(), 0);
    EXPECT_EQ(EditorDriver::lines(d.profiles()), QStringList{"Main"});
    EXPECT_EQ(EditorDriver::choices(d.teams()->sportBox()),
              (QStringList{"Football", "Table tennis", "Tennis"}));
    // The chooser pages start with no sport chosen, so their lists are empty until one is picked.
    EXPECT_EQ(d.teams()->sportBox()->currentIndex(), -1);

    EditorDriver::chooseSport(d.teams(), "Tennis");
    EXPECT_EQ(EditorDriver::lines(d.teams()), QStringList{"Nadal"});
    // The sports search narrows the sports and the choosers, whose pages start over.
    d.sports()->searchEdit()->setText("TENNIS");
    EXPECT_EQ(EditorDriver::lines(d.sports()), (QStringList{"Table tennis", "Tennis"}));
    EXPECT_EQ(EditorDriver::choices(d.markets()->sportBox()), (QStringList{"Table tennis", "Tennis"}));
    EXPECT_TRUE(EditorDriver::lines(d.teams()).isEmpty());
    // The search ignores case and matches anywhere in the name: "ab" finds only "Table tennis".
    d.sports()->searchEdit()->setText("ab");
    EXPECT_EQ(EditorDriver::lines(d.sports()), QStringList{"Table tennis"});
}

TEST_F(EditorFormTest, AddingRefusesADuplicateUnderTheSameSportOnly)
{
    makeSport(db(), "Tennis");
    makeSport(db(), "Football");
    EditorDriver d = open();
    // No sport chosen: adding a team asks for no name and says why.
    d.teams()->addButton()->click();
    ASSERT_EQ(m_prompter.shown.size(), 1);
    EXPECT_EQ(errors(), QStringList{text(1228)});
    EXPECT_EQ(m_form->focusWidget(), d.teams()->sportBox());
    m_prompter.shown.clear();

    m_prompter.inputs << "Tennis"
                      << "Say \"yes\" 'now'";
    d.sports()->addButton()->click();
    EXPECT_EQ(errors(), QStringList{text(630)});
    // The quotes in this name must be stored and listed unchanged.
    d.sports()->addButton()->click();
    EXPECT_EQ(m_prompter.last().text, text(286));
    EXPECT_EQ(m_prompter.last().caption, text(4));
    EXPECT_EQ(d.sports()->list()->currentItem()->text(), "Say \"yes\" 'now'");
    // The refused duplicate sent no notification, and the accepted name sent exactly one.
    EXPECT_EQ(m_tc.events().names, QList<Vocabulary>{Vocabulary::Sports});

    // The same market name is accepted under each sport separately.
    for (const char* sport : {"Tennis", "Football"}) {
        EditorDriver::chooseSport(d.markets(), sport);
        m_prompter.inputs << "Total";
        d.markets()->addButton()->click();
        EXPECT_EQ(EditorDriver::lines(d.markets()), QStringList{"Total"});
    }
    m_prompter.inputs << "Total"
                      << "Two\tparts";
    // The markets page is still on the last sport chosen, so "Total" is a duplicate there. The tab
    // inside the second name is refused with its own message.
    d.markets()->addButton()->click();
    d.markets()->addButton()->click();
    EXPECT_EQ(errors(), (QStringList{text(630), text(642), text(870)}));
    EXPECT_EQ(count("select count(*) from bases"), 2);
}

TEST_F(EditorFormTest, RenameOffersTheOldNameAndRefusesATakenOne)
{
    const int sport = makeSport(db(), "Tennis");
    makeChamp(db(), sport, "ATP");
    makeChamp(db(), sport, "WTA");
    EditorDriver d = open();
    EditorDriver::chooseSport(d.champs(), "Tennis");
    EditorDriver::select(d.champs(), "WTA");
    m_prompter.inputs << "ATP"
                      << "WTA Tour";
    d.champs()->renameButton()->click();
    // The rename box opens with the current name, and a name already taken on the page is refused.
    EXPECT_EQ(m_prompter.lastInitial, "WTA");
    EXPECT_EQ(errors(), QStringList{text(633)});
    d.champs()->renameButton()->click();
    EXPECT_EQ(EditorDriver::lines(d.champs()), (QStringList{"ATP", "WTA Tour"}));
    EXPECT_EQ(d.champs()->list()->currentItem()->text(), "WTA Tour");
}

TEST_F(EditorFormTest, TheRoundsPageFollowsChangedChampionshipsAndKeepsItsChoice)
{
    const int sport = makeSport(db(), "Tennis");
    makeChamp(db(), sport, "ATP");
    makeChamp(db(), sport, "WTA");
    EditorDriver d = open();
    EditorDriver::chooseSport(d.rounds(), "Tennis");
    d.rounds()->champBox()->setCurrentIndex(d.rounds()->champBox()->findText("WTA"));
    // parentId is the id of the championship chosen on the rounds page, and 0 when none is chosen.
    const int wta = d.rounds()->parentId();
    ASSERT_NE(wta, 0);

    EditorDriver::chooseSport(d.champs(), "Tennis");
    m_prompter.inputs << "Davis Cup";
    d.champs()->addButton()->click();
    // Adding a championship reloads the rounds chooser but keeps its choice and its id.
    EXPECT_EQ(EditorDriver::choices(d.rounds()->champBox()), (QStringList{"ATP", "Davis Cup", "WTA"}));
    EXPECT_EQ(d.rounds()->champBox()->currentText(), "WTA");
    EXPECT_EQ(d.rounds()->parentId(), wta);

    // The chosen championship deleted: nothing is chosen on the rounds page any more.
    EditorDriver::check(d.champs(), {"WTA"});
    m_prompter.answers << true;
    d.champs()->deleteButton()->click();
    EXPECT_EQ(EditorDriver::choices(d.rounds()->champBox()), (QStringList{"ATP", "Davis Cup"}));
    EXPECT_EQ(d.rounds()->champBox()->currentIndex(), -1);
    EXPECT_EQ(d.rounds()->parentId(), 0);
}

TEST_F(EditorFormTest, DeletionRefusesAnEntryInUseAndGoesOnWithTheOtherCheckedOnes)
{
    const int tennis = makeSport(db(), "Tennis");
    makeSport(db(), "Chess");
    makeSport(db(), "Darts");
    makeTeam(db(), tennis, "Nadal");
    EditorDriver d = open();
    EditorDriver::check(d.sports(), {"Tennis", "Chess", "Darts"});
    // One answer is queued for each question. Tennis is used by a team, so it is refused without
    // being asked about.
    m_prompter.answers << true << false;
    d.sports()->deleteButton()->click();
    // In list order: Chess (Yes), Darts (No), Tennis (refused).
    ASSERT_EQ(m_prompter.shown.size(), 3);
    EXPECT_EQ(m_prompter.shown.at(0).text, named(289, "Chess"));
    EXPECT_EQ(m_prompter.shown.at(0).caption, QString()); // the question caption
    EXPECT_EQ(m_prompter.shown.at(1).text, named(289, "Darts"));
    // The refusal names the entry and a bet count of 0, because a team, not a bet, is what keeps
    // it in use.
    EXPECT_EQ(errors(), QStringList{text(288) + "\n" + text(1231).arg("\"Tennis\"", "0")});
    EXPECT_EQ(EditorDriver::lines(d.sports()), (QStringList{"Darts", "Tennis"}));
}

TEST_F(EditorFormTest, MergingTwoSportsLeavesAnAliasThatCanThenBeDeleted)
{
    BetWorld w = BetWorld::make(db());
    const int socker = makeSport(db(), "Socker");
    BetWorld a = w;
    a.sport = socker;
    makeSingle(db(), a, 2, 10);
    makeMultiLeg(db(), a, BetExpress, {1.5, 2}, {OutcomePending, OutcomePending}, 10);
    EditorDriver d = open();

    // A merge needs at least two checked entries. With one, an error is shown and nothing is
    // asked.
    EditorDriver::check(d.sports(), {"Socker"});
    d.sports()->mergeButton()->click();
    EXPECT_EQ(errors(), QStringList{text(311)});

    EditorDriver::check(d.sports(), {"Socker", "Football"});
    m_prompter.inputs << "Football";
    // The chosen target stays. Every other checked entry becomes an alias of it, and its bets move
    // to the target.
    d.sports()->mergeButton()->click();
    EXPECT_EQ(m_prompter.lastChoices, (QStringList{"Football", "Socker"}));
    EXPECT_EQ(m_prompter.last().text, text(298) + " \"Socker\" " + text(299) + " \"Football\"?");
    EXPECT_EQ(count(QStringLiteral("select count(*) from bets where id_sport_bet=%1").arg(w.sport)), 3);
    EXPECT_EQ(EditorDriver::lines(d.sports()), (QStringList{"Football", "Socker -> Football"}));
    EXPECT_EQ(m_tc.events().names, QList<Vocabulary>{Vocabulary::Sports});

    // The alias cannot be a target, the target cannot be merged into another.
    makeSport(db(), "Tennis");
    // fill reloads the list so the sport inserted directly into the database appears.
    d.sports()->fill();
    EditorDriver::check(d.sports(), {"Socker", "Tennis"});
    m_prompter.inputs << "Socker";
    d.sports()->mergeButton()->click();
    // An alias cannot be a merge target, and an entry that already has aliases cannot be merged
    // into another one.
    EXPECT_EQ(errors().last(), text(344) + " \"Socker\" " + text(345));
    EditorDriver::check(d.sports(), {"Football", "Tennis"});
    m_prompter.inputs << "Tennis";
    d.sports()->mergeButton()->click();
    EXPECT_EQ(errors().last(), text(631) + " \"Football\" " + text(632));

    // With nothing checked, delete acts on the selected line. The alias can go because its bets
    // now belong to the target.
    EditorDriver::check(d.sports(), {});
    EditorDriver::select(d.sports(), "Socker -> Football");
    d.sports()->deleteButton()->click();
    EXPECT_EQ(EditorDriver::lines(d.sports()), (QStringList{"Football", "Tennis"}));
}

TEST_F(EditorFormTest, NoEndsATeamMergeButOnlySkipsOneSport)
{
    BetWorld w = BetWorld::make(db());
    const int t3 = makeTeam(db(), w.sport, "Spurs");
    const int alias = makeTeam(db(), w.sport, "Gunners");
    // Makes Gunners an alias of the world's first team through SQL, without going through the
    // editor.
    db().exec(QStringLiteral("update teams set id_subst_team=%1 where id_team=%2").arg(w.team1).arg(alias));
    EditorDriver d = open();
    EditorDriver::chooseSport(d.teams(), "Football");
    EXPECT_EQ(EditorDriver::lines(d.teams()),
              (QStringList{"Arsenal", "Chelsea", "Gunners -> Arsenal", "Spurs"}));

    // An alias as target: its message has the name attached without spaces.
    EditorDriver::check(d.teams(), {"Gunners", "Spurs"});
    m_prompter.inputs << "Gunners";
    d.teams()->mergeButton()->click();
    // Unlike the sports messages, this one has no spaces around the quoted name.
    EXPECT_EQ(errors().last(), text(496) + "\"Gunners\"" + text(497));

    EditorDriver::check(d.teams(), {"Chelsea", "Spurs", "Arsenal"});
    m_prompter.inputs << "Arsenal";
    // On the teams page, No for the first entry asked about ends the whole merge. The count of 1
    // is the alias made above, and Spurs keeps 0.
    m_prompter.answers << false;
    d.teams()->mergeButton()->click();
    // Chelsea is asked first (Arsenal is the target); No ends the merge, so Spurs stays as it is.
    EXPECT_EQ(count("select count(*) from teams where id_subst_team is not null and id_subst_team<>0"), 1);
    EXPECT_EQ(m_prompter.last().text, text(309) + " \"Chelsea\" " + text(310) + " \"Arsenal\"?");
    EXPECT_EQ(toInt(db().scalar(QStringLiteral("select id_subst_team from teams where id_team=%1").arg(t3))),
              0);

    makeSport(db(), "Chess");
    makeSport(db(), "Darts");
    d.sports()->fill();
    EditorDriver::check(d.sports(), {"Chess", "Darts", "Football"});
    m_prompter.inputs << "Football";
    // On the sports page, No skips only that entry: Chess stays and Darts still becomes an alias.
    m_prompter.answers << false << true;
    d.sports()->mergeButton()->click();
    EXPECT_EQ(EditorDriver::lines(d.sports()), (QStringList{"Chess", "Darts -> Football", "Football"}));
}

TEST_F(EditorFormTest, AFailedMergeIsShownAndLeavesTheEntryWhileEarlierOnesStayMerged)
{
    BetWorld w = BetWorld::make(db());
    BetWorld a = w, b = w;
    a.sport = makeSport(db(), "Alpha");
    // Alpha's market has no same-named market under Football, while Beta's does and has to be
    // folded into it.
    a.base = makeBase(db(), a.sport, "Only alpha");
    b.sport = makeSport(db(), "Beta");
    b.base = makeBase(db(), b.sport, "1X2"); // folds into Football's market
    makeSingle(db(), a, 2, 10);
    makeSingle(db(), b, 2, 10);
    // The temporary trigger aborts any deletion from bases. Folding Beta's market needs such a
    // deletion, while moving Alpha's market does not.
    db().exec(QStringLiteral("create temp trigger fail_fold before delete on bases "
                             "begin select raise(abort, 'injected failure'); end"));
    EditorDriver d = open();
    EditorDriver::check(d.sports(), {"Alpha", "Beta", "Football"});
    m_prompter.inputs << "Football";
    d.sports()->mergeButton()->click();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().startsWith(text(929)));
    EXPECT_TRUE(errors().first().contains("injected failure"));
    // Alpha was merged before the failure and stays merged. Beta's bet and market still belong to
    // Beta.
    EXPECT_EQ(EditorDriver::lines(d.sports()), (QStringList{"Alpha -> Football", "Beta", "Football"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from bets where id_sport_bet=%1").arg(b.sport)), 1);
    EXPECT_EQ(count(QStringLiteral("select id_sport_base from bases where id_base=%1").arg(b.base)), b.sport);
}

} // namespace

TEST_F(EditorFormTest, ARoundNeedsAChampionshipChosenAndSaysSo)
{
    const int tennis = makeSport(db(), "Tennis");
    makeChamp(db(), tennis, "Wimbledon");
    EditorDriver d = open();
    EditorDriver::chooseSport(d.rounds(), "Tennis");
    // A sport is chosen but no championship, so the add stops with an error, moves focus to the
    // championship chooser and writes no row.
    d.rounds()->addButton()->click();
    EXPECT_EQ(errors(), QStringList{text(1229)});
    EXPECT_EQ(m_form->focusWidget(), d.rounds()->champBox());
    EXPECT_EQ(count("select count(*) from tours"), 0);
}

TEST_F(EditorFormTest, TheMergeTargetListStartsOnTheFirstEntryAndAnEmptyChoiceSaysWhy)
{
    makeSport(db(), "Socker");
    makeSport(db(), "Football");
    EditorDriver d = open();
    EditorDriver::check(d.sports(), {"Socker", "Football"});
    m_prompter.inputs << "";
    d.sports()->mergeButton()->click();
    // The target box opens on the first entry in sorted order. An empty answer gives an error and
    // merges nothing.
    EXPECT_EQ(m_prompter.lastInitial, "Football");
    EXPECT_EQ(errors(), QStringList{text(1230)});
    EXPECT_EQ(EditorDriver::lines(d.sports()), (QStringList{"Football", "Socker"}));
    // Cancel stays silent.
    m_prompter.inputs << "-1";
    d.sports()->mergeButton()->click();
    EXPECT_EQ(errors().size(), 1);
}

TEST_F(EditorFormTest, AnEntryInUseNamesItselfAndHowManyBetsUseIt)
{
    BetWorld w = BetWorld::make(db());
    makeSingle(db(), w, 2, 10);
    makeSingle(db(), w, 3, 10);
    // An express of two legs is one bet.
    makeMultiLeg(db(), w, BetExpress, {1.5, 2}, {OutcomePending, OutcomePending}, 10);
    EditorDriver d = open();
    EditorDriver::chooseSport(d.teams(), "Football");
    const QString team = d.teams()->list()->item(0)->text();
    EditorDriver::select(d.teams(), team);
    d.teams()->deleteButton()->click();
    EXPECT_EQ(errors(), QStringList{text(304) + "\n" + text(1231).arg("\"" + team + "\"", "3")});
}

TEST_F(EditorFormTest, ANameDifferingOnlyInCaseIsRefusedInEveryScript)
{
    makeSport(db(), "Tennis");
    makeSport(db(), "Футбол");
    EditorDriver d = open();
    // Duplicates are compared without regard to case, for Cyrillic names as well as Latin ones.
    // Only the third name is new.
    m_prompter.inputs << "tennis"
                      << "ФУТБОЛ"
                      << "Table tennis";
    for (int i = 0; i < 3; ++i) {
        d.sports()->addButton()->click();
    }
    EXPECT_EQ(errors(), (QStringList{text(630), text(630)}));
    // The list's order follows the machine's language; the names are what counts here.
    QStringList names = EditorDriver::lines(d.sports());
    names.sort();
    EXPECT_EQ(names, (QStringList{"Table tennis", "Tennis", "Футбол"}));
}
