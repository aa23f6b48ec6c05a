// The combination part of the bet dialog: the leg list and the saving of express, system and
// surebet bets.
#include "journal/TAddBetForm.h"

#include "shell/AppContext.h"
#include "core/Numbers.h"
#include "core/Prompter.h"
#include "journal/BetCodes.h"
#include "journal/BetEntryCheck.h"
#include "journal/BetRecord.h"
#include "journal/ComboLegs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace
{
// The grid has ten columns; the last one (IdColumn) holds the leg id and is hidden. ColumnWidths
// and HeaderTexts each have nine entries, one for each visible column.
constexpr int GridColumns = 10;
constexpr int IdColumn = 9;
const int ColumnWidths[] = {70, 80, 80, 85, 70, 42, 40, 40, 40};
const int HeaderTexts[] = {227, 229, 230, 231, 232, 233, 234, 228, 198};

// Every grid cell is enabled and selectable but not editable.
QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

// Adds a leg to the stored combination, or puts back the leg under edit. For a surebet the leg
// carries its own money, because each surebet leg has its own stake and bookie. On refusal the
// reason is shown and the edit state is kept, so the user can correct the fields and try again.
bool TAddBetForm::AddLeg(const DraftLeg& leg, const DraftMoney& money)
{
    const int type = typeCode();
    DraftLeg composed = leg;
    if (type == BetSurebet) {
        composed.money = money;
    }
    // -1 means a new leg; otherwise the odds and stake the edited leg was shown from go with it.
    if (m_legUnderEdit != -1) {
        composed.shownFrom = m_legUnderEditShownFrom;
    }
    // The draft's type and date are set first so addLeg checks the leg against the bet that is
    // being built now.
    m_entry.draft().type = type;
    m_entry.draft().date = DateTimePicker->date();
    const DraftResult added = m_entry.addLeg(composed, m_legUnderEdit);
    if (!added.saved()) {
        showRefusal(added);
        return false;
    }
    m_legUnderEdit = -1;
    m_legUnderEditShownFrom.reset();
    RefreshLegList();
    // For express and system only the market and team boxes are cleared; sport, championship and
    // round stay for the next leg.
    if (type == BetExpress || type == BetSystem) {
        // The next leg is often another market of the same event.
        for (QComboBox* box : {BaseComboBox, Team1ComboBox, Team2ComboBox}) {
            box->setCurrentIndex(-1);
            setBoxText(box, QString());
        }
    }
    return true;
}

// Reads the stored legs from the database and rebuilds the system choices, the leg count, the grid
// and the express total.
void TAddBetForm::RefreshLegList()
{
    const QList<ComboLegView> legs = ReadComboLegs(m_ctx.db);
    const int n = legs.size();
    {
        // Signals are blocked while the system list is cleared and refilled; SystemComboBoxChange
        // is then called once when the block ends.
        const QSignalBlocker block(SystemComboBox);
        SystemComboBox->clear();
        Panel2->clear();
        StatusPanel[2]->clear();
        // A system of k out of n is offered for k = 2 to n - 1. For example, n = 4 gives "2" and
        // "3"; n = 3 gives only "2", which is chosen at once; with more than one choice nothing is
        // preselected. With two legs or fewer the list and Panel2 stay empty.
        if (n > 2) {
            for (int k = 2; k <= n - 1; ++k) {
                SystemComboBox->addItem(QString::number(k));
            }
            SystemComboBox->setCurrentIndex(SystemComboBox->count() == 1 ? 0 : -1);
            Panel2->setText(QString::number(n));
        }
    }
    SystemComboBoxChange();
    for (QWidget* w : {static_cast<QWidget*>(ComboGrid), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button4), static_cast<QWidget*>(Button5)}) {
        // The grid and the leg buttons are hidden when there are no legs.
        w->setVisible(n > 0);
    }

    ComboGrid->clearContents();
    ComboGrid->setColumnCount(GridColumns);
    // Row 0 holds the captions, rows 1 to n the legs, and row n + 1 the footer.
    ComboGrid->setRowCount(n + 2);
    for (int c = 0; c < GridColumns - 1; ++c) {
        ComboGrid->setColumnWidth(c, ColumnWidths[c]);
        auto* header = new QTableWidgetItem(m_ctx.lang[HeaderTexts[c]]);
        header->setFlags(Qt::ItemIsEnabled);
        ComboGrid->setItem(0, c, header);
    }
    ComboGrid->setColumnHidden(IdColumn, true);
    for (int r = 0; r < n + 2; ++r) {
        ComboGrid->setRowHeight(r, 17);
    }
    double product = 1;
    for (int i = 0; i < n; ++i) {
        const ComboLegView& v = legs.at(i);
        const int row = i + 1;
        // The values follow the column order; the last value is the id, which goes into the hidden
        // IdColumn.
        const QString values[] = {v.sport,
                                  v.team1,
                                  v.team2,
                                  v.champ,
                                  v.tour,
                                  v.base,
                                  FormatOdds(v.leg.odds, m_ctx.settings.OddsType),
                                  v.leg.result,
                                  OutcomeMarker(ShortestText(v.leg.odds), ShortestText(v.leg.outcome)),
                                  QString::number(v.leg.id)};
        for (int c = 0; c < GridColumns; ++c) {
            ComboGrid->setItem(row, c, cell(values[c]));
        }
        // The product of the raw odds gives the express total. For example, legs at 1.5 and 2.0
        // give 3.0.
        product *= v.leg.odds;
    }
    for (int c = 0; c < GridColumns; ++c) {
        ComboGrid->setItem(n + 1, c, cell(QString()));
    }
    if (typeCode() == BetExpress && n > 0) {
        // The total goes in the footer's odds column, column 6, and only for an express.
        ComboGrid->item(n + 1, 6)->setText(FormatOdds(product, m_ctx.settings.OddsType));
    }
    if (n > 0) {
        // The first leg row is selected, so Remove and Edit act on a leg right away.
        ComboGrid->setCurrentCell(1, 0);
    }
}

// Shows the number of combinations for k chosen out of the n legs in Panel2. If the count
// overflows, the exception's message is shown instead; with no choice or no count the panel is
// cleared.
void TAddBetForm::SystemComboBoxChange()
{
    if (SystemComboBox->currentText().isEmpty() || Panel2->text().isEmpty()) {
        StatusPanel[2]->clear();
        return;
    }
    try {
        StatusPanel[2]->setText(
            m_ctx.lang[257] + QLatin1Char(' ') +
            QString::number(CountCombinations(Panel2->text(), SystemComboBox->currentText())));
    } catch (const CombinationOverflow& e) {
        StatusPanel[2]->setText(QString::fromStdString(e.what()));
    }
}

// Returns the id of the selected leg, or -1. The caption row 0 and the footer row never count, and
// neither does a row whose id cell is missing or not a number.
int TAddBetForm::selectedLegId() const
{
    const int row = ComboGrid->currentRow();
    if (row <= 0 || row >= ComboGrid->rowCount() - 1 || !ComboGrid->item(row, IdColumn)) {
        return -1;
    }
    bool ok = false;
    const int id = ComboGrid->item(row, IdColumn)->text().toInt(&ok);
    return ok ? id : -1;
}

void TAddBetForm::RemoveLeg()
{
    const int id = selectedLegId();
    if (id < 0) {
        return;
    }
    // The leg is deleted from the database; the list is then rebuilt from what remains.
    RemoveComboLeg(m_ctx.db, id);
    RefreshLegList();
}

// Loads the selected leg back into the fields. The names go into the m_pre fields while the boxes
// themselves are cleared, and the name lists are then refilled.
void TAddBetForm::EditLeg()
{
    const int id = selectedLegId();
    if (id < 0) {
        return;
    }
    for (QComboBox* box :
         {SportComboBox, ChampComboBox, TourComboBox, Team1ComboBox, Team2ComboBox, BaseComboBox}) {
        setBoxText(box, QString());
    }
    const std::optional<ComboLegView> found = ReadComboLeg(m_ctx.db, id);
    if (!found) {
        return;
    }
    const ComboLegView& v = *found;
    const ComboLeg& leg = v.leg;
    m_legUnderEdit = leg.id;
    DateTimePicker->setDate(leg.date);
    m_preSport = v.sport;
    m_preChamp = v.champ;
    m_preTour = v.tour;
    m_preBase = v.base;
    m_preTeam1 = v.team1;
    m_preTeam2 = v.team2;
    // A stored probability of 0 is shown as an empty box.
    ProbComboBox->setEditText(leg.prob == 0 ? QString() : ShortestText(leg.prob));
    Edit3->setText(leg.note);
    ResultEdit->setText(leg.result);
    {
        // OutComboBoxChange is kept from running while the stored outcome is put back.
        const QSignalBlocker block(OutComboBox);
        OutComboBox->setCurrentIndex(OutcomeChoice(leg.outcome, leg.odds));
    }
    setSide(leg.side);
    CheckBox2->setChecked(leg.live);
    m_editedCommission = leg.commission;
    // shownSide stays SideNone for other types, so their odds are shown with no commission
    // unfolding.
    int shownSide = SideNone;
    if (leg.type == BetSurebet) {
        m_preBookie = v.bookie;
        m_preAccount = v.account;
        m_preAccountId = leg.accountId;
        // Shown as typed: a lay leg's stored liability and odds go back to the lay stake and odds.
        const OddsStake shown = UnfoldCommission(leg.side, leg.odds, leg.stake, leg.commission);
        shownSide = leg.side;
        Edit1->setText(ShortestText(shown.stake));
    }
    Edit2->setText(TypedOddsText(leg.odds, shownSide, leg.commission, m_ctx.settings.OddsType));
    // AddLeg copies this into the re-added leg, so the leg keeps the link between its stored and
    // typed odds and stake.
    m_legUnderEditShownFrom = StoredOddsStake{leg.odds, leg.stake, shownSide, leg.commission};
    if (leg.type == BetSurebet) {
        fillBookieList();
        BookieComboBoxChange();
    }
    fillSportList();
    SportComboBoxChange();
    // The leg leaves the list while it is edited and comes back under the same id.
    RemoveComboLeg(m_ctx.db, id);
    RefreshLegList();
}

// Checks the fields in order and, on the first failure, shows its message and moves focus to the
// field. It then saves the whole combination, tells the rest of the program and closes the dialog.
void TAddBetForm::SaveCombination()
{
    const int type = typeCode();
    if (type == BetSystem && SystemComboBox->currentText().isEmpty()) {
        showError(m_ctx.lang[252]);
        SystemComboBox->setFocus();
        return;
    }
    BetDraft& draft = m_entry.draft();
    // The draft is reset, so nothing left from an earlier attempt or leg goes into the saved bet.
    draft = BetDraft();
    draft.type = type;
    draft.editedId = editing() ? m_betId.toInt() : -1;
    draft.date = DateTimePicker->date();
    if (type == BetExpress || type == BetSystem) {
        if (Edit1->text().isEmpty()) {
            showError(m_ctx.lang[220]);
            Edit1->setFocus();
            return;
        }
        if (!ParseTypedNumber(Edit1->text(), &draft.money.stake)) {
            showError(m_ctx.lang[221]);
            Edit1->setFocus();
            return;
        }
        if (BookieComboBox->currentIndex() < 0) {
            showError(m_ctx.lang[218]);
            BookieComboBox->setFocus();
            return;
        }
        if (AccountComboBox->currentText().isEmpty()) {
            showError(m_ctx.lang[219]);
            AccountComboBox->setFocus();
            return;
        }
        draft.money.bookie = DraftRef::byId(selectedBookieId());
        draft.money.account = DraftRef::byId(selectedAccountId());
    }
    if (ProfileComboBox->currentText().isEmpty()) {
        showError(m_ctx.lang[269]);
        ProfileComboBox->setFocus();
        return;
    }
    draft.profile = DraftRef::byName(ProfileComboBox->currentText());
    // toInt returns 0 for empty text, so bets that are not systems get systemK 0.
    draft.systemK = SystemComboBox->currentText().toInt();
    DraftResult saved;
    try {
        saved = m_entry.saveCombination();
    } catch (const DbError& e) {
        showError(m_ctx.lang[270]);
        showError(e.message());
        return;
    }
    if (!saved.saved()) {
        showRefusal(saved, true);
        return;
    }
    RefreshLegList();
    // The saved bet's id is sent both as the changed list and as the bet to point at, and the
    // dialog is then accepted.
    Q_EMIT m_ctx.events.betsChanged({saved.betId}, saved.betId);
    accept();
}
