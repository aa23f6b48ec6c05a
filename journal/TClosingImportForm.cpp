/*
 * Runs the closing-odds import dialog: the user picks a file and which close to take, check()
 * reads and plans, showPlan() reports the plan, and import() applies it. Every path to Import goes
 * through check() first. Browsing runs it, adding an alias runs it again, and editing the file
 * name or changing the close turns Import off until it runs again. check() clears m_plan and
 * m_source before anything else, so each refusal leaves an empty plan and Import disabled.
 * import() passes the last checked plan and its file name to ApplyClosingImport under a
 * cancellable progress window, then announces each affected bet once.
 */
#include "journal/TClosingImportForm.h"

#include "core/Numbers.h"
#include "core/Prompter.h"
#include "db/DbError.h"
#include "journal/ClosingMarkets.h"
#include "refdata/RefAlias.h"
#include "shell/AppContext.h"
#include "shell/NameRefusalText.h"
#include "widgets/TabChain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// The team page's text for a name another team already bears.
constexpr int TeamNameTakenText = 639;

// Maps each reason a bet leg got no close to its text number. The return after the switch covers a
// value outside the four named reasons and falls back to the first text.
int WhyText(UnmatchedBet::Why why)
{
    switch (why) {
    case UnmatchedBet::Why::NoMatch:
        return 1421;
    case UnmatchedBet::Why::NoOutcome:
        return 1422;
    case UnmatchedBet::Why::NoPrice:
        return 1423;
    case UnmatchedBet::Why::SeveralRows:
        return 1424;
    }
    return 1421;
}
} // namespace

TClosingImportForm::TClosingImportForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(ctx.text(1410));
    FileEdit = new QLineEdit(this);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    BrowseButton = new QPushButton(ctx.text(1412), this);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    CloseBox = new QComboBox(this);
    CloseBox->setObjectName(QStringLiteral("CloseBox"));
    // Each entry carries its ClosingPick as int data, which check() turns back into the pick that
    // chooses the file's columns.
    CloseBox->addItem(ctx.text(1414), int(ClosingPick::Sharp));
    CloseBox->addItem(ctx.text(1415), int(ClosingPick::Average));
    CloseBox->addItem(ctx.text(1416), int(ClosingPick::Best));
    CheckButton = new QPushButton(ctx.text(1417), this);
    CheckButton->setObjectName(QStringLiteral("CheckButton"));
    Report = new QPlainTextEdit(this);
    Report->setObjectName(QStringLiteral("Report"));
    Report->setReadOnly(true);
    Report->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Three columns hold the file's name with its line, a combo of the closest stored names, and
    // an unlabelled column for the Add button. The table stays hidden until a plan has unknown
    // teams.
    UnknownTeams = new QTableWidget(0, 3, this);
    UnknownTeams->setObjectName(QStringLiteral("UnknownTeams"));
    UnknownTeams->setHorizontalHeaderLabels({ctx.text(1427), ctx.text(1428), QString()});
    UnknownTeams->verticalHeader()->hide();
    UnknownTeams->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    UnknownTeams->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    UnknownTeams->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    UnknownTeams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UnknownTeams->hide();
    ImportButton = new QPushButton(ctx.text(1418), this);
    ImportButton->setObjectName(QStringLiteral("ImportButton"));
    // Import stays off until check() produces a plan with at least one match.
    ImportButton->setEnabled(false);
    CloseButton = new QPushButton(ctx.text(7), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    Outcome = new QLabel(this);
    Outcome->setObjectName(QStringLiteral("Outcome"));
    Outcome->setWordWrap(true);

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(ctx.text(1411), this), 0, 0);
    inputs->addWidget(FileEdit, 0, 1);
    inputs->addWidget(BrowseButton, 0, 2);
    inputs->addWidget(new QLabel(ctx.text(1413), this), 1, 0);
    inputs->addWidget(CloseBox, 1, 1);
    inputs->addWidget(CheckButton, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Outcome, 1);
    buttons->addWidget(ImportButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(Report, 2);
    layout->addWidget(UnknownTeams, 1);
    layout->addLayout(buttons);
    resize(720, 520);
    KeepTabsInReadingOrder(this);

    connect(BrowseButton, &QPushButton::clicked, this, &TClosingImportForm::browse);
    connect(CheckButton, &QPushButton::clicked, this, &TClosingImportForm::check);
    connect(ImportButton, &QPushButton::clicked, this, &TClosingImportForm::import);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // A changed file or close is checked anew before anything is imported.
    const auto unchecked = [this] { ImportButton->setEnabled(false); };
    // textEdited fires only when the user types, not on setText, so browse() filling the field
    // does not trigger this. browse() runs check() itself instead.
    connect(FileEdit, &QLineEdit::textEdited, this, unchecked);
    connect(CloseBox, qOverload<int>(&QComboBox::currentIndexChanged), this, unchecked);
}

void TClosingImportForm::browse()
{
    const QString name = QFileDialog::getOpenFileName(this, m_ctx.text(1410), FileEdit->text(),
                                                      QStringLiteral("CSV (*.csv *.txt);;* (*)"));
    // An empty name means the file dialog was cancelled, so the field and plan stay as they were.
    if (!name.isEmpty()) {
        FileEdit->setText(name);
        check();
    }
}

QString TClosingImportForm::refusalText(const ClosingFile& file) const
{
    switch (file.refusal) {
    case ClosingFileRefusal::None:
        break;
    case ClosingFileRefusal::NotUtf8:
        return m_ctx.text(1434);
    case ClosingFileRefusal::MissingColumn:
        return m_ctx.text(1435).arg(file.column);
    case ClosingFileRefusal::BadDate:
        return m_ctx.text(1436).arg(file.line).arg(file.column);
    case ClosingFileRefusal::BadOdds:
        return m_ctx.text(1437).arg(file.line).arg(file.column);
    case ClosingFileRefusal::NoTeams:
        return m_ctx.text(1438).arg(file.line).arg(file.column);
    case ClosingFileRefusal::NoMatches:
        return m_ctx.text(1439);
    }
    return QString();
}

void TClosingImportForm::check()
{
    // These are cleared before any reading so that each early return below leaves no stale plan
    // behind; import() refuses an empty plan.
    m_plan = ClosingImportPlan();
    m_source.clear();
    ImportButton->setEnabled(false);
    Outcome->clear();
    UnknownTeams->setRowCount(0);
    UnknownTeams->hide();
    const QString path = FileEdit->text().trimmed();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Report->setPlainText(m_ctx.text(1433).arg(f.errorString()));
        return;
    }
    // The whole file is read into memory. The picked close selects the columns, and today's date
    // goes to the reader with them.
    const ClosingFile file =
        ReadClosingOddsFile(f.readAll(), FootballResultsColumns(ClosingPick(CloseBox->currentData().toInt())),
                            QDate::currentDate());
    if (file.refusal != ClosingFileRefusal::None) {
        Report->setPlainText(m_ctx.text(1433).arg(refusalText(file)));
        return;
    }
    // The bettor's table of market names, written with the defaults the first time.
    const QString marketsPath = ClosingMarketsPath(m_ctx.iniPath());
    const ClosingMarkets markets = LoadClosingMarkets(marketsPath);
    // A refusal shows the table's path in native form, followed by the loader's detail after ": "
    // only when there is one.
    if (markets.refusal != ClosingMarketsRefusal::None) {
        const QString detail = markets.detail.isEmpty() ? QString() : QStringLiteral(": ") + markets.detail;
        Report->setPlainText(m_ctx.text(1433).arg(QDir::toNativeSeparators(marketsPath) + detail));
        return;
    }
    try {
        // A DbError here leaves m_plan as the empty plan set above, so Import stays disabled.
        m_plan = PlanClosingImport(m_ctx.db, file.rows, markets.markets);
    } catch (const DbError& e) {
        Report->setPlainText(m_ctx.text(1433).arg(e.message()));
        return;
    }
    // Only the file name, without its folder, is kept, and only once planning succeeded; import()
    // writes it beside each close.
    m_source = QFileInfo(path).fileName();
    showPlan();
}

void TClosingImportForm::showPlan()
{
    QStringList lines;
    // The report starts with the match count. It then has one line per planned close, one per
    // unmatched leg with its reason, and one per file row that matched several bets.
    lines << m_ctx.text(1426).arg(m_plan.matches.size());
    for (const ClosingMatch& m : m_plan.matches) {
        // Legs are shown counting from one, so a leg of 0 appears as 1.
        lines << m_ctx.text(1419).arg(m.betId).arg(m.leg + 1).arg(ShortestText(m.odds)).arg(m.line);
    }
    for (const UnmatchedBet& u : m_plan.unmatched) {
        lines << m_ctx.text(1420).arg(u.betId).arg(u.leg + 1).arg(m_ctx.text(WhyText(u.why)));
    }
    for (const int line : m_plan.rowsMatchingSeveral) {
        lines << m_ctx.text(1425).arg(line);
    }
    Report->setPlainText(lines.join(QLatin1Char('\n')));

    // Resetting the row count drops the previous check's rows, with their combos and buttons,
    // before new ones are made.
    UnknownTeams->setRowCount(int(m_plan.unknownTeams.size()));
    for (int row = 0; row < m_plan.unknownTeams.size(); ++row) {
        const UnknownTeam& team = m_plan.unknownTeams[row];
        UnknownTeams->setItem(row, 0,
                              new QTableWidgetItem(QStringLiteral("%1 (%2)").arg(team.name).arg(team.line)));
        auto* closest = new QComboBox(UnknownTeams);
        closest->addItems(team.closest);
        UnknownTeams->setCellWidget(row, 1, closest);
        auto* add = new QPushButton(m_ctx.text(1429), UnknownTeams);
        // With no closest name to offer there is nothing to make an alias of, so the button is
        // disabled.
        add->setEnabled(!team.closest.isEmpty());
        // The slot captures the row index, and addAlias() tests it against m_plan. Each later
        // check() rebuilds these rows with new buttons.
        connect(add, &QPushButton::clicked, this, [this, row] { addAlias(row); });
        UnknownTeams->setCellWidget(row, 2, add);
    }
    UnknownTeams->setVisible(!m_plan.unknownTeams.isEmpty());
    ImportButton->setEnabled(!m_plan.matches.isEmpty());
}

void TClosingImportForm::addAlias(int row)
{
    // Returns without a message when the row has no combo, lies beyond the current plan, or has no
    // name chosen.
    const auto* closest = qobject_cast<QComboBox*>(UnknownTeams->cellWidget(row, 1));
    if (!closest || row >= m_plan.unknownTeams.size() || closest->currentText().isEmpty()) {
        return;
    }
    AliasResult added;
    try {
        // Adds the file's spelling as an alias of the stored team chosen in the combo.
        added = AddAliasOfName(m_ctx.db, Vocabulary::Teams, closest->currentText(),
                               m_plan.unknownTeams[row].name);
    } catch (const DbError& e) {
        // After the error the plan and report stay as they were, with no new check.
        m_ctx.prompter->error(e.message(), m_ctx.text(1));
        return;
    }
    // Three refusals are explained and stop here. EmptyName, NoParent and None fall through to the
    // new check without a message.
    switch (added.nameRefusal) {
    case NameChangeRefusal::NameTaken:
        m_ctx.prompter->error(m_ctx.text(TeamNameTakenText));
        return;
    case NameChangeRefusal::ControlCharacter:
        m_ctx.prompter->error(m_ctx.text(NameRefusalText(NameRefusal::ControlCharacter)));
        return;
    case NameChangeRefusal::LegSeparator:
        m_ctx.prompter->error(m_ctx.text(NameRefusalText(NameRefusal::LegSeparator)));
        return;
    case NameChangeRefusal::EmptyName:
    case NameChangeRefusal::NoParent:
    case NameChangeRefusal::None:
        break;
    }
    // Other views are told of changed team names only when an alias was actually added.
    if (added.added()) {
        m_ctx.events.namesChanged(Vocabulary::Teams);
    }
    // The new name matches now, or the stored names changed under the report: check again.
    check();
}

void TClosingImportForm::import()
{
    // Guards a call made without a checked plan, such as a direct call on the form.
    if (m_plan.matches.isEmpty()) {
        return;
    }
    // The bar runs from 0 to the number of planned closes and advances with each count the
    // callback receives.
    QProgressDialog progress(m_ctx.text(1430), m_ctx.text(2), 0, int(m_plan.matches.size()), this);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // The window shows at once rather than after Qt's default delay, and stays open at its maximum
    // until reset() below.
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    std::optional<int> recorded;
    try {
        recorded =
            ApplyClosingImport(m_ctx.db, m_plan, m_source, QDate::currentDate(), [&progress](int done, int) {
                progress.setValue(done);
                // The progress window handles its Cancel only while events are handled.
                QCoreApplication::processEvents();
                return !progress.wasCanceled();
            });
    } catch (const DbError& e) {
        // The progress window is reset before the error box so it does not stay behind it.
        progress.reset();
        m_ctx.prompter->error(e.message(), m_ctx.text(1));
        return;
    }
    progress.reset();
    // No count came back, so the outcome label says so. The plan and the enabled Import button
    // remain for another attempt.
    if (!recorded) {
        Outcome->setText(m_ctx.text(1432));
        return;
    }
    // After a successful import the button stays off until the next check.
    ImportButton->setEnabled(false);
    Outcome->setText(m_ctx.text(1431).arg(*recorded));
    QList<int> betIds;
    QSet<int> seen;
    // Collects distinct bet ids in first-seen order. Matches for bets 5, 5 and 9 give [5, 9], so a
    // bet with several closed legs is announced once.
    for (const ClosingMatch& m : m_plan.matches) {
        if (!seen.contains(m.betId)) {
            seen.insert(m.betId);
            betIds.append(m.betId);
        }
    }
    m_ctx.events.betsChanged(betIds, 0);
}
