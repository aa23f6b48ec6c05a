/*
 * Runs the dialog that enters a new bet, edits a stored one or copies one under a new id. loadBet
 * runs first and leaves the opened bet's names in the m_pre fields. After that each list is
 * filled, and the change handler of the box above refills the boxes below it: sport to
 * championship, round and teams; bookmaker to account and balance. Programmatic refills run under
 * a Quiet guard on m_quiet, and TypeComboBoxChange only looks up the bookmaker while m_quiet is 0.
 * Saving checks the typed fields, then hands one draft leg and its money to saveSingle or, for a
 * combination, to AddLeg; done stores the last choices and clears the scratch legs.
 */
#include "journal/TAddBetForm.h"

#include "shell/DraftRefusalText.h"
#include "shell/AppContext.h"
#include "shell/NameRefusalText.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/Prompter.h"
#include "journal/AccountLookup.h"
#include "journal/BetCodes.h"
#include "journal/ClosingOdds.h"
#include "journal/BetEntryCheck.h"
#include "journal/BetRecord.h"
#include "journal/ComboLegs.h"
#include "journal/RefLookup.h"
#include "journal/StoredBet.h"
#include "widgets/UpDownButtons.h"
#include "widgets/TabChain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

namespace
{
// The section of the settings file that the AutoComplete flag is read from.
const QString Options = QStringLiteral("Options");

} // namespace

TAddBetForm::TAddBetForm(AppContext& ctx, const QString& betId, bool copy, const QString& importText,
                         QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_entry(ctx.db, {ctx.settings.OddsType, ctx.settings.TeamChamp}),
      m_betId(betId)
{
    KeepTabsInReadingOrder(this);
    setObjectName(QStringLiteral("AddBetForm"));
    buildControls();

    // Opening, step by step: settings, lists, the bet itself, the layout of its type, the names.
    CheckBox1->setChecked(IniFile(ctx.iniPath()).readBool(Options, QStringLiteral("AutoComplete"), false));
    CheckBox1Click();
    Edit2->setText(ctx.settings.DefaultOdds);
    // -1 means no commission was typed for this bet and no leg is under edit; loadBet sets the
    // commission for an exchange row, and BookieComboBoxChange prefers it on an exchange.
    m_editedCommission = -1;
    m_legUnderEdit = -1;
    m_legUnderEditShownFrom.reset();
    // Starts from no scratch legs; loadBet may then fill them with a combination's legs through
    // LoadCombination.
    ClearCombo(ctx.db);

    // A new bet starts dated today at the first type; an opened bet takes both its type and its
    // date from loadBet.
    if (!editing()) {
        setWindowTitle(ctx.lang[200]);
        DateTimePicker->setDate(QDate::currentDate());
        TypeComboBox->setCurrentIndex(0);
    } else {
        loadBet(copy);
    }
    // The type layout is applied before the stored system k is selected. The list starts at k = 2,
    // so the index is k − 2; for example, a 3-of-n system selects index 1.
    TypeComboBoxChange();
    if (typeCode() == BetSystem && m_loadedSystemK >= 2) {
        SystemComboBox->setCurrentIndex(m_loadedSystemK - 2);
    }
    // Each list is filled before its change handler runs, so the handler refills the dependent
    // boxes from the m_pre names that loadBet left.
    fillSportList();
    SportComboBoxChange();
    fillBookieList();
    BookieComboBoxChange();
    fillProfileList();
    // The bookmaker change cleared the status bar; a loaded system shows its combinations again.
    SystemComboBoxChange();
    // The change handlers were called by hand above; they are connected only now.
    connectHandlers();
    for (QComboBox* box :
         {SportComboBox, ChampComboBox, TourComboBox, BaseComboBox, Team1ComboBox, Team2ComboBox}) {
        box->installEventFilter(this);
    }
    // Imported text is applied last, over the fully built and filled dialog.
    if (!importText.isEmpty()) {
        importBetText(importText);
    }
}

TAddBetForm::~TAddBetForm() = default;

void TAddBetForm::loadBet(bool copy)
{
    // The legs are read through the list join, so a bet with missing references reads as empty. In
    // that case the dialog keeps only its title and a locked type.
    const QList<StoredBetRow> rows = ReadStoredBet(m_ctx.db, m_betId.toInt());
    if (copy) {
        setWindowTitle(m_ctx.lang[200]);
        // A copy keeps the loaded values but drops the id, so saving writes a new bet.
        m_betId = QStringLiteral("-1");
    } else {
        setWindowTitle(m_ctx.lang[272]);
    }
    // The type cannot change once a bet is loaded, whether it is edited or copied.
    TypeComboBox->setEnabled(false);
    if (rows.isEmpty()) {
        return;
    }
    const StoredBetRow& first = rows.first();
    const BetRecord& b = first.bet;
    // Type codes start at 1, while the type list starts at index 0.
    TypeComboBox->setCurrentIndex(b.type - 1);
    // Every type keeps its date, so an edited combination is not moved to today.
    DateTimePicker->setDate(b.date);
    m_preBookie = first.bookie;
    m_preAccount = first.account;
    m_preAccountId = b.accountId;
    m_preProfile = first.profile;
    // Combinations get their legs from LoadCombination and only the shared fields from here. A
    // surebet has no single stake to show.
    if (b.type == BetExpress || b.type == BetSystem || b.type == BetSurebet) {
        LoadCombination(m_ctx.db, b.id);
        m_loadedSystemK = b.systemK;
        if (b.type != BetSurebet) {
            Edit1->setText(ShortestText(b.stake));
        }
        return;
    }
    m_preSport = first.sport;
    m_preChamp = first.champ;
    m_preTour = first.tour;
    m_preBase = first.base;
    m_preTeam1 = first.team1;
    m_preTeam2 = first.team2;
    CheckBox2->setChecked(b.live);
    Edit3->setText(b.note);
    ResultEdit->setText(b.result);
    Edit1->setText(ShortestText(b.stake));
    // A bonus has no odds, probability or outcome to show.
    if (b.type == BetBonus) {
        return;
    }
    // A stored probability of 0 is shown as an empty box.
    ProbComboBox->setEditText(b.prob == 0 ? QString() : ShortestText(b.prob));
    // For an exchange row the stored stake and odds are not the typed ones (a lay stores its
    // liability). So both are read back: the stake from UnfoldCommission, which overwrites the
    // stake set above, and the odds from TypedOddsText.
    const OddsStake shown = UnfoldCommission(b.side, b.odds, b.stake, b.commission);
    Edit2->setText(TypedOddsText(b.odds, b.side, b.commission, m_ctx.settings.OddsType));
    // The closing odds are shown only when a single is edited, never when it is copied.
    if (!copy && b.type == BetSingle) {
        if (const std::optional<ClosingOdds> close = ClosingOddsOf(m_ctx.db, b.id, 0)) {
            ClosingEdit->setText(TypedOddsText(close->odds, SideNone, 0, m_ctx.settings.OddsType));
        }
    }
    Edit1->setText(ShortestText(shown.stake));
    if (b.side == SideBack || b.side == SideLay) {
        setSide(b.side);
        // Kept so that BookieComboBoxChange shows this bet's own commission instead of the
        // bookmaker's default.
        m_editedCommission = b.commission;
    }
    {
        // Blocked so that the outcome change handler, which clears the result text at index 0,
        // cannot wipe the loaded result.
        const QSignalBlocker block(OutComboBox);
        OutComboBox->setCurrentIndex(OutcomeChoice(b.outcome, b.odds));
    }
}

void TAddBetForm::fillNames(QComboBox* box, const QStringList& names, const QString& preselected)
{
    const Quiet quiet(m_quiet);
    box->clear();
    box->addItems(names);
    // A single name is always picked. Otherwise the preselected name is picked, or -1 (no
    // selection) when it is not in the list.
    box->setCurrentIndex(names.size() == 1 ? 0 : names.indexOf(preselected));
    if (box->currentIndex() < 0 && box->isEditable()) {
        box->setEditText(QString());
    }
}

void TAddBetForm::setBoxText(QComboBox* box, const QString& text)
{
    const Quiet quiet(m_quiet);
    box->setEditText(text);
}

void TAddBetForm::fillSportList()
{
    m_sportNames = m_entry.sports();
    fillNames(SportComboBox, m_sportNames, m_preSport);
}

void TAddBetForm::fillBookieList()
{
    const QStringList names = m_entry.bookies();
    const Quiet quiet(m_quiet);
    BookieComboBox->clear();
    BookieComboBox->addItems(names);
    // An opened bet shows its own bookmaker; only a new bet starts at the last used one.
    int selected = m_preBookie.isEmpty() ? -1 : names.indexOf(m_preBookie);
    // The last used bookmaker applies only when no name was remembered or the remembered one is
    // gone, and only for a new bet.
    if (selected < 0 && !editing()) {
        selected = names.indexOf(m_ctx.settings.LastBookie);
    }
    // A lone bookmaker is picked whatever was remembered.
    if (names.size() == 1) {
        selected = 0;
    }
    BookieComboBox->setCurrentIndex(selected);
}

void TAddBetForm::fillProfileList()
{
    QStringList names = m_entry.profiles();
    // With no profile at all, the user is asked for one and the list is read again; it stays empty
    // if nothing was created.
    if (names.isEmpty()) {
        offerFirstProfile();
        names = m_entry.profiles();
    }
    // A new bet without a remembered profile falls back to the last used one; an edited bet never
    // does.
    const QString wanted = m_preProfile.isEmpty() && !editing() ? m_ctx.settings.LastProfile : m_preProfile;
    ProfileComboBox->clear();
    ProfileComboBox->addItems(names);
    ProfileComboBox->setCurrentIndex(names.size() == 1 ? 0 : names.indexOf(wanted));
}

void TAddBetForm::offerFirstProfile()
{
    // Every bet belongs to a profile and the list cannot be typed into: without one (the first-run
    // wizard was cancelled) no bet could be saved, so the first profile is named here.
    const QString name =
        m_ctx.prompter->input(m_ctx.lang[333], m_ctx.lang[607], QStringLiteral("Default")).trimmed();
    // An empty name or the text -1 creates nothing, and the list stays empty.
    if (name.isEmpty() || name == QLatin1String("-1")) {
        return;
    }
    // LookupOrCreateProfile may refuse the name and return 0. The name is remembered either way,
    // so a refused name simply matches no list entry.
    LookupOrCreateProfile(m_ctx.db, name);
    m_preProfile = name;
}

int TAddBetForm::typeCode() const
{
    // Index 0 of the type list is type code 1.
    return TypeComboBox->currentIndex() + 1;
}

void TAddBetForm::TypeComboBoxChange()
{
    const int type = typeCode();
    // Single and bonus are entered in the fields alone. The other types build a leg list, which
    // gets the taller window (550 against 320).
    const bool oneRow = type == BetSingle || type == BetBonus;
    const bool bonus = type == BetBonus;
    const LangTexts& t = m_ctx.lang;
    for (QWidget* w : {static_cast<QWidget*>(OutComboBox), static_cast<QWidget*>(Label18)}) {
        w->setVisible(!bonus);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(UpDown1), static_cast<QWidget*>(Label7)}) {
        w->setVisible(!bonus);
    }
    const bool prob = type == BetSingle || type == BetExpress || type == BetSystem;
    ProbComboBox->setVisible(prob);
    Label12->setVisible(prob);
    CheckBox2->setVisible(type == BetSingle || type == BetSurebet || bonus);
    // A leg's close is set from the list once the combination is saved.
    ClosingEdit->setVisible(type == BetSingle);
    ClosingLabel->setVisible(type == BetSingle);
    for (QWidget* w : {static_cast<QWidget*>(SystemComboBox), static_cast<QWidget*>(Panel2),
                       static_cast<QWidget*>(Label16), static_cast<QWidget*>(Label17)}) {
        w->setVisible(type == BetSystem);
    }
    LegPanel->setVisible(!oneRow);
    SpeedButton2->setVisible(oneRow);
    SpeedButton1->setVisible(type == BetSurebet);
    Label6->setText(bonus ? t[265] : t[210]);
    switch (type) {
    case BetSingle:
        Button1->setText(editing() ? t[273] : t[217]);
        break;
    case BetExpress:
        Button1->setText(t[242]);
        Button2->setText(editing() ? t[275] : t[246]);
        Button4->setText(t[244]);
        break;
    case BetSystem:
        Button1->setText(t[243]);
        Button2->setText(editing() ? t[278] : t[247]);
        Button4->setText(t[248]);
        break;
    case BetSurebet:
        Button1->setText(t[253]);
        Button2->setText(editing() ? t[277] : t[254]);
        Button4->setText(t[255]);
        break;
    default:
        Button1->setText(editing() ? t[276] : t[258]);
        break;
    }
    resize(width(), oneRow ? 320 : 550);
    // The exchange controls belong to a bookmaker that is an exchange; a new type shows them again
    // for such a bookmaker rather than dropping the side of a single or surebet leg unseen.
    showExchangeControls(false);
    // This is skipped while m_quiet is set or no bookmaker is picked. In the constructor it runs
    // before the bookmaker list is filled, and BookieComboBoxChange shows the controls there.
    if (m_quiet == 0 && (type == BetSingle || type == BetSurebet) && BookieComboBox->currentIndex() >= 0) {
        if (const std::optional<BookieInfo> bookie = FindBookie(m_ctx.db, BookieComboBox->currentText())) {
            showExchangeControls(bookie->exchange);
        }
    }
    RefreshLegList();
}

void TAddBetForm::showExchangeControls(bool show)
{
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(Label20),
                       static_cast<QWidget*>(Edit4), static_cast<QWidget*>(UpDown2)}) {
        w->setVisible(show);
    }
}

bool TAddBetForm::exchangeShown() const
{
    // Visibility is measured relative to the dialog, so the answer also holds while the dialog
    // itself is not yet shown.
    return GroupBox1->isVisibleTo(this);
}

int TAddBetForm::exchangeSide() const
{
    if (!exchangeShown()) {
        return SideNone;
    }
    // The checked radio buttons' codes are added up. One checked button gives its side, none gives
    // 0, and hidden controls give SideNone.
    return (RadioButton1->isChecked() ? SideBack : 0) + (RadioButton2->isChecked() ? SideLay : 0);
}

void TAddBetForm::setSide(int side)
{
    // Any other side leaves the radio buttons as they are.
    if (side == SideBack) {
        RadioButton1->setChecked(true);
    } else if (side == SideLay) {
        RadioButton2->setChecked(true);
    }
}

void TAddBetForm::SportComboBoxChange()
{
    // The typed names are taken before the boxes are cleared, so they can be put back after the
    // refill.
    const QList<QPair<QComboBox*, QString>> remembered = {{Team1ComboBox, Team1ComboBox->currentText()},
                                                          {Team2ComboBox, Team2ComboBox->currentText()},
                                                          {ChampComboBox, ChampComboBox->currentText()},
                                                          {TourComboBox, TourComboBox->currentText()},
                                                          {BaseComboBox, BaseComboBox->currentText()}};
    {
        const Quiet quiet(m_quiet);
        for (const auto& entry : remembered) {
            entry.first->clear();
            entry.first->setEditText(QString());
        }
    }
    m_champNames.clear();
    m_tourNames.clear();
    m_baseNames.clear();
    // With TeamChamp set, the previous team list stays unless the new sport supplies one.
    if (!m_ctx.settings.TeamChamp) {
        m_teamNames.clear();
    }
    const QString sport = SportComboBox->currentText();
    // When champsOfSport gives no list, every dependent box stays empty except for the typed names
    // restored below.
    if (const std::optional<QStringList> champs = m_entry.champsOfSport(sport)) {
        m_champNames = *champs;
        fillNames(ChampComboBox, m_champNames, m_preChamp);
        if (const std::optional<QStringList> teams = m_entry.teamsOfSport(sport)) {
            m_teamNames = *teams;
            fillNames(Team1ComboBox, m_teamNames, m_preTeam1);
            fillNames(Team2ComboBox, m_teamNames, m_preTeam2);
        }
        m_baseNames = m_entry.marketsOfSport(sport).value_or(QStringList());
        fillNames(BaseComboBox, m_baseNames, m_preBase);
    }
    // The typed names stay also for a sport that is not stored yet: a new sport's event is typed
    // in full, and leaving the sport box must not wipe it.
    for (const auto& [box, text] : remembered) {
        if (!text.isEmpty()) {
            setBoxText(box, text);
        }
    }
    // The round and team lists depend on the championship, so they are refreshed for the new
    // sport's championship.
    ChampComboBoxChange();
}

void TAddBetForm::ChampComboBoxChange()
{
    // Keeps the typed round across the refill, in the same way the sport change keeps its names.
    const QString tour = TourComboBox->currentText();
    {
        const Quiet quiet(m_quiet);
        TourComboBox->clear();
        TourComboBox->setEditText(QString());
    }
    m_tourNames.clear();
    const QString sport = SportComboBox->currentText();
    const QString champ = ChampComboBox->currentText();
    const std::optional<QStringList> rounds = m_entry.roundsOfChamp(sport, champ);
    if (rounds) {
        m_tourNames = *rounds;
        fillNames(TourComboBox, m_tourNames, m_preTour);
    }
    if (!tour.isEmpty()) {
        setBoxText(TourComboBox, tour);
    }
    // Without rounds for this championship, the team boxes keep the sport's lists.
    if (!rounds) {
        return;
    }
    if (const std::optional<QStringList> teams = m_entry.teamsOfChamp(sport, champ)) {
        const QString team1 = Team1ComboBox->currentText();
        const QString team2 = Team2ComboBox->currentText();
        // The completion reads the same narrowed list the boxes offer.
        m_teamNames = *teams;
        fillNames(Team1ComboBox, m_teamNames, m_preTeam1);
        fillNames(Team2ComboBox, m_teamNames, m_preTeam2);
        if (!team1.isEmpty()) {
            setBoxText(Team1ComboBox, team1);
        }
        if (!team2.isEmpty()) {
            setBoxText(Team2ComboBox, team2);
        }
    }
}

void TAddBetForm::BookieComboBoxChange()
{
    // Clears the commission panel (1) and the adjusted odds panel (2); UpdateExchangeInfo refills
    // them for a single.
    StatusPanel[1]->clear();
    StatusPanel[2]->clear();
    if (BookieComboBox->currentText().isEmpty()) {
        return;
    }
    const std::optional<BookieInfo> bookie = m_entry.bookie(BookieComboBox->currentText());
    if (!bookie) {
        return;
    }
    // The commission typed for the loaded bet is used only on an exchange; otherwise the
    // bookmaker's own applies. For example, an edited 2 at an exchange whose stored commission is
    // 5 shows 2.
    m_commission = m_editedCommission != -1 && bookie->exchange ? m_editedCommission : bookie->commission;
    {
        // Blocked because the new text is followed by one explicit UpdateExchangeInfo below.
        const QSignalBlocker block(Edit4);
        Edit4->setText(ShortestText(m_commission));
    }
    const int type = typeCode();
    // Other types keep the exchange controls as TypeComboBoxChange set them.
    if (type == BetSingle || type == BetSurebet) {
        showExchangeControls(bookie->exchange);
    }
    UpdateExchangeInfo();

    const QList<AccountChoice> accounts = AccountChoices(m_ctx.db, bookie->id, m_preAccount);
    m_accountIds.clear();
    int selected = -1;
    {
        const Quiet quiet(m_quiet);
        AccountComboBox->clear();
        // The opened bet's own account comes first (by id: two accounts of a bookmaker may share
        // a name), then an account of its name, and for a new bet the last used one.
        int own = -1, namesake = -1, last = -1;
        for (int i = 0; i < accounts.size(); ++i) {
            const AccountChoice& a = accounts.at(i);
            AccountComboBox->addItem(a.name);
            m_accountIds << a.id;
            if (m_preAccountId > 0 && a.id == m_preAccountId) {
                own = i;
            }
            if (namesake < 0 && !m_preAccount.isEmpty() && a.name == m_preAccount) {
                namesake = i;
            }
            if (last < 0 && !editing() && a.name == m_ctx.settings.LastAccount) {
                last = i;
            }
        }
        // The pick goes first to the opened bet's own id, then to the first account of the same
        // name, then to the last used account (new bets only). A lone account is always picked.
        selected = own >= 0 ? own : namesake >= 0 ? namesake : last;
        if (accounts.size() == 1) {
            selected = 0;
        }
        AccountComboBox->setCurrentIndex(selected);
    }
    // Called explicitly so the balance panel follows the new account list.
    AccountComboBoxChange();
}

void TAddBetForm::AccountComboBoxChange()
{
    const int index = AccountComboBox->currentIndex();
    // m_accountIds runs parallel to the box entries. No pick, or an index outside that list,
    // clears the balance panel.
    if (AccountComboBox->currentText().isEmpty() || index < 0 || index >= m_accountIds.size()) {
        StatusPanel[0]->clear();
        return;
    }
    const std::optional<AccountMoney> money = ReadAccountMoney(m_ctx.db, m_accountIds.at(index));
    // When the account cannot be read, the panel is cleared while m_balance and m_currencySymbol
    // keep their last values.
    if (!money) {
        StatusPanel[0]->clear();
        return;
    }
    m_balance = money->balance;
    m_currencySymbol = money->symbol;
    StatusPanel[0]->setText(m_ctx.lang[266] + QLatin1Char(' ') +
                            FormatNumber(m_balance, QStringLiteral("0.##")) + QLatin1Char(' ') +
                            m_currencySymbol);
}

void TAddBetForm::UpdateExchangeInfo()
{
    double odds = 1;
    try {
        // Unreadable odds, or -1 from ParseOdds, count as 1, and below that shows no commission.
        odds = ParseOdds(NormalizeNumberText(Edit2->text()), m_ctx.settings.OddsType);
    } catch (const OddsError&) {
        odds = 1;
    }
    if (odds == -1) {
        odds = 1;
    }
    double commission = 0;
    // An unreadable commission keeps the last value of m_commission.
    if (ParseTypedNumber(Edit4->text(), &commission)) {
        m_commission = commission;
    }
    StatusPanel[2]->clear();
    // Only a single with a non-zero commission fills the panels. Otherwise the commission panel is
    // left untouched and only the adjusted odds panel is cleared.
    if (typeCode() != BetSingle || m_commission == 0) {
        return;
    }
    if (odds <= 1) {
        StatusPanel[1]->clear();
        return;
    }
    StatusPanel[1]->setText(m_ctx.lang[262] + QLatin1Char(' ') +
                            FormatNumber(m_commission, QStringLiteral("###.###")) + QLatin1Char('%'));
    // The radio buttons are read directly rather than through exchangeSide, so a side is found
    // even while the controls are hidden.
    const int side = (RadioButton1->isChecked() ? SideBack : 0) + (RadioButton2->isChecked() ? SideLay : 0);
    if (side == SideBack || side == SideLay) {
        // Folds the commission into the odds with a stake of 0, since only the adjusted odds are
        // shown.
        const double adjusted = FoldCommission(side, odds, 0, m_commission).odds;
        StatusPanel[2]->setText(m_ctx.lang[263] + QLatin1Char(' ') +
                                FormatNumber(adjusted, QStringLiteral("###.###")));
    }
}

void TAddBetForm::UpDown1Click(bool up)
{
    // Stepping down stops only at the exact text 1. Any other readable text steps by 0.01 either
    // way; for example, 1.85 up gives 1.86.
    if (!up && Edit2->text() == QLatin1String("1")) {
        return;
    }
    double odds = 0;
    if (!ParseTypedNumber(Edit2->text(), &odds)) {
        return;
    }
    Edit2->setText(ShortestText(odds + (up ? 0.01 : -0.01)));
    UpdateExchangeInfo();
}

void TAddBetForm::UpDown2Click(bool up)
{
    double commission = 0;
    if (!ParseTypedNumber(Edit4->text(), &commission)) {
        return;
    }
    commission += up ? 0.1 : -0.1;
    // Steps are 0.1, and any result under 0.1 snaps to 0; for example, 0.15 down gives 0.05, which
    // is shown as 0.
    if (commission < 0.1) {
        commission = 0;
    }
    Edit4->setText(ShortestText(commission));
    UpdateExchangeInfo();
}

void TAddBetForm::OutComboBoxChange()
{
    if (OutComboBox->currentIndex() == 0) {
        ResultEdit->clear();
    }
}

void TAddBetForm::SpeedButton2Click()
{
    const PreviousBetEvent& prev = m_ctx.PreviousEvent;
    // Nothing happens before the first bet is saved in this session; saveSingle records the names
    // used here.
    if (prev.sport.isEmpty()) {
        return;
    }
    setEventNames({prev.sport, prev.champ, prev.tour, prev.base, prev.team1, prev.team2});
    DateTimePicker->setDate(prev.date);
}

void TAddBetForm::setEventNames(const EventNames& names)
{
    if (m_addingImportedLegs) {
        // Imported legs are saved from the box texts alone; refilling the name lists for each
        // leg would read every team of the sport again per leg. They are refilled once after.
        const std::pair<QComboBox*, const QString*> boxes[] = {
            {SportComboBox, &names.sport}, {ChampComboBox, &names.champ}, {TourComboBox, &names.tour},
            {BaseComboBox, &names.base},   {Team1ComboBox, &names.team1}, {Team2ComboBox, &names.team2}};
        for (const auto& [box, text] : boxes) {
            setBoxText(box, *text);
        }
        return;
    }
    // Order matters here. Each box is set before its change handler refills the boxes below it,
    // and the lower names are set only after those refills so they are not wiped.
    setBoxText(SportComboBox, names.sport);
    SportComboBoxChange();
    setBoxText(ChampComboBox, names.champ);
    ChampComboBoxChange();
    setBoxText(TourComboBox, names.tour);
    setBoxText(BaseComboBox, names.base);
    setBoxText(Team1ComboBox, names.team1);
    setBoxText(Team2ComboBox, names.team2);
}

double TAddBetForm::probabilityValue() const
{
    double prob = 0;
    // A hidden or empty box, or unreadable text, gives 0, which loadBet shows as an empty box.
    if (ProbComboBox->isVisibleTo(this) && !ProbComboBox->currentText().isEmpty()) {
        ParseTypedNumber(ProbComboBox->currentText(), &prob);
    }
    return prob;
}

void TAddBetForm::Button1Click()
{
    SaveBet(false);
}

void TAddBetForm::showError(const QString& text)
{
    m_ctx.prompter->error(text, m_ctx.lang[1]);
}

QWidget* TAddBetForm::fieldWidget(EntryField field) const
{
    switch (field) {
    case EntryField::Outcome:
        return OutComboBox;
    case EntryField::Bookie:
        return BookieComboBox;
    case EntryField::Account:
        return AccountComboBox;
    case EntryField::Profile:
        return ProfileComboBox;
    case EntryField::Stake:
        return Edit1;
    case EntryField::Exchange:
        return GroupBox1;
    case EntryField::Odds:
        return Edit2;
    case EntryField::Sport:
        return SportComboBox;
    case EntryField::Team1:
        return Team1ComboBox;
    case EntryField::Champ:
        return ChampComboBox;
    case EntryField::Base:
        return BaseComboBox;
    }
    // Fallback for a field value that none of the cases above handles.
    return Edit2;
}

int TAddBetForm::selectedBookieId() const
{
    // Looked up by the shown name each time; 0 when the name matches no bookmaker.
    const std::optional<BookieInfo> bookie = FindBookie(m_ctx.db, BookieComboBox->currentText());
    return bookie ? bookie->id : 0;
}

int TAddBetForm::selectedAccountId() const
{
    const int index = AccountComboBox->currentIndex();
    // -1 when no account is picked or the index falls outside m_accountIds.
    return index >= 0 && index < m_accountIds.size() ? m_accountIds.at(index) : -1;
}

bool TAddBetForm::walkChecks(const QList<EntryCheck>& checks)
{
    for (const EntryCheck& check : checks) {
        const QString text = check.text >= 0 ? m_ctx.lang[check.text] : check.message;
        QWidget* field = fieldWidget(check.field);
        // Checks are walked in order and the first stop wins. A refusal stops at once, while a
        // question stops when the answer matches its kind: AskStopOnYes stops on yes, and any
        // other question kind stops on no. Focus moves to the field concerned.
        if (check.kind == EntryCheck::Refuse) {
            showError(text);
            field->setFocus();
            return false;
        }
        const bool yes = m_ctx.prompter->ask(text, m_ctx.lang[3]);
        if (yes == (check.kind == EntryCheck::AskStopOnYes)) {
            field->setFocus();
            return false;
        }
    }
    return true;
}

bool TAddBetForm::SaveBet(bool importing)
{
    // The typed values are checked first, and parsing happens only after every check has passed.
    TypedEntry entry;
    entry.type = typeCode();
    entry.importing = importing;
    entry.outcomeChoice = OutComboBox->currentIndex();
    entry.result = ResultEdit->text().trimmed();
    entry.bookieSelected = BookieComboBox->currentIndex() >= 0;
    entry.account = AccountComboBox->currentText();
    entry.profile = ProfileComboBox->currentText();
    entry.stake = Edit1->text();
    entry.exchangeVisible = exchangeShown();
    entry.back = RadioButton1->isChecked();
    entry.lay = RadioButton2->isChecked();
    entry.odds = Edit2->text().trimmed();
    entry.oddsFormat = m_ctx.settings.OddsType;
    entry.sport = SportComboBox->currentText().trimmed();
    entry.team1 = Team1ComboBox->currentText().trimmed();
    entry.champ = ChampComboBox->currentText().trimmed();
    entry.base = BaseComboBox->currentText().trimmed();
    if (!walkChecks(m_entry.checkTyped(entry))) {
        return false;
    }
    // The probability is normalised in the box itself, so probabilityValue reads the normalised
    // text and the user sees what is saved.
    ProbComboBox->setEditText(NormalizeProbability(ProbComboBox->currentText()));
    double stake = 0;
    // The checks above have passed, so the result of the parse is not tested here.
    ParseTypedNumber(entry.stake, &stake);
    DraftLeg leg;
    // The event references go by name, while the bookmaker and account go by the ids found from
    // the current picks.
    leg.event = {DraftRef::byName(entry.sport),
                 DraftRef::byName(entry.champ),
                 DraftRef::byName(TourComboBox->currentText()),
                 DraftRef::byName(entry.base),
                 DraftRef::byName(entry.team1),
                 DraftRef::byName(Team2ComboBox->currentText())};
    leg.odds = DraftOdds::text(entry.odds, entry.oddsFormat);
    leg.outcomeChoice = OutComboBox->currentIndex();
    leg.result = entry.result;
    leg.prob = probabilityValue();
    leg.note = Edit3->text();
    leg.live = CheckBox2->isChecked();
    // Only a single takes closing odds; their field is hidden for every other type.
    if (entry.type == BetSingle) {
        leg.closing = DraftOdds::text(ClosingEdit->text().trimmed(), entry.oddsFormat);
    }
    const DraftMoney money{DraftRef::byId(selectedBookieId()), DraftRef::byId(selectedAccountId()), stake,
                           exchangeSide(), m_commission};
    // A database error from either path is shown, and the bet counts as not saved.
    try {
        if (entry.type == BetSingle || entry.type == BetBonus) {
            return saveSingle(leg, money);
        }
        // Other types pass the leg and its money to AddLeg instead of saving a bet here.
        return AddLeg(leg, money);
    } catch (const DbError& e) {
        showError(e.message());
        return false;
    }
}

bool TAddBetForm::saveSingle(const DraftLeg& leg, const DraftMoney& money)
{
    BetDraft& draft = m_entry.draft();
    // The draft is reset so that nothing from an earlier attempt carries over.
    draft = BetDraft();
    draft.type = typeCode();
    // -1 saves a new bet; an edited bet keeps its own id.
    draft.editedId = editing() ? m_betId.toInt() : -1;
    draft.date = DateTimePicker->date();
    draft.profile = DraftRef::byName(ProfileComboBox->currentText());
    draft.money = money;
    draft.legs = {leg};
    const DraftResult saved = m_entry.saveDraft();
    // A refused draft leaves the dialog open, with focus on the field at fault.
    if (!saved.saved()) {
        showRefusal(saved);
        return false;
    }
    const EventRefs& refs = saved.event;
    // The names as the save resolved them feed the quick fill in SpeedButton2Click for the next
    // bet.
    m_ctx.PreviousEvent = {refs.sport.name, refs.champ.name, refs.tour.name, refs.base.name,
                           refs.team1.name, refs.team2.name, draft.date};
    // Listeners learn of the one changed bet before the dialog closes.
    Q_EMIT m_ctx.events.betsChanged({saved.betId}, saved.betId);
    accept();
    return true;
}

void TAddBetForm::showRefusal(const DraftResult& result, bool fromLegList)
{
    // The message depends on both the refusal and the current bet type.
    showError(m_ctx.lang[DraftRefusalText(result.refusal, typeCode())]);
    // A refused leg of a saved combination is in the leg list, not in the fields.
    const bool listedLeg = fromLegList && result.leg >= 0;
    QWidget* field = nullptr;
    switch (result.refusal) {
    case DraftRefusal::MissingProfile:
        field = ProfileComboBox;
        break;
    case DraftRefusal::MissingBookie:
        field = BookieComboBox;
        break;
    case DraftRefusal::MissingAccount:
        field = AccountComboBox;
        break;
    case DraftRefusal::MissingExchangeSide:
        field = GroupBox1;
        break;
    case DraftRefusal::StakeOutOfRange:
    case DraftRefusal::LiabilityOutOfRange:
    case DraftRefusal::PaymentOutOfRange:
        field = Edit1;
        break;
    case DraftRefusal::OddsNotNumber:
    case DraftRefusal::OddsNotAboveOne:
    case DraftRefusal::OddsOutOfRange:
        field = Edit2;
        break;
    case DraftRefusal::ClosingOddsInvalid:
        field = ClosingEdit;
        break;
    case DraftRefusal::MissingSport:
    case DraftRefusal::UnknownEventId:
        field = SportComboBox;
        break;
    case DraftRefusal::MissingTeam1:
        field = Team1ComboBox;
        break;
    case DraftRefusal::MissingChamp:
        field = ChampComboBox;
        break;
    case DraftRefusal::MissingBase:
        field = BaseComboBox;
        break;
    case DraftRefusal::SystemWithoutK:
        field = SystemComboBox;
        break;
    case DraftRefusal::NameRefused:
    // Focus goes to the first name box whose trimmed text CheckTypedName refuses; when every name
    // passes, no field is focused.
    case DraftRefusal::NameWithLegSeparator:
        for (QComboBox* box :
             {SportComboBox, ChampComboBox, TourComboBox, BaseComboBox, Team1ComboBox, Team2ComboBox}) {
            if (CheckTypedName(box->currentText().trimmed()) != NameRefusal::None) {
                field = box;
                break;
            }
        }
        break;
    default:
        break;
    }
    // A refused leg from the list is fixed in the grid, so the grid takes focus over any field.
    if (listedLeg) {
        field = ComboGrid;
    }
    if (field) {
        field->setFocus();
    }
}

void TAddBetForm::done(int result)
{
    // The last choices are stored on every close, accepted or not, both in the settings file and
    // in the running settings that a new dialog preselects from.
    WriteOption(m_ctx.iniPath(), QStringLiteral("AutoComplete"), CheckBox1->isChecked() ? 1 : 0);
    WriteOption(m_ctx.iniPath(), QStringLiteral("Bookie"), BookieComboBox->currentText());
    WriteOption(m_ctx.iniPath(), QStringLiteral("Account"), AccountComboBox->currentText());
    WriteOption(m_ctx.iniPath(), QStringLiteral("Profile"), ProfileComboBox->currentText());
    m_ctx.settings.LastBookie = BookieComboBox->currentText();
    m_ctx.settings.LastAccount = AccountComboBox->currentText();
    m_ctx.settings.LastProfile = ProfileComboBox->currentText();
    // A failure to clear the scratch legs is ignored, so the dialog still closes.
    try {
        // The scratch legs live only while the dialog is open.
        ClearCombo(m_ctx.db);
    } catch (const DbError&) {
    }
    QDialog::done(result);
}
