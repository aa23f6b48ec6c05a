#pragma once

#include <QList>
#include <QObject>
#include <QString>

struct AppContext;
struct MoneySummaryTexts;
class BetListModel;
class BetListView;
class StatPanel;
class TWaitForm;
class QWidget;

// The bet list on the main window: the painted cards, the statistics panel beside them, and
// what the list's popup menu does. Refreshing reads the list anew and fills both.
class BetListController : public QObject
{
    Q_OBJECT
public:
    // Follows the session's announcements: changed bets and rates read the list anew, changed
    // money recomputes the money figures.
    BetListController(AppContext& ctx, TWaitForm* wait, QWidget* parent);

    // Reads the list of the current view; on a database error the old list stays and the
    // message is shown. Afterwards the money summary is recomputed. False on error.
    bool refresh();
    // Recomputes and shows the three money figures; captions that name another main currency
    // than the settings' are set anew first.
    void updateMoneySummary();
    // Captions after the language texts were loaded, and the row layout of the settings.
    void retranslate();

    BetListView* Grid;
    StatPanel* Stats;

Q_SIGNALS:
    // The popup's edit or copy item, or a double click: the bet dialog should open.
    void betDialogRequested(int betId, bool copy);
    // The list was read anew (the panels that draw from it follow).
    void refreshed();

private:
    // The statistics captions in the current language and main currency.
    void showCaptions();
    void showSelectedBet();
    // Reads the list anew after bets changed, making `selectBetId` (else the current bet) the
    // current row.
    void followBets(const QList<int>& betIds, int selectBetId);
    void toPending(int betId, int leg);
    void deleteBet(int betId);
    void markToggled();

    AppContext& m_ctx;
    TWaitForm* m_wait;
    BetListModel* m_model;
    // The main currency the statistics captions name.
    QString m_captionCurrency;
    // The bet whose row becomes current at the next refresh that lists it; 0 = none.
    int m_selectBetId = 0;
};
