#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class BetListStore;
class Breakdown;
class LangTexts;
struct ListCounters;
struct ListExtremes;

// The texts of the statistics panel and of the extreme labels under it, with their hints,
// named after the controls that show them.
struct StatPanelTexts {
    QString Panel2;                 // listed bets
    QString Panel3, Panel4, Panel5; // wins, losses, returns
    QString Panel6;                 // pending bets
    QString Panel7;                 // turnover
    QString Panel8;                 // profit
    QString Panel9;                 // ROI
    QString Panel13;                // pending stakes
    QString Panel3Hint, Panel4Hint, Panel5Hint;
    QString MinKLabel, MinKHint;
    QString MaxKLabel, MaxKHint;
    QString MaxWinLabel, MaxWinHint;
    QString MaxLosLabel, MaxLosHint;
    QString MinBalLabel, MinBalHint;
    QString MaxBalLabel, MaxBalHint;
    QString ProsadkaLabel, ProsadkaHint;
};

// The summary texts the reports and forum posts read.
struct SummaryTexts {
    QString SummaryTurnover, SummaryProfit, SummaryRoi, SummaryPending;
    QString MarkedTurnoverValue, MarkedTurnoverText, MarkedProfitText, MarkedRoiText, MarkedPendingText;
};

// The number pattern of the panel's amounts for a precision: thousands separators, decimals
// only as far as the precision goes.
QString AmountFormat(int precision);

// Panel2..Panel13 and the hints of Panel3..Panel5 from the counters.
void FillPanelFigures(StatPanelTexts& texts, int listed, const ListCounters& panel, int precision);
// The seven extreme labels and their hints.
void FillExtremeLabels(StatPanelTexts& texts, const ListExtremes& x, const BetListStore& rows,
                       const LangTexts& lang, int precision, const QString& mainCurrency);
// The summary texts from the panel figures and the marked counters.
SummaryTexts BuildSummaryTexts(const StatPanelTexts& panel, const ListCounters& all,
                               const ListCounters& marked, int precision, const QString& mainCurrency);

// The rows of a breakdown grid: the header (the grid's name caption, turnover, profit, return
// in percent), then per name its stake and payment rounded to the precision and its return.
// `captionIndex` is the language text of the name column (13 sport, 16 championship,
// 23 bookmaker, 29 profile).
QVector<QStringList> BreakdownGridRows(const Breakdown& breakdown, int captionIndex, const LangTexts& lang,
                                       int precision);
// Sorts the data rows (after the header): column 0 by name in character-code order, any other
// column by value, largest first; equal rows keep their order.
void SortBreakdownRows(QVector<QStringList>& rows, int column);
