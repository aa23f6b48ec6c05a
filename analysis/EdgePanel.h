#pragma once

#include "analysis/ClosingLine.h"
#include "analysis/EdgeFigures.h"
#include "analysis/RiskReplay.h"
#include "journal/ClosingOdds.h"

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class ClvSection;
class LangTexts;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThread;
struct BetList;

// "Is my edge real?": whether the listed settled singles show skill or luck, how good the
// bettor's own probabilities are, and what the next bets may do to the bank. Computes only
// while shown; the replay of futures runs off the window's thread with progress and cancel.
class EdgePanel : public QWidget
{
    Q_OBJECT
public:
    explicit EdgePanel(const LangTexts& lang, QWidget* parent = nullptr);
    ~EdgePanel() override;

    // The list of the last refresh; figured now when shown, else when next shown. `closes` reads
    // the recorded closing odds when the figures are made (none without it).
    void setList(std::shared_ptr<const BetList> list,
                 std::function<QList<ClosingOdds>()> closes = std::function<QList<ClosingOdds>()>());
    void retranslate();
    // Starts the replay of futures with the inputs shown; a running one is stopped first.
    void simulate();
    void cancelSimulation();
    bool simulating() const { return m_worker != nullptr; }

    // The figures of the last computation (for the panel's own tests).
    const EdgeFigures& figures() const { return m_figures; }
    const RiskResult& risk() const { return m_risk; }
    const ClvFigures& clv() const { return m_clv; }

    QLabel* FiguresLabel;
    QLabel* RiskLabel;
    QLabel* ClvLabel;       // the listed singles against their closing odds
    ClvSection* ClvDetails; // their running profits and groups; hidden while none has a close
    QChartView* CalibrationChart;
    QChartView* FanChart;
    QChartView* DrawdownChart;
    QSpinBox* BetsAheadEdit;
    QLineEdit* BankEdit;
    QComboBox* StakingBox;
    QLineEdit* StakeEdit;
    QPushButton* SimulateButton;
    QPushButton* CancelButton;
    QProgressBar* Progress;

Q_SIGNALS:
    // The replay ended, finished or stopped.
    void simulationEnded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void compute();
    void showFigures();
    void showClosingLine();
    void showCalibration();
    void showRisk();
    void riskDone(const RiskResult& result);
    // The replay's inputs from the edits, or false after saying which one is wrong.
    bool readRiskInput(RiskInput& input);

    const LangTexts& m_lang;
    QLabel* m_betsCaption;
    QLabel* m_bankCaption;
    QLabel* m_stakeCaption;
    std::shared_ptr<const BetList> m_list;
    std::function<QList<ClosingOdds>()> m_closes;
    ClvFigures m_clv;
    bool m_stale = true;
    std::vector<double> m_unitReturns;
    EdgeFigures m_figures;
    RiskResult m_risk;
    double m_riskBank = 1000; // the starting bank of the replay shown
    QThread* m_worker = nullptr;
    std::shared_ptr<std::atomic_bool> m_stop;
};
