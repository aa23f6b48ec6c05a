#pragma once

#include "app/TSplashForm.h"
#include "app/ViewPanels.h"
#include "db/ForeignWrites.h"

#include <QWidget>

struct AppContext;
class AnalPanel;
class Anal2Panel;
class Anal3Panel;
class BetListController;
class EdgePanel;
class FilterBar;
class PresetBar;
class HintFilter;
class MainMenu;
class QShortcut;
class QTimer;
class TWaitForm;
class ToolbarPanel;
class ViewModeBar;

// The main window: created first, it runs the start-up (settings, texts, database, splash,
// upgrade), holds the toolbar, the view modes and their panels, takes dropped text and writes
// its geometry back on close. The subsystems fill its panels and the hooks named below.
class TMainForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinWidth = 1012;
    static constexpr int MinHeight = 575;
    // Dropped text longer than this opens the bet dialog.
    static constexpr int DropOpensDialogAbove = 10;

    // The prompter is ctx.prompter; the context lives as long as the window.
    explicit TMainForm(AppContext& ctx, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Runs the start-up for the program in programDir. True when the window is to be shown;
    // false when the program ends (no database, or its upgrade failed): the window stays hidden
    // and closes itself a moment later. The splash stays at least splashMs.
    bool startUp(const QString& programDir, int splashMs = TSplashForm::DefaultShowMs);
    // A journal named on the command line (a file manager's Open) is opened by the start-up for
    // this session in place of the one the settings name; the settings file keeps its own.
    void setJournalFromCommandLine(const QString& path) { m_journalFromCommandLine = path; }

    // Loads the language file the settings name and sets the window's texts. When that file
    // cannot be read the English texts stand in, and its path is returned; empty otherwise.
    QString LoadLanguage();

    // Where a window stored at frame opens: moved, when needed, so that its top edge lies on the
    // available area of a screen with at least part of its width.
    static QPoint KeptOnScreen(const QRect& frame);
    static constexpr int ReachableWidth = 100;
    // Where the window opens at its first start (no stored size): this share of the screen's
    // available area, at least the minimum size, centred on it.
    static QRect FirstStartFrame(const QRect& available);
    static constexpr double FirstStartShare = 0.8;
    static constexpr int ReachableHeight = 30;

    // Restores and raises the window; a second start of the program asks for this.
    void activateFromSecondStart();
    // When another program or a tool committed to the journal since the last look (the window
    // does so whenever the program becomes active), reads the names, rates and list anew.
    void followForeignWrites();

    // Reads the bet list anew (statistics and money summary with it); false on a database error.
    bool refreshBetList();
    BetListController* betList() const { return m_betList; }
    // The balance chart, the breakdown and the staking simulation panels.
    AnalPanel* chartPanel() const { return m_chartPanel; }
    Anal2Panel* breakdownPanel() const { return m_breakdownPanel; }
    Anal3Panel* simulationPanel() const { return m_simulationPanel; }
    // The filter bar under the list, and the preset list with the history buttons.
    FilterBar* filterBar() const { return m_filterBar; }
    PresetBar* presetBar() const { return m_presetBar; }
    // Puts the view in force into the back history (before the view is changed elsewhere,
    // e.g. a day chosen on the chart); the forward history stays.
    void pushViewHistory();
    // Narrows the view to the days begin..end as the user's own settings and reads the list.
    void showOwnPeriod(const QDate& begin, const QDate& end);

    // Where the bet list goes, and the statistics panel the statistics fill.
    void setBetListWidget(QWidget* widget) { Panels->setBetListWidget(widget); }
    QWidget* statPanel() const { return Panels->StatPanel; }
    // The wait window the list refresh drives (show, setProgress, hide).
    TWaitForm* waitForm() const { return m_waitForm; }
    HintFilter* hints() const { return m_hints; }
    // The menu bar with the keyboard shortcuts of the main actions.
    MainMenu* mainMenu() const { return m_menu; }
    // Text received by a drop, handed to the bet dialog.
    const QString& droppedText() const { return DroppedText; }

    ToolbarPanel* Panel1;
    ViewModeBar* ViewBar;
    ViewPanels* Panels;
    // The filter bar goes into this strip at the bottom; its layout is a QVBoxLayout.
    QWidget* FilPanel;
    QShortcut* HelpKey;
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
    QTimer* KillerTimer;

public Q_SLOTS:
    // Asks for a file and writes the listed bets to it as CSV, as `quorvex-cli list` does.
    void exportListCsv();
    // Opens the import of closing odds from a results file.
    void importClosingOdds();

Q_SIGNALS:
    // The window closed; the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString m_journalFromCommandLine;
    void buildControls();
    void buildViewBars();
    void connectControls();
    void placeWindow();
    // Opens the journal the settings name (the locating dialog offers another after a refusal),
    // saying when it is opened for reading only; false when the program ends.
    bool openDatabase();
    void waitForSplash(TSplashForm& splash);
    void endProgram();
    void afterDialogClosed();
    void focusBetList();

    // Start-up and text hooks the subsystems fill.
    void openRatesCursor();
    void fillFilterLists();
    void applyConfiguredPreset();
    void applyPanelTexts();
    void openFirstRunWizard();
    // Opens the bet dialog for a new bet ("-1"), an edit or a copy; afterwards settles (the list
    // follows what the dialog and the settlement pass announce).
    void openBetDialog(const QString& betId, bool copy, const QString& importText = QString());
    void settleAndRefresh();

    void AddSpeedButtonClick();
    void CalcSpeedButtonClick();
    void BookSpeedButtonClick();
    void FinSpeedButtonClick();
    void AnResSpeedButtonClick();
    void ExportSpeedButtonClick();
    // Bets from a spreadsheet; the list then shows the days they span.
    void ImportSpeedButtonClick();
    void CalculatorSpeedButtonClick();
    void OptionsSpeedButtonClick();
    void EditorSpeedButtonClick();
    void HelpSpeedButtonClick();
    void AboutSpeedButtonClick();
    void ExitSpeedButtonClick();
    void ViewSpeedButtonClick();
    void AnalSpeedButtonClick();
    void Anal2SpeedButtonClick();
    void Anal3SpeedButtonClick();
    // The chart's day click: the list shows that one day.
    void ChartDayClick(const QDate& day);
    // The chart's click in another grouping: the list with that bet current.
    void ChartRowClick(int row);
    void Anal4SpeedButtonClick();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void KillerTimerTimer();

    AppContext& m_ctx;
    HintFilter* m_hints;
    TWaitForm* m_waitForm;
    QString DroppedText;
    BetListController* m_betList = nullptr;
    AnalPanel* m_chartPanel = nullptr;
    Anal2Panel* m_breakdownPanel = nullptr;
    Anal3Panel* m_simulationPanel = nullptr;
    EdgePanel* m_edgePanel = nullptr;
    FilterBar* m_filterBar = nullptr;
    PresetBar* m_presetBar = nullptr;
    bool m_filterListsFilled = false;
    ForeignWrites m_foreignWrites;
    MainMenu* m_menu = nullptr;
};
