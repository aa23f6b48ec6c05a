#pragma once

#include "betlist/RowGeometry.h"
#include "betlist/SelectionLabels.h"

#include <QAbstractScrollArea>
#include <QPointer>

class BetCardDelegate;
class BetRows;
class QAbstractItemModel;
class QAction;
class QMenu;
class QTimer;
struct AppContext;

// The bet list of the main window: one card per listed bet, painted from the row store, only
// the rows in sight. Handles selection, folding (Layout 3), wheel and arrow scrolling, the
// note hint, the popup menu and the scroll position restored after a refresh.
class BetListView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit BetListView(AppContext& ctx, QWidget* parent = nullptr);

    // The row store the cards are painted from; the view writes only the fold columns and the
    // export mark. Re-reads the row heights.
    void setRows(BetRows* rows);
    BetRows* rows() const { return m_rows; }
    // The item model over the same rows (optional): its resets and row changes re-read the list.
    void setModel(QAbstractItemModel* model);

    // Chooses the card table from the settings' GridLayout (at start-up and when the texts
    // are reloaded).
    using QAbstractScrollArea::setLayout;
    void setLayout(int gridLayout);
    int cardLayout() const;

    // Re-reads the number of rows and their heights (the current row is kept when it exists).
    void reload();
    // After RefreshBetList: re-reads the rows, makes the row current (the first row when -1),
    // reports it with currentBetChanged and scrolls to ctx.ListScrollPos 10 ms later (Timer3).
    void afterRefresh(int currentRow);
    // Starts Timer3: 10 ms later the list scrolls to ctx.ListScrollPos.
    void restoreScrollPosition();

    // The bet at the top of the view and how far the view is scrolled into its row.
    struct Anchor {
        int betId = 0;
        int offset = 0;
    };
    Anchor anchor() const;
    // After the rows changed in place (a few bets saved, settled or deleted): re-reads the
    // rows, makes `currentRow` current (-1: the first row) and scrolls so that the anchor's
    // bet, when still listed, stands where it stood; with `reveal` (a bet just saved) the
    // current row is then scrolled into sight.
    void afterUpdate(const Anchor& anchor, int currentRow, bool reveal = false);

    int currentRow() const { return m_current; }
    // Makes a row current (-1 none) and reports a change with currentBetChanged.
    void setCurrentRow(int row);
    // The id (column 1) of the current row; 0 when there is none or its cell is empty.
    int currentBetId() const;
    // The texts of Label32 and ValutaLabel for the current row.
    SelectionLabels selectionLabels() const;

    // Geometry, in list pixels (0 = top of the first row).
    int contentHeight() const { return m_geometry.totalHeight(); }
    int rowTop(int row) const { return m_geometry.top(row); }
    int rowHeight(int row) const { return m_geometry.height(row); }
    // The row under a point of the viewport; -1 for none.
    int rowAtViewport(const QPoint& pos) const;

    // The popup menu of the list (PopupMenu1), prepared for the current row as when it opens.
    QMenu* popupMenu() const { return PopupMenu1; }
    void preparePopupMenu();

    QSize sizeHint() const override;
    // The width the cards are painted at: the list's width, at least CardWidth (narrower lists
    // scroll sideways).
    int cardWidth() const;

Q_SIGNALS:
    void currentBetChanged(int row);
    void editBetRequested(int betId);
    void copyBetRequested(int betId);
    // leg -1 is the whole bet.
    void toPendingRequested(int betId, int leg);
    void deleteRequested(int betId);
    // The closing odds of the bet's row (a single's only row, or the chosen leg), named by the
    // row's event as the list shows it.
    void closingOddsRequested(int betId, int leg, const QString& event);
    // The export mark of the current row changed: the marked figures need recomputing.
    void markToggled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createMenu();
    void updateScrollBars();
    void step(int direction);
    void ensureVisible(int row);
    void toggleFold(int row);
    void exportBetClick();
    void emitForCurrent(void (BetListView::*signal)(int));

    AppContext& m_ctx;
    BetRows* m_rows = nullptr;
    QPointer<QAbstractItemModel> m_model;
    BetCardDelegate* m_delegate;
    RowGeometry m_geometry;
    int m_current = -1;
    int m_wheelRemainder = 0;
    int m_hintRow = -1;
    QTimer* Timer3;
    QMenu* PopupMenu1;
    QMenu* m_legMenu;
    QMenu* m_closingLegMenu;
    QAction* SetClosing;
    QAction* EditBet;
    QAction* DoubleBet;
    QAction* ToPendingBet;
    QAction* DeleteBet;
    QAction* ExportBet;
};
