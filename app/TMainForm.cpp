#include "app/TMainForm.h"

#include "journal/BetCommands.h"
#include "journal/ClosingOdds.h"
#include "analysis/Anal2Panel.h"
#include "analysis/Anal3Panel.h"
#include "analysis/AnalPanel.h"
#include "analysis/FilterBar.h"
#include "analysis/PresetBar.h"
#include "analysis/TViewForm.h"
#include "shell/AppContext.h"
#include "app/BetListController.h"
#include "app/HintFilter.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "shell/OpenHelp.h"
#include "core/Prompter.h"
#include "app/TAboutBox.h"
#include "app/TFindDBForm.h"
#include "app/TMasterForm.h"
#include "app/TSelectForm.h"
#include "analysis/EdgePanel.h"
#include "journal/TClosingImportForm.h"
#include "app/TWaitForm.h"
#include "app/ToolbarPanel.h"
#include "app/ViewModeBar.h"
#include "app/ReadOnlyNotice.h"
#include "db/OpenJournal.h"
#include "betlist/BetListView.h"
#include "app/ListCsvExport.h"
#include "shell/ListRefresh.h"
#include "app/MainMenu.h"
#include "betlist/StatPanel.h"
#include "calc/TCalcForm.h"
#include "calc/TVilkaForm.h"
#include "journal/Settlement.h"
#include "journal/TAddBetForm.h"
#include "money/MoneySummary.h"
#include "money/TBookManForm.h"
#include "money/TFinanceForm.h"
#include "options/TOptionsForm.h"
#include "refdata/TEditorForm.h"
#include "sheets/TSheetImportForm.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
constexpr int FilterBarHeight = 69;

QTimer* makeTimer(QObject* parent, int intervalMs)
{
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(intervalMs);
    return timer;
}
} // namespace

TMainForm::TMainForm(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setMinimumSize(MinWidth, MinHeight);
    setAcceptDrops(true);
    m_hints = new HintFilter(this);
    m_waitForm = new TWaitForm(ctx.lang, this);
    buildControls();
    buildViewBars();
    m_betList = new BetListController(ctx, m_waitForm, this);
    Panels->setBetListWidget(m_betList->Grid);
    Panels->StatPanel->layout()->addWidget(m_betList->Stats);
    connect(m_betList, &BetListController::betDialogRequested, this,
            [this](int betId, bool copy) { openBetDialog(QString::number(betId), copy); });
    m_chartPanel = new AnalPanel(ctx, Panels->AnalPanel);
    Panels->setChartWidget(m_chartPanel);
    m_breakdownPanel = new Anal2Panel(ctx, Panels->Anal2Panel);
    Panels->Anal2Panel->layout()->addWidget(m_breakdownPanel);
    m_simulationPanel = new Anal3Panel(ctx, Panels->Anal3Panel);
    Panels->Anal3Panel->layout()->addWidget(m_simulationPanel);
    m_edgePanel = new EdgePanel(ctx.lang, Panels->Anal4Panel);
    Panels->Anal4Panel->layout()->addWidget(m_edgePanel);
    // Each panel redraws after a reload only while it shows, else when it is shown next.
    connect(m_betList, &BetListController::refreshed, this, [this] {
        m_chartPanel->listChanged();
        m_breakdownPanel->listChanged();
        m_edgePanel->setList(m_ctx.list, [this] { return ReadClosingOdds(m_ctx.db); });
    });
    connect(m_chartPanel, &AnalPanel::daySelected, this, &TMainForm::ChartDayClick);
    connect(m_chartPanel, &AnalPanel::rowSelected, this, &TMainForm::ChartRowClick);
    connectControls();
    m_menu = new MainMenu(*this);
}

TMainForm::~TMainForm() = default;

void TMainForm::buildControls()
{
    Panel1 = new ToolbarPanel(this);
    ViewBar = new ViewModeBar(this);
    Panels = new ViewPanels(this);
    FilPanel = new QWidget(this);
    FilPanel->setFixedHeight(FilterBarHeight);
    auto* filterLayout = new QVBoxLayout(FilPanel);
    filterLayout->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(ViewBar);
    layout->addWidget(Panels, 1);
    layout->addWidget(FilPanel);

    HelpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    Timer1 = makeTimer(this, 500);
    Timer2 = makeTimer(this, 50);
    Timer3 = makeTimer(this, 10);
    KillerTimer = makeTimer(this, 10);
}

void TMainForm::connectControls()
{
    const std::pair<QToolButton*, void (TMainForm::*)()> routes[] = {
        {Panel1->AddSpeedButton, &TMainForm::AddSpeedButtonClick},
        {Panel1->CalcSpeedButton, &TMainForm::CalcSpeedButtonClick},
        {Panel1->BookSpeedButton, &TMainForm::BookSpeedButtonClick},
        {Panel1->FinSpeedButton, &TMainForm::FinSpeedButtonClick},
        {Panel1->AnResSpeedButton, &TMainForm::AnResSpeedButtonClick},
        {Panel1->ExportSpeedButton, &TMainForm::ExportSpeedButtonClick},
        {Panel1->ImportSpeedButton, &TMainForm::ImportSpeedButtonClick},
        {Panel1->CalculatorSpeedButton, &TMainForm::CalculatorSpeedButtonClick},
        {Panel1->OptionsSpeedButton, &TMainForm::OptionsSpeedButtonClick},
        {Panel1->EditorSpeedButton, &TMainForm::EditorSpeedButtonClick},
        {Panel1->HelpSpeedButton, &TMainForm::HelpSpeedButtonClick},
        {Panel1->AboutSpeedButton, &TMainForm::AboutSpeedButtonClick},
        {Panel1->ExitSpeedButton, &TMainForm::ExitSpeedButtonClick},
        {ViewBar->ViewSpeedButton, &TMainForm::ViewSpeedButtonClick},
        {ViewBar->AnalSpeedButton, &TMainForm::AnalSpeedButtonClick},
        {ViewBar->Anal2SpeedButton, &TMainForm::Anal2SpeedButtonClick},
        {ViewBar->Anal3SpeedButton, &TMainForm::Anal3SpeedButtonClick},
        {ViewBar->Anal4SpeedButton, &TMainForm::Anal4SpeedButtonClick},
    };
    for (const auto& [button, handler] : routes) {
        connect(button, &QToolButton::clicked, this, handler);
    }
    connect(HelpKey, &QShortcut::activated, this, &TMainForm::HelpSpeedButtonClick);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TMainForm::Timer3Timer);
    connect(KillerTimer, &QTimer::timeout, this, &TMainForm::KillerTimerTimer);
}

bool TMainForm::startUp(const QString& programDir, int splashMs)
{
    m_ctx.paths = AppPaths::resolve(programDir);
    const bool journalMoved = m_ctx.paths.ensureUserDatabase();
    bool settingsUnreadable = false;
    m_ctx.settings = Settings::load(m_ctx.paths.iniPath, m_ctx.paths.defaultDatabase, &settingsUnreadable);
    // Set aside at once, so that no later write replaces what the file still holds.
    const QString settingsKeptAs =
        settingsUnreadable ? SetAsideUnreadableFile(m_ctx.paths.iniPath) : QString();
    if (!m_journalFromCommandLine.isEmpty()) {
        m_ctx.settings.DatabasePath = m_journalFromCommandLine;
    }
    placeWindow();
    const QString failedLanguage = LoadLanguage();
    // Said before the database is looked for: a lost settings file also loses its database path.
    if (settingsUnreadable) {
        m_ctx.prompter->error(
            m_ctx.lang[871] + QLatin1Char(' ') +
                QDir::toNativeSeparators(settingsKeptAs.isEmpty() ? m_ctx.paths.iniPath : settingsKeptAs),
            m_ctx.lang[1]);
    }
    if (!failedLanguage.isEmpty()) {
        m_ctx.prompter->error(m_ctx.lang[872] + QLatin1Char(' ') + QDir::toNativeSeparators(failedLanguage),
                              m_ctx.lang[1]);
    }
    if (journalMoved) {
        // Only the first start copies the journal there, so this is said once. An installed
        // program always keeps it there; one in a folder of its own only when it cannot write.
        const bool installed = m_ctx.paths.dataDir != m_ctx.paths.programDir;
        m_ctx.prompter->inform(m_ctx.lang[installed ? 1340 : 881] + QLatin1Char(' ') +
                                   QDir::toNativeSeparators(m_ctx.paths.defaultDatabase),
                               m_ctx.lang[0]);
    }
    if (!openDatabase()) {
        endProgram();
        return false;
    }
    try {
        m_foreignWrites.mark(m_ctx.db);
    } catch (const DbError&) {
        // Unwatched, the journal is still read and written as usual.
    }
    // Whatever another program wrote while this one was in the background shows on return.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            followForeignWrites();
        }
    });
    TSplashForm splash(splashMs);
    splash.show();
    QCoreApplication::processEvents();
    openRatesCursor();
    fillFilterLists();
    SetDecimalSeparator(SystemDecimalSeparator());
    if (m_ctx.settings.PresetName == m_ctx.lang[711]) {
        m_ctx.settings.PresetName = QStringLiteral("Default");
    }
    applyConfiguredPreset();
    waitForSplash(splash);
    Timer1->start();
    return true;
}

void TMainForm::placeWindow()
{
    const Settings& s = m_ctx.settings;
    if (!s.MainSizeStored) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect frame = FirstStartFrame(screen->availableGeometry());
            resize(frame.size());
            move(frame.topLeft());
            return;
        }
    }
    // The minimum size raises a stored size below it.
    resize(s.MainW, s.MainH);
    if (s.MainX == -1 || s.MainY == -1) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect(0, 0, width(), height());
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    } else {
        move(KeptOnScreen(QRect(QPoint(s.MainX, s.MainY), size())));
    }
}

QRect TMainForm::FirstStartFrame(const QRect& available)
{
    // The minimum size is the least the window's controls need; a larger screen gives the
    // cards and the account names room without covering the whole desktop.
    const QSize size(std::max(MinWidth, static_cast<int>(available.width() * FirstStartShare)),
                     std::max(MinHeight, static_cast<int>(available.height() * FirstStartShare)));
    const QPoint topLeft(available.left() + (available.width() - size.width()) / 2,
                         available.top() + std::max(0, (available.height() - size.height()) / 2));
    return {topLeft, size};
}

QPoint TMainForm::KeptOnScreen(const QRect& frame)
{
    // A position from a screen that is gone, or typed into the file, would leave the window out
    // of reach: its top edge is brought onto the screen it is nearest, with part of its width.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) {
        screen = QGuiApplication::screenAt(frame.topLeft());
    }
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return frame.topLeft();
    }
    const QRect area = screen->availableGeometry();
    const int visible = std::min(ReachableWidth, frame.width());
    const int leftMost = area.left() - frame.width() + visible;
    const int rightMost = std::max(leftMost, area.right() + 1 - visible);
    const int bottomMost = std::max(area.top(), area.bottom() + 1 - ReachableHeight);
    return {std::clamp(frame.left(), leftMost, rightMost), std::clamp(frame.top(), area.top(), bottomMost)};
}

QString TMainForm::LoadLanguage()
{
    const QString failed = LoadLanguageTexts(m_ctx.lang, m_ctx.paths.dataDir, m_ctx.settings.LanguageName);
    setWindowTitle(m_ctx.lang[0]);
    Panel1->applyTexts(m_ctx.lang);
    ViewBar->applyTexts(m_ctx.lang);
    applyPanelTexts();
    m_menu->applyTexts(m_ctx.lang);
    return failed;
}

bool TMainForm::openDatabase()
{
    for (;;) {
        const QString path = m_ctx.paths.databaseFile(m_ctx.settings.DatabasePath);
        const JournalOpening opening =
            OpenJournal(m_ctx.db, m_ctx.journalLock, path, JournalAccess::WriteWhenSafe);
        if (opening.ok()) {
            return noticeReadOnly(m_ctx, opening.readOnly);
        }
        if (opening.refusal == OpenRefusal::UpgradeFailed) {
            m_ctx.prompter->error(m_ctx.lang[782], m_ctx.lang[1]);
            m_ctx.prompter->error(opening.detail, m_ctx.lang[1]);
            return false;
        }
        QString reason = opening.detail;
        // Replaces "missing or not a Quorvex database" when the file is neither.
        QString headline;
        switch (opening.refusal) {
        case OpenRefusal::HeldByProgram:
            reason =
                m_ctx.lang[880] + QStringLiteral(" %1, %2").arg(opening.holder.host).arg(opening.holder.pid);
            break;
        case OpenRefusal::Damaged:
            // A damaged file is never written to: the user restores a copy or chooses another.
            headline = m_ctx.lang[904];
            break;
        case OpenRefusal::Locked:
            headline = m_ctx.lang[903];
            break;
        case OpenRefusal::Missing:
            // A missing file needs no explanation; a foreign one shows the database's words.
            reason.clear();
            break;
        default:
            break;
        }
        TFindDBForm finder(m_ctx, reason, this, headline);
        if (finder.exec() != QDialog::Accepted) {
            return false;
        }
    }
}

void TMainForm::waitForSplash(TSplashForm& splash)
{
    if (splash.done()) {
        return;
    }
    QEventLoop loop;
    connect(&splash, &TSplashForm::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void TMainForm::endProgram()
{
    hide();
    KillerTimer->start();
}

void TMainForm::activateFromSecondStart()
{
    if (!isVisible()) {
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    IniFile ini(m_ctx.iniPath());
    const QString options = QStringLiteral("Options");
    ini.writeInt(options, QStringLiteral("MainX"), x());
    ini.writeInt(options, QStringLiteral("MainY"), y());
    ini.writeInt(options, QStringLiteral("MainW"), width());
    ini.writeInt(options, QStringLiteral("MainH"), height());
    // A settings file that cannot be written loses the geometry, nothing more.
    ini.save();
    m_waitForm->hide();
    m_hints->hideHint();
    event->accept();
    Q_EMIT closed();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    DroppedText = event->mimeData()->text();
    event->acceptProposedAction();
    // The dialog opens from a timer so that the drag finishes first.
    if (DroppedText.size() > DropOpensDialogAbove) {
        Timer2->start();
    }
}

void TMainForm::focusBetList()
{
    if (QWidget* list = Panels->betListWidget()) {
        list->setFocus();
    }
}

void TMainForm::afterDialogClosed()
{
    if (Panels->mode() == ViewPanels::Bets) {
        focusBetList();
    }
}

// ---- Hooks the subsystems fill -------------------------------------------------------------

void TMainForm::openRatesCursor()
{
    try {
        m_ctx.rates.reload(m_ctx.db);
    } catch (const DbError& e) {
        // Without rates the amounts stay unconverted; the program itself can go on.
        m_ctx.prompter->error(e.message());
    }
}

void TMainForm::buildViewBars()
{
    m_filterBar = new FilterBar(m_ctx, FilPanel);
    FilPanel->layout()->addWidget(m_filterBar);
    m_presetBar = new PresetBar(m_ctx, ViewBar);
    ViewBar->addTrailingWidget(m_presetBar);
    connect(m_filterBar, &FilterBar::filtersChanged, this, &TMainForm::refreshBetList);
    connect(m_presetBar, &PresetBar::viewChanged, this, &TMainForm::refreshBetList);
    // Renamed or merged names show in the filter lists and on the listed bets; changed settings
    // (language, precision, colours, layout) show at once.
    connect(&m_ctx.events, &JournalEvents::namesChanged, this, [this] {
        fillFilterLists();
        refreshBetList();
    });
    connect(&m_ctx.events, &JournalEvents::bookmakersChanged, this, &TMainForm::fillFilterLists);
    connect(&m_ctx.events, &JournalEvents::viewChanged, this, [this] {
        LoadLanguage();
        refreshBetList();
    });
}

void TMainForm::followForeignWrites()
{
    bool seen = false;
    try {
        seen = m_foreignWrites.seen(m_ctx.db);
    } catch (const DbError&) {
        return;
    }
    if (!seen) {
        return;
    }
    openRatesCursor();
    fillFilterLists();
    // What changed is not known: any bet may have, and the pass then looks at every bet.
    Q_EMIT m_ctx.events.betsChanged({}, 0);
    settleAndRefresh();
}

void TMainForm::fillFilterLists()
{
    // The first fill (start-up) empties every condition; later ones keep the typed texts and
    // bring in names the bet dialog added.
    m_filterBar->ResetFilterBar(!m_filterListsFilled);
    m_filterListsFilled = true;
}

void TMainForm::applyConfiguredPreset()
{
    // Choosing the configured preset reads the list.
    m_presetBar->LoadPresetList(m_ctx.settings.PresetName);
}

void TMainForm::pushViewHistory()
{
    m_presetBar->PushViewHistory(ViewHistory::Back, m_ctx.view);
}

void TMainForm::showOwnPeriod(const QDate& begin, const QDate& end)
{
    m_ctx.view.Days = -1;
    m_ctx.view.Begin = begin;
    m_ctx.view.End = end;
    m_ctx.view.PresetName = m_ctx.lang[711];
    m_presetBar->selectOwnSettings();
    refreshBetList();
}

bool TMainForm::refreshBetList()
{
    return m_betList->refresh();
}

void TMainForm::applyPanelTexts()
{
    if (m_betList) {
        m_betList->retranslate();
    }
    if (m_chartPanel) {
        m_chartPanel->applyTexts();
        m_breakdownPanel->applyTexts();
        m_simulationPanel->applyTexts();
        m_edgePanel->retranslate();
    }
    m_filterBar->applyTexts(m_ctx.lang);
    m_presetBar->applyTexts(m_ctx.lang);
}

void TMainForm::openFirstRunWizard()
{
    const QString currency = m_ctx.settings.MainCurrency;
    TMasterForm wizard(m_ctx, this);
    if (wizard.exec() != QDialog::Accepted) {
        return;
    }
    // The listed figures are in the main currency: a new one needs them read anew.
    if (m_ctx.settings.MainCurrency != currency) {
        refreshBetList();
    }
    BookSpeedButtonClick();
}

// ---- Toolbar ------------------------------------------------------------------------------

void TMainForm::AddSpeedButtonClick()
{
    const QString text = DroppedText;
    DroppedText.clear();
    openBetDialog(QStringLiteral("-1"), false, text);
}

void TMainForm::openBetDialog(const QString& betId, bool copy, const QString& importText)
{
    try {
        TAddBetForm form(m_ctx, betId, copy, importText, this);
        form.exec();
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
    }
    fillFilterLists();
    settleAndRefresh();
    afterDialogClosed();
}

void TMainForm::settleAndRefresh()
{
    // The bets the pass books are announced and the list follows them, whatever the dialog did.
    SettleBets(m_ctx);
}

void TMainForm::CalcSpeedButtonClick()
{
    PendingEventRows rows;
    try {
        rows = ReadPendingEvents(m_ctx.db);
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message(), m_ctx.lang[1]);
        return;
    }
    if (rows.isEmpty()) {
        m_ctx.prompter->error(m_ctx.lang[725], m_ctx.lang[1]);
        return;
    }
    {
        TCalcForm form(m_ctx, std::move(rows), this);
        form.exec();
    }
    afterDialogClosed();
    settleAndRefresh();
}

void TMainForm::BookSpeedButtonClick()
{
    {
        TBookManForm form(m_ctx, this);
        form.exec();
    }
    afterDialogClosed();
}

void TMainForm::FinSpeedButtonClick()
{
    {
        TFinanceForm form(m_ctx, this);
        form.exec();
    }
    afterDialogClosed();
}

void TMainForm::AnResSpeedButtonClick()
{
    const ViewSettings before = m_ctx.view;
    bool accepted = false;
    {
        TViewForm form(m_ctx, this);
        accepted = form.exec() == QDialog::Accepted;
    }
    if (accepted) {
        m_presetBar->PushViewHistory(ViewHistory::Back, before);
        // Reads the preset the dialog left in force (its stored values), or keeps the own
        // settings, and reloads the list.
        m_presetBar->LoadPresetList(m_ctx.view.PresetName);
    }
    afterDialogClosed();
}

void TMainForm::CalculatorSpeedButtonClick()
{
    {
        TVilkaForm form(m_ctx.lang, this);
        form.exec();
    }
    afterDialogClosed();
}

void TMainForm::OptionsSpeedButtonClick()
{
    const QString previousSetting = m_ctx.settings.DatabasePath;
    {
        TOptionsForm form(m_ctx, this);
        form.exec();
    }
    // Another database file chosen: the connection moves there. The same file keeps its
    // connection (and its lock).
    const QString wanted =
        QFileInfo(m_ctx.paths.databaseFile(m_ctx.settings.DatabasePath)).absoluteFilePath();
    bool reconnected = false;
    if (wanted != QFileInfo(m_ctx.db.path()).absoluteFilePath()) {
        m_ctx.db.close();
        m_ctx.journalLock.release();
        bool opened = openDatabase();
        if (!opened) {
            // The user gave up on the new file: the journal in use before stays.
            m_ctx.settings.DatabasePath = previousSetting;
            WriteOption(m_ctx.iniPath(), QStringLiteral("Database"), previousSetting);
            opened = openDatabase();
        }
        if (!opened) {
            endProgram();
            return;
        }
        reconnected = true;
    }
    fillFilterLists();
    openRatesCursor();
    LoadLanguage();
    if (reconnected) {
        refreshBetList();
    }
    afterDialogClosed();
}

void TMainForm::EditorSpeedButtonClick()
{
    {
        TEditorForm form(m_ctx, this);
        form.exec();
    }
    afterDialogClosed();
}

void TMainForm::ExportSpeedButtonClick()
{
    TSelectForm chooser(m_ctx, this);
    QToolButton* button = Panel1->ExportSpeedButton;
    chooser.move(button->mapToGlobal(QPoint(0, button->height())));
    chooser.exec();
    afterDialogClosed();
}

void TMainForm::ImportSpeedButtonClick()
{
    {
        TSheetImportForm form(m_ctx, this);
        connect(&form, &TSheetImportForm::imported, this,
                [this](const QList<int>&, const QDate& first, const QDate& last) {
                    // Back returns to the view before the import.
                    pushViewHistory();
                    showOwnPeriod(first, last);
                });
        form.exec();
    }
    afterDialogClosed();
}

void TMainForm::exportListCsv()
{
    ExportListCsv(m_ctx);
}

void TMainForm::importClosingOdds()
{
    TClosingImportForm form(m_ctx, this);
    form.exec();
}

void TMainForm::HelpSpeedButtonClick()
{
    if (OpenHelp(m_ctx.paths.dataDir)) {
        return;
    }
    // Without a program that opens it (or without the file) the user is told where the help lives.
    const QString path = QDir::toNativeSeparators(HelpIndexPath(m_ctx.paths.dataDir));
    m_ctx.prompter->inform(m_ctx.lang[887] + QLatin1Char('\n') + path, m_ctx.lang[59]);
}

void TMainForm::AboutSpeedButtonClick()
{
    TAboutBox about(m_ctx, this);
    about.exec();
    afterDialogClosed();
}

void TMainForm::ExitSpeedButtonClick()
{
    if (m_ctx.settings.ExitQuestion && !m_ctx.prompter->ask(m_ctx.lang[751], m_ctx.lang[3])) {
        return;
    }
    close();
}

// ---- View modes and timers ----------------------------------------------------------------

void TMainForm::ViewSpeedButtonClick()
{
    Panels->showMode(ViewPanels::Bets);
    focusBetList();
}

void TMainForm::AnalSpeedButtonClick()
{
    Panels->showMode(ViewPanels::Chart);
}

void TMainForm::Anal2SpeedButtonClick()
{
    Panels->showMode(ViewPanels::Breakdown);
}

void TMainForm::Anal3SpeedButtonClick()
{
    Panels->showMode(ViewPanels::Simulation);
}

void TMainForm::ChartDayClick(const QDate& day)
{
    // Back returns to the period the chart showed.
    pushViewHistory();
    // The list shows first, so the chart it leaves does not redraw for the one day.
    ViewBar->ViewSpeedButton->setChecked(true);
    ViewSpeedButtonClick();
    showOwnPeriod(day, day);
}

void TMainForm::ChartRowClick(int row)
{
    ViewBar->ViewSpeedButton->setChecked(true);
    ViewSpeedButtonClick();
    m_betList->Grid->setCurrentRow(row);
}

void TMainForm::Anal4SpeedButtonClick()
{
    Panels->showMode(ViewPanels::Edge);
}

void TMainForm::Timer1Timer()
{
    Timer1->stop();
    if (m_ctx.settings.ShowWizard) {
        openFirstRunWizard();
    }
}

void TMainForm::Timer2Timer()
{
    Timer2->stop();
    AddSpeedButtonClick();
}

void TMainForm::Timer3Timer()
{
    Timer3->stop();
    if (auto* list = qobject_cast<QAbstractScrollArea*>(Panels->betListWidget())) {
        list->verticalScrollBar()->setValue(m_ctx.ListScrollPos);
    }
}

void TMainForm::KillerTimerTimer()
{
    KillerTimer->stop();
    close();
}
