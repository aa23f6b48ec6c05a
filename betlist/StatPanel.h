#pragma once

#include <QFrame>
#include <QHash>

class LangTexts;
class QLabel;
struct StatPanelTexts;
struct MoneySummaryTexts;

// The statistics panel beside the bet list: the counts, turnover, profit, ROI and pending
// stakes of the listed bets, the extremes under them, and the two labels of the selected bet.
// Every label carries its control name as object name (Panel2 … Panel13, MinKLabel …,
// Label32, ValutaLabel); hints are the labels' tooltips, "@" marking a line break for the
// program's hint window.
class StatPanel : public QFrame
{
    Q_OBJECT
public:
    explicit StatPanel(QWidget* parent = nullptr);

    // The captions, in the current language and main currency.
    void retranslate(const LangTexts& lang, const QString& mainCurrency);
    // The figures and hints of a list refresh.
    void showFigures(const StatPanelTexts& texts);
    // The labels under the panel that describe the selected bet.
    void showSelectedBet(const QString& returnText, const QString& stakeText);
    // The money summary: accounts and purses, pending stakes, all together.
    void showMoneySummary(const MoneySummaryTexts& texts);

    // The label with this control name, or null.
    QLabel* label(const QString& name) const;

private:
    QLabel* addLabel(const QString& name, int hintWidth);
    // A label for an amount, which is never cut inside its digits.
    QLabel* addFigure(const QString& name, int hintWidth);
    void setText(const QString& name, const QString& text, const QString& hint = QString());

    QHash<QString, QLabel*> m_labels;
};
