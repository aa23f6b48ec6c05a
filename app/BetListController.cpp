#include "journal/BetCommands.h"
#include "money/MoneySummaryCommand.h"
#include "app/BetListController.h"

#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "app/TWaitForm.h"
#include "betlist/BetList.h"
#include "betlist/BetListModel.h"
#include "betlist/BetListView.h"
#include "betlist/RefreshBetList.h"
#include "shell/ListRefresh.h"
#include "betlist/StatPanel.h"
#include "journal/BetBookkeeping.h"
#include "money/MoneySummary.h"

#include <QCoreApplication>
#include <QEventLoop>

BetListController::BetListController(AppContext& ctx, TWaitForm* wait, QWidget* parent)
    : QObject(parent), m_ctx(ctx), m_wait(wait)
{
    Grid = new BetListView(ctx, parent);
    Grid->setObjectName(QStringLiteral("Grid"));
    Stats = new StatPanel(parent);
    m_model = new BetListModel(this);
    Grid->setModel(m_model);
    connect(Grid, &BetListView::currentBetChanged, this, &BetListController::showSelectedBet);
    connect(Grid, &BetListView::editBetRequested, this,
            [this](int id) { Q_EMIT betDialogRequested(id, false); });
    connect(Grid, &BetListView::copyBetRequested, this,
            [this](int id) { Q_EMIT betDialogRequested(id, true); });
    connect(Grid, &BetListView::toPendingRequested, this, &BetListController::toPending);
    connect(Grid, &BetListView::deleteRequested, this, &BetListController::deleteBet);
    connect(Grid, &BetListView::closingOddsRequested, this,
            [this](int betId, int leg, const QString& event) { AskClosingOdds(m_ctx, betId, leg, event); });
    connect(Grid, &BetListView::markToggled, this, &BetListController::markToggled);
    connect(&ctx.events, &JournalEvents::betsChanged, this, &BetListController::followBets);
    connect(&ctx.events, &JournalEvents::ratesChanged, this, [this] { followBets({}, 0); });
    // Their names show on the listed bets, and an account's currency converts its bets' money.
    connect(&ctx.events, &JournalEvents::bookmakersChanged, this, [this] { followBets({}, 0); });
    connect(&ctx.events, &JournalEvents::moneyChanged, this, &BetListController::updateMoneySummary);
}

bool BetListController::refresh()
{
    bool waitShown = false;
    // The wait window appears only for a list long enough to report progress; between
    // reports the window's pending events run, so it stays responsive.
    const RefreshResult result =
        RefreshBetList(m_ctx, m_selectBetId, [this, &waitShown](int done, int total) {
            if (!m_wait || total <= 0 || done >= total) {
                return;
            }
            if (!waitShown) {
                m_wait->show();
                waitShown = true;
            }
            m_wait->setProgress(static_cast<int>(qint64(done) * 100 / total));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    if (waitShown) {
        m_wait->hide();
    }
    if (!result.ok) {
        m_ctx.prompter->error(result.error);
        return false;
    }
    if (m_ctx.list->selectedRow >= 0) {
        m_selectBetId = 0;
    }
    Grid->setRows(&m_ctx.list->rows);
    m_model->setList(m_ctx.list);
    Stats->showFigures(m_ctx.list->panel);
    Grid->afterRefresh(m_ctx.list->selectedRow);
    updateMoneySummary();
    Q_EMIT refreshed();
    return true;
}

void BetListController::updateMoneySummary()
{
    // Every refresh of the figures passes here: captions naming an older main currency follow it.
    if (m_captionCurrency != m_ctx.settings.MainCurrency) {
        showCaptions();
    }
    try {
        Stats->showMoneySummary(UpdateMoneySummary(m_ctx));
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
    }
}

void BetListController::retranslate()
{
    showCaptions();
    Grid->setLayout(m_ctx.settings.GridLayout);
}

void BetListController::showCaptions()
{
    Stats->retranslate(m_ctx.lang, m_ctx.settings.MainCurrency);
    m_captionCurrency = m_ctx.settings.MainCurrency;
}

void BetListController::showSelectedBet()
{
    const SelectionLabels labels = Grid->selectionLabels();
    Stats->showSelectedBet(labels.returned, labels.stakeInMain);
}

void BetListController::followBets(const QList<int>& betIds, int selectBetId)
{
    if (selectBetId > 0) {
        m_selectBetId = selectBetId;
    } else if (m_selectBetId == 0) {
        m_selectBetId = Grid->currentBetId();
    }
    if (!m_ctx.list) {
        refresh();
        return;
    }
    // A few changed bets are read alone and put in their places; the rest of the list, the
    // selection and the scroll position stay. Anything else reads the list whole.
    const BetListView::Anchor anchor = Grid->anchor();
    const ListUpdate update =
        UpdateBetList(m_ctx.listSource(), *m_ctx.list, betIds, m_selectBetId, QDate::currentDate());
    if (!update.updated) {
        refresh();
        return;
    }
    if (update.selectedRow >= 0) {
        m_selectBetId = 0;
    }
    m_model->listChanged();
    // A bet the change names (the one just saved) is brought into sight; the view stays put
    // for the others.
    Grid->afterUpdate(anchor, update.selectedRow, selectBetId > 0);
    Stats->showFigures(m_ctx.list->panel);
    updateMoneySummary();
    Q_EMIT refreshed();
}

void BetListController::toPending(int betId, int leg)
{
    // The change is announced; the list follows it.
    ToPendingBet(m_ctx, betId, leg);
}

void BetListController::deleteBet(int betId)
{
    const int row = Grid->currentRow();
    int nextBetId = 0;
    if (Grid->rows() && row + 1 < Grid->rows()->count()) {
        nextBetId = Grid->rows()->text(row + 1, 1).toInt();
    }
    DeleteBet(m_ctx, betId, nextBetId);
}

void BetListController::markToggled()
{
    if (!m_ctx.list) {
        return;
    }
    RecomputeListStatistics(m_ctx);
    Stats->showFigures(m_ctx.list->panel);
}
