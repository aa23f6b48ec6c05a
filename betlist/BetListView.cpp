/*
 * A hand-drawn scroll area that paints the cards of a BetRows through BetCardDelegate, with each
 * row's top and height kept in m_geometry. Every change of rows, model or layout goes through
 * reload(), which rebuilds m_geometry, clamps the current row and resets the scroll ranges. Model
 * signals only trigger reload or a repaint; the rows themselves come from setRows. The context
 * menu's texts and per-leg sub-menus are rebuilt just before each popup, and its actions emit
 * requests that carry the current bet's id, read from the Id column. After a refresh, Timer3
 * restores the scroll position from the context's ListScrollPos a moment later.
 */
#include "betlist/BetListView.h"

#include "shell/AppContext.h"
#include "betlist/BetCardDelegate.h"
#include "betlist/BetRows.h"
#include "betlist/CardLayouts.h"
#include "betlist/ExportMark.h"
#include "betlist/RowFolding.h"

#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

BetListView::BetListView(AppContext& ctx, QWidget* parent)
    : QAbstractScrollArea(parent), m_ctx(ctx), m_delegate(new BetCardDelegate(ctx, this)),
      Timer3(new QTimer(this))
{
    setObjectName(QStringLiteral("Grid"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setSingleShot(true);
    // A single-shot 10 ms timer: restoreScrollPosition only starts it, so the scroll value is set
    // later from the event loop, not at once.
    Timer3->setInterval(10);
    connect(Timer3, &QTimer::timeout, this, [this] { verticalScrollBar()->setValue(m_ctx.ListScrollPos); });
    createMenu();
    // The saved layout is applied through setLayout, which also reloads the geometry.
    setLayout(ctx.settings.GridLayout);
}

void BetListView::createMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    EditBet = PopupMenu1->addAction(QString());
    DoubleBet = PopupMenu1->addAction(QString());
    ToPendingBet = PopupMenu1->addAction(QString());
    DeleteBet = PopupMenu1->addAction(QString());
    ExportBet = PopupMenu1->addAction(QString());
    SetClosing = PopupMenu1->addAction(QString());
    SetClosing->setObjectName(QStringLiteral("SetClosing"));
    EditBet->setObjectName(QStringLiteral("EditBet"));
    DoubleBet->setObjectName(QStringLiteral("DoubleBet"));
    ToPendingBet->setObjectName(QStringLiteral("ToPendingBet"));
    DeleteBet->setObjectName(QStringLiteral("DeleteBet"));
    ExportBet->setObjectName(QStringLiteral("ExportBet"));
    m_legMenu = new QMenu(this);
    m_closingLegMenu = new QMenu(this);
    connect(SetClosing, &QAction::triggered, this, [this] {
        // With several legs the item only opens its sub-items.
        if (!SetClosing->menu() && m_rows && currentBetId() != 0) {
            const ListedBetRecord bet = m_rows->record(m_current);
            Q_EMIT closingOddsRequested(currentBetId(), 0,
                                        bet.legs.empty() ? QString() : LegDescription(bet, 0));
        }
    });
    connect(EditBet, &QAction::triggered, this, [this] { emitForCurrent(&BetListView::editBetRequested); });
    connect(DoubleBet, &QAction::triggered, this, [this] { emitForCurrent(&BetListView::copyBetRequested); });
    connect(DeleteBet, &QAction::triggered, this, [this] { emitForCurrent(&BetListView::deleteRequested); });
    connect(ToPendingBet, &QAction::triggered, this, [this] {
        // With several legs the item only opens its sub-items.
        if (!ToPendingBet->menu() && currentBetId() != 0) {
            Q_EMIT toPendingRequested(currentBetId(), -1);
        }
    });
    connect(ExportBet, &QAction::triggered, this, &BetListView::exportBetClick);
}

void BetListView::preparePopupMenu()
{
    EditBet->setText(m_ctx.text(80));
    DoubleBet->setText(m_ctx.text(81));
    ToPendingBet->setText(m_ctx.text(82));
    DeleteBet->setText(m_ctx.text(83));
    // Every index into m_rows below is guarded by hasRow.
    const bool hasRow = m_rows && m_current >= 0 && m_current < m_rows->count();
    // The export item's text follows the mark state; without a current row it shows text 718.
    ExportBet->setText(!hasRow || IsMarkedForExport(*m_rows, m_current) ? m_ctx.text(718) : m_ctx.text(719));
    SetClosing->setText(m_ctx.text(1344));
    // Both sub-menus are emptied and detached each time, so a bet with fewer legs never shows leg
    // items left over from an earlier one.
    m_legMenu->clear();
    m_closingLegMenu->clear();
    ToPendingBet->setMenu(static_cast<QMenu*>(nullptr));
    SetClosing->setMenu(static_cast<QMenu*>(nullptr));
    const int legs = hasRow ? RowLegCount(*m_rows, m_current) : 1;
    // One leg, or no row at all, leaves both items as plain actions with no sub-menu.
    if (legs <= 1) {
        return;
    }
    const ListedBetRecord bet = m_rows->record(m_current);
    // Bounded by both RowLegCount and the record's own leg list.
    for (int leg = 0; leg < legs && leg < static_cast<int>(bet.legs.size()); ++leg) {
        const QString description = LegDescription(bet, static_cast<size_t>(leg));
        QAction* item = m_legMenu->addAction(description);
        connect(item, &QAction::triggered, this, [this, leg] {
            if (currentBetId() != 0) {
                Q_EMIT toPendingRequested(currentBetId(), leg);
            }
        });
        QAction* closing = m_closingLegMenu->addAction(description);
        // The description is captured with the leg index, so the signal carries the text that was
        // shown in the menu.
        connect(closing, &QAction::triggered, this, [this, leg, description] {
            if (currentBetId() != 0) {
                Q_EMIT closingOddsRequested(currentBetId(), leg, description);
            }
        });
    }
    ToPendingBet->setMenu(m_legMenu);
    SetClosing->setMenu(m_closingLegMenu);
}

void BetListView::emitForCurrent(void (BetListView::*signal)(int))
{
    const int id = currentBetId();
    if (id != 0) {
        // Id 0 means there is no current bet, so nothing is emitted.
        Q_EMIT(this->*signal)(id);
    }
}

void BetListView::exportBetClick()
{
    // markToggled is emitted only when ToggleExportMark reports that it changed a mark.
    if (m_rows && ToggleExportMark(*m_rows, m_current)) {
        Q_EMIT markToggled();
    }
}

void BetListView::setRows(BetRows* rows)
{
    m_rows = rows;
    m_delegate->setRows(rows);
    // The selection is dropped before reload, so no old index is kept against the new rows.
    m_current = -1;
    reload();
}

void BetListView::setModel(QAbstractItemModel* model)
{
    if (m_model) {
        disconnect(m_model, nullptr, this, nullptr);
    }
    m_model = model;
    if (!model) {
        return;
    }
    // Structural changes rebuild the geometry; dataChanged only repaints and keeps the geometry as
    // it is.
    connect(model, &QAbstractItemModel::modelReset, this, &BetListView::reload);
    connect(model, &QAbstractItemModel::layoutChanged, this, &BetListView::reload);
    connect(model, &QAbstractItemModel::rowsInserted, this, &BetListView::reload);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &BetListView::reload);
    connect(model, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
}

void BetListView::setLayout(int gridLayout)
{
    m_delegate->setCardLayout(gridLayout);
    reload();
}

int BetListView::cardLayout() const
{
    return m_delegate->cardLayout();
}

void BetListView::reload()
{
    if (m_rows) {
        // The heights come from the rows for the current card layout; without rows the geometry is
        // empty.
        m_geometry.reset(*m_rows, cardLayout());
    } else {
        m_geometry.reset(std::vector<int>());
    }
    // With no rows, count - 1 is -1, which clears the selection.
    if (m_current >= m_geometry.count()) {
        setCurrentRow(m_geometry.count() - 1);
    }
    // Forgetting the hint row makes the next mouse move set the tooltip again.
    m_hintRow = -1;
    updateScrollBars();
    viewport()->update();
}

void BetListView::afterRefresh(int currentRow)
{
    reload();
    if (currentRow < 0 || currentRow >= m_geometry.count()) {
        // An invalid row falls back to the first row, or to -1 when the list is empty.
        currentRow = m_geometry.count() > 0 ? 0 : -1;
    }
    m_current = currentRow;
    viewport()->update();
    Q_EMIT currentBetChanged(m_current);
    // Deferred through Timer3, so the value is set after reload has set the new range.
    restoreScrollPosition();
}

void BetListView::restoreScrollPosition()
{
    Timer3->start();
}

BetListView::Anchor BetListView::anchor() const
{
    // The anchor is the bet at the top of the viewport and how far it is scrolled past its card's
    // top; with the value at 1050 and that card's top at 1000, the offset is 50.
    const int y = verticalScrollBar()->value();
    const int row = m_geometry.rowAt(y);
    if (!m_rows || row < 0 || row >= m_rows->count()) {
        return {};
    }
    return {m_rows->text(row, BetCol::Id).toInt(), y - m_geometry.top(row)};
}

void BetListView::afterUpdate(const Anchor& anchor, int currentRow, bool reveal)
{
    const int top = anchor.betId != 0 && m_rows ? m_rows->rowOfBet(anchor.betId) : -1;
    // The old scroll value is read before reload; it is only used when the anchor bet is gone.
    const int scroll = top >= 0 ? -1 : verticalScrollBar()->value();
    // Cleared so that reload's clamp cannot emit an extra change for the old row.
    m_current = -1;
    reload();
    // The anchor bet, if still listed, is scrolled to its new top plus the same offset.
    verticalScrollBar()->setValue(top >= 0 ? m_geometry.top(top) + anchor.offset : scroll);
    if (currentRow < 0 || currentRow >= m_geometry.count()) {
        currentRow = m_geometry.count() > 0 ? 0 : -1;
    }
    m_current = currentRow;
    if (reveal) {
        ensureVisible(m_current);
    }
    viewport()->update();
    Q_EMIT currentBetChanged(m_current);
}

void BetListView::setCurrentRow(int row)
{
    // Anything outside -1 to count - 1 becomes -1, and an unchanged row emits nothing.
    if (row < -1 || row >= m_geometry.count()) {
        row = -1;
    }
    if (row == m_current) {
        return;
    }
    m_current = row;
    viewport()->update();
    Q_EMIT currentBetChanged(row);
}

int BetListView::currentBetId() const
{
    if (!m_rows || m_current < 0 || m_current >= m_rows->count()) {
        return 0;
    }
    // The bet id is parsed back from the Id column's text.
    return m_rows->text(m_current, BetCol::Id).toInt();
}

SelectionLabels BetListView::selectionLabels() const
{
    if (!m_rows) {
        return {};
    }
    return SelectedBetLabels(m_ctx.listSource(), *m_rows, m_current);
}

int BetListView::rowAtViewport(const QPoint& pos) const
{
    return m_geometry.rowAt(pos.y() + verticalScrollBar()->value());
}

QSize BetListView::sizeHint() const
{
    // Wide enough for one card, the scroll bar and the frame, and 400 pixels high.
    return {CardWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 400};
}

int BetListView::cardWidth() const
{
    // Cards stretch with the viewport but never narrow below CardWidth; the horizontal scroll bar
    // covers the difference.
    return qMax(CardWidth, viewport()->width());
}

void BetListView::updateScrollBars()
{
    const QSize area = viewport()->size();
    // Scrolls from 0 to the total height less the visible part, and never below 0.
    verticalScrollBar()->setRange(0, qMax(0, m_geometry.totalHeight() - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, qMax(0, CardWidth - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
}

void BetListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Window));
    if (!m_rows || m_geometry.count() == 0) {
        return;
    }
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    // Painting starts at the row under the top of the exposed rect, in content coordinates, and
    // stops after the first row whose top passes its bottom.
    int row = m_geometry.rowAt(dy + area.top());
    if (row < 0) {
        return;
    }
    const int bottom = dy + area.bottom();
    for (; row < m_geometry.count() && m_geometry.top(row) <= bottom; ++row) {
        m_delegate->paintCard(&painter, QPoint(-dx, m_geometry.top(row) - dy), row, row == m_current,
                              cardWidth());
    }
}

void BetListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void BetListView::toggleFold(int row)
{
    // ToggleFold returns the row's new height; only that row's geometry changes, with no full
    // reload.
    const int height = ToggleFold(*m_rows, row, cardLayout());
    m_geometry.setHeight(row, height);
    updateScrollBars();
    viewport()->update();
}

void BetListView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const int row = rowAtViewport(event->position().toPoint());
    if (row < 0) {
        return;
    }
    const int x = event->position().toPoint().x() + horizontalScrollBar()->value();
    // The x includes the horizontal scroll. A click in the fold sign strip at the card's left edge
    // toggles the fold and still selects the row.
    if (event->button() == Qt::LeftButton && LayoutFolds(cardLayout()) && x < FoldSignWidth) {
        toggleFold(row);
    }
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        setCurrentRow(row);
    }
}

void BetListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rowAtViewport(event->position().toPoint()) >= 0) {
        // The press before the double-click has already made this row current.
        emitForCurrent(&BetListView::editBetRequested);
    }
}

void BetListView::mouseMoveEvent(QMouseEvent* event)
{
    // The hint follows the row under the mouse: that row's note.
    const int row = rowAtViewport(event->position().toPoint());
    // The tooltip is reset only when another row comes under the mouse, not on every move inside a
    // card.
    if (row != m_hintRow) {
        m_hintRow = row;
        QToolTip::hideText();
        viewport()->setToolTip(row >= 0 && m_rows ? m_rows->text(row, BetCol::Note) : QString());
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void BetListView::wheelEvent(QWheelEvent* event)
{
    // Deltas add up until they reach a full 120 units, which makes one step, and the rest is kept;
    // three deltas of 40 make one step up. A positive delta moves up.
    m_wheelRemainder += event->angleDelta().y();
    while (m_wheelRemainder >= 120) {
        m_wheelRemainder -= 120;
        step(-1);
    }
    while (m_wheelRemainder <= -120) {
        m_wheelRemainder += 120;
        step(1);
    }
    event->accept();
}

void BetListView::step(int direction)
{
    const int count = m_geometry.count();
    if (count == 0) {
        return;
    }
    if (m_current < 0) {
        // Without a current row, the first step only selects row 0.
        setCurrentRow(0);
        ensureVisible(0);
        return;
    }
    const int next = m_current + direction;
    // At either end of the list, a step does nothing.
    if (next < 0 || next >= count) {
        return;
    }
    // The list moves by the current row's height and its line, then the selection follows.
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + direction * (m_geometry.height(m_current) + 1));
    setCurrentRow(next);
    ensureVisible(next);
}

void BetListView::ensureVisible(int row)
{
    if (row < 0 || row >= m_geometry.count()) {
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    const int top = m_geometry.top(row);
    // The 1 pixel line below the card is counted as part of it.
    const int bottom = top + m_geometry.height(row) + 1;
    const int height = viewport()->height();
    if (top < bar->value()) {
        bar->setValue(top);
    } else if (bottom > bar->value() + height) {
        // The card's bottom is aligned with the viewport's, but never past its top. With a 400
        // pixel viewport and a card at 1000 that is 600 high, qMin(1000, 1201) gives 1000, so a
        // tall card shows its top.
        bar->setValue(qMin(top, bottom - height));
    }
}

void BetListView::keyPressEvent(QKeyEvent* event)
{
    const int count = m_geometry.count();
    const int page = qMax(1, viewport()->height());
    auto jumpTo = [this](int row) {
        setCurrentRow(row);
        ensureVisible(row);
    };
    switch (event->key()) {
    case Qt::Key_Down:
        step(1);
        break;
    case Qt::Key_Up:
        step(-1);
        break;
    case Qt::Key_Home:
        if (count > 0) {
            jumpTo(0);
        }
        break;
    case Qt::Key_End:
        if (count > 0) {
            jumpTo(count - 1);
        }
        break;
    case Qt::Key_PageDown:
        if (count > 0) {
            // A page down from the current row's top; past the end it goes to the last row, and
            // with no current row it starts from row 0.
            const int row = m_geometry.rowAt(m_geometry.top(qMax(0, m_current)) + page);
            jumpTo(row < 0 ? count - 1 : row);
        }
        break;
    case Qt::Key_PageUp:
        if (count > 0) {
            const int row = m_geometry.rowAt(m_geometry.top(qMax(0, m_current)) - page);
            jumpTo(row < 0 ? 0 : row);
        }
        break;
    default:
        // Other keys go to the base class and are not accepted here.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void BetListView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu is rebuilt for the current row each time before it is shown.
    preparePopupMenu();
    PopupMenu1->popup(event->globalPos());
}
