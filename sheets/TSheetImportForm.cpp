/*
 * Runs the dialog that imports bets from a spreadsheet file: choosing a file lists a workbook's
 * sheets, then readSheet reads the chosen sheet into m_read, shows it in the preview and applies
 * any saved mapping whose header matches. The mapping (the preview's columns plus the sport,
 * championship and market edits) can be saved under a name; m_mapping holds the one last chosen or
 * saved. Check builds bets from the table through readBets and shows the plan with offers to treat
 * new names as existing ones. Import sends the same bets with the offers ticked and the balance
 * option, then announces what was saved and closes.
 */
#include "sheets/TSheetImportForm.h"

#include "core/Prompter.h"
#include "db/DbError.h"
#include "journal/AccountLookup.h"
#include "journal/RefLookup.h"
#include "shell/AppContext.h"
#include "sheets/SheetPlanText.h"
#include "sheets/SheetPreviewGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// The text number of the menu item whose caption becomes the window title.
constexpr int CaptionText = 1350;

// Buttons here are never auto-default, so a button taking focus does not become the one that
// pressing Enter presses.
QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TSheetImportForm::TSheetImportForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("SheetImportForm"));
    // The menu item's caption without its mnemonic and dots.
    QString caption = ctx.text(CaptionText);
    // A caption such as "&Import bets..." becomes "Import bets": the mnemonic mark is dropped,
    // then every trailing dot is chopped.
    caption.remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char('.'))) {
        caption.chop(1);
    }
    setWindowTitle(caption);
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    FileEdit = new QLineEdit(this);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->setReadOnly(true);
    ChooseButton = button(ctx.text(1354), "ChooseButton", this);
    SheetBox = new QComboBox(this);
    SheetBox->setObjectName(QStringLiteral("SheetBox"));
    SheetBox->setEnabled(false);
    top->addWidget(new QLabel(ctx.text(1353), this), 0, 0);
    top->addWidget(FileEdit, 0, 1, 1, 3);
    top->addWidget(ChooseButton, 0, 4);
    top->addWidget(new QLabel(ctx.text(1355), this), 0, 5);
    top->addWidget(SheetBox, 0, 6);

    MappingBox = new QComboBox(this);
    MappingBox->setObjectName(QStringLiteral("MappingBox"));
    // Editable so a new mapping's name can be typed, but NoInsert keeps typed text out of the list
    // until saveMapping has stored it.
    MappingBox->setEditable(true);
    MappingBox->setInsertPolicy(QComboBox::NoInsert);
    // The empty first entry leaves the dialog with no mapping chosen until the user picks one or
    // readSheet finds one by header.
    MappingBox->addItem(QString());
    MappingBox->addItems(SheetMappingNames(SheetMappingFolder(ctx.iniPath())));
    SaveMappingButton = button(ctx.text(1357), "SaveMappingButton", this);
    top->addWidget(new QLabel(ctx.text(1356), this), 1, 0);
    top->addWidget(MappingBox, 1, 1, 1, 3);
    top->addWidget(SaveMappingButton, 1, 4);

    BookieBox = new QComboBox(this);
    BookieBox->setObjectName(QStringLiteral("BookieBox"));
    AccountBox = new QComboBox(this);
    AccountBox->setObjectName(QStringLiteral("AccountBox"));
    ProfileBox = new QComboBox(this);
    ProfileBox->setObjectName(QStringLiteral("ProfileBox"));
    // The names of the list's columns, said as labels like the others of this window.
    auto label = [&](int text) { return new QLabel(ctx.text(text) + QLatin1Char(':'), this); };
    top->addWidget(label(213), 2, 0);
    top->addWidget(BookieBox, 2, 1);
    top->addWidget(label(215), 2, 2);
    top->addWidget(AccountBox, 2, 3);
    top->addWidget(label(206), 2, 5);
    top->addWidget(ProfileBox, 2, 6);

    SportEdit = new QLineEdit(this);
    SportEdit->setObjectName(QStringLiteral("SportEdit"));
    ChampEdit = new QLineEdit(this);
    ChampEdit->setObjectName(QStringLiteral("ChampEdit"));
    MarketEdit = new QLineEdit(this);
    MarketEdit->setObjectName(QStringLiteral("MarketEdit"));
    SportEdit->setPlaceholderText(ctx.text(202));
    ChampEdit->setPlaceholderText(ctx.text(203));
    MarketEdit->setPlaceholderText(ctx.text(207));
    auto* names = new QHBoxLayout;
    names->addWidget(SportEdit);
    names->addWidget(ChampEdit);
    names->addWidget(MarketEdit);
    top->addWidget(new QLabel(ctx.text(1359), this), 3, 0, 1, 2);
    top->addLayout(names, 3, 2, 1, 5);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    top->setColumnStretch(6, 1);
    layout->addLayout(top);

    Preview = new SheetPreviewGrid(ctx.lang, this);
    layout->addWidget(Preview, 3);

    auto* options = new QHBoxLayout;
    MoveBalancesRadio = new QRadioButton(ctx.text(1368), this);
    MoveBalancesRadio->setObjectName(QStringLiteral("MoveBalancesRadio"));
    KeepBalancesRadio = new QRadioButton(ctx.text(1369), this);
    KeepBalancesRadio->setObjectName(QStringLiteral("KeepBalancesRadio"));
    // Moving balances is the default; runImport only passes keepBalances when the other radio is
    // checked.
    MoveBalancesRadio->setChecked(true);
    auto* balances = new QButtonGroup(this);
    balances->addButton(MoveBalancesRadio);
    balances->addButton(KeepBalancesRadio);
    SkipRefusedBox = new QCheckBox(ctx.text(1370), this);
    SkipRefusedBox->setObjectName(QStringLiteral("SkipRefusedBox"));
    options->addWidget(MoveBalancesRadio);
    options->addWidget(KeepBalancesRadio);
    options->addStretch();
    options->addWidget(SkipRefusedBox);
    layout->addLayout(options);

    auto* report = new QHBoxLayout;
    ReportMemo = new QPlainTextEdit(this);
    ReportMemo->setObjectName(QStringLiteral("ReportMemo"));
    ReportMemo->setReadOnly(true);
    AliasList = new QListWidget(this);
    AliasList->setObjectName(QStringLiteral("AliasList"));
    report->addWidget(ReportMemo, 3);
    report->addWidget(AliasList, 2);
    layout->addLayout(report, 2);

    auto* buttons = new QHBoxLayout;
    CheckButton = button(ctx.text(1371), "CheckButton", this);
    ImportButton = button(ctx.text(1372), "ImportButton", this);
    CloseButton = button(ctx.text(7), "CloseButton", this);
    buttons->addStretch();
    buttons->addWidget(CheckButton);
    buttons->addWidget(ImportButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    BookieBox->addItems(BookieNames(ctx.db));
    ProfileBox->addItems(ProfileNames(ctx.db));
    // setCurrentText does not emit activated, so bookieChosen is called by hand to fill the
    // accounts; the last account can only be selected after that fill.
    BookieBox->setCurrentText(ctx.settings.LastBookie);
    bookieChosen();
    AccountBox->setCurrentText(ctx.settings.LastAccount);
    ProfileBox->setCurrentText(ctx.settings.LastProfile);
    // Nothing can be checked, imported or saved until a sheet has been read; readSheet enables
    // these from its result.
    for (QWidget* w : {static_cast<QWidget*>(CheckButton), static_cast<QWidget*>(ImportButton),
                       static_cast<QWidget*>(SaveMappingButton)}) {
        w->setEnabled(false);
    }

    connect(ChooseButton, &QPushButton::clicked, this, &TSheetImportForm::chooseFile);
    // Choosing another sheet re-reads with the encoding of the last read, so a code page the user
    // picked carries over.
    connect(SheetBox, &QComboBox::activated, this, [this] { readSheet(m_read.encoding); });
    connect(MappingBox, &QComboBox::activated, this, &TSheetImportForm::mappingChosen);
    connect(SaveMappingButton, &QPushButton::clicked, this, &TSheetImportForm::saveMapping);
    connect(BookieBox, &QComboBox::activated, this, &TSheetImportForm::bookieChosen);
    connect(CheckButton, &QPushButton::clicked, this, &TSheetImportForm::check);
    connect(ImportButton, &QPushButton::clicked, this, &TSheetImportForm::runImport);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TSheetImportForm::chooseFile()
{
    const QString path =
        m_ctx.prompter->openFile(windowTitle(), QFileInfo(m_path).absolutePath(), m_ctx.text(1396));
    if (!path.isEmpty()) {
        openFile(path);
    }
}

// Returns whether the sheet read; only workbooks get a sheet list, other files read with an empty
// sheet name.
bool TSheetImportForm::openFile(const QString& path)
{
    m_path = path;
    FileEdit->setText(QDir::toNativeSeparators(path));
    SheetBox->clear();
    SheetBox->setEnabled(IsXlsxSheetFile(path));
    if (IsXlsxSheetFile(path)) {
        QStringList sheets;
        const SheetReadResult names = ReadXlsxSheetNames(path, &sheets);
        // When the sheet names cannot be read, the error is shown and readSheet is not reached, so
        // m_read and the buttons keep their state from before.
        if (!names.ok()) {
            m_ctx.prompter->error(SheetReadRefusalText(m_ctx.lang, QFileInfo(path).fileName(), names));
            return false;
        }
        SheetBox->addItems(sheets);
    }
    readSheet(QString());
    return m_read.ok();
}

// Reads m_path's current sheet with the given encoding, shows it or an empty preview, and resets
// the report and alias offers, since both describe the previous table.
void TSheetImportForm::readSheet(const QString& encoding)
{
    m_read = ReadSheetFile(m_path, SheetBox->currentText(), encoding);
    const QString fileName = QFileInfo(m_path).fileName();
    bool asked = false;
    // The prompt offers the reader's candidates with the first as default; an answer of "-1" or an
    // empty one is a cancel.
    if (m_read.refusal == SheetReadRefusal::EncodingUnsure) {
        // Names read in the wrong code page come out garbled: the user says which it is.
        asked = true;
        const QString answer = m_ctx.prompter->input(
            windowTitle(),
            m_ctx.text(1378).arg(fileName, m_read.candidates.value(0), m_read.candidates.value(1)),
            m_read.candidates.value(0), m_read.candidates);
        if (answer != QLatin1String("-1") && !answer.isEmpty()) {
            // asked is cleared so a second failure, unlike a cancel, is reported below; a
            // cancelled question shows no error over it.
            m_read = ReadSheetFile(m_path, QString(), answer);
            asked = false;
        }
    }
    const bool ok = m_read.ok();
    if (!ok && !asked) {
        m_ctx.prompter->error(SheetReadRefusalText(m_ctx.lang, fileName, m_read));
    }
    Preview->showTable(ok ? m_read.table : SheetTable());
    ReportMemo->clear();
    AliasList->clear();
    CheckButton->setEnabled(ok);
    ImportButton->setEnabled(ok);
    SaveMappingButton->setEnabled(ok);
    SheetMapping found;
    // A saved mapping with this header is selected and applied; mappingChosen is called directly
    // because setCurrentText emits no activated.
    if (ok && FindSheetMappingByHeader(SheetMappingFolder(m_ctx.iniPath()), m_read.table.header, &found)) {
        MappingBox->setCurrentText(found.name);
        mappingChosen();
    }
}

void TSheetImportForm::mappingChosen()
{
    SheetMapping m;
    // An unknown name, including the empty first entry, leaves m_mapping, the preview and the
    // edits as they are.
    if (!FindSheetMappingByName(SheetMappingFolder(m_ctx.iniPath()), MappingBox->currentText(), &m)) {
        return;
    }
    m_mapping = m;
    Preview->applyMapping(m);
    SportEdit->setText(m.sport);
    ChampEdit->setText(m.championship);
    MarketEdit->setText(m.market);
}

// Builds the mapping from what the window shows now; the header is the read table's own, which is
// what readSheet matches on later.
SheetMapping TSheetImportForm::currentMapping() const
{
    SheetMapping m;
    m.name = MappingBox->currentText().trimmed();
    m.columns = Preview->chosenColumns();
    m.header = m_read.table.header;
    m.sport = SportEdit->text().trimmed();
    m.championship = ChampEdit->text().trimmed();
    m.market = MarketEdit->text().trimmed();
    // Result words are not edited here: those of the last chosen or saved mapping are kept, else
    // the defaults.
    m.results = m_mapping.results.isEmpty() ? DefaultResultWords() : m_mapping.results;
    return m;
}

void TSheetImportForm::saveMapping()
{
    SheetMapping m = currentMapping();
    if (m.name.isEmpty()) {
        const QString name = m_ctx.prompter->input(windowTitle(), m_ctx.text(1358), QString());
        // "-1" from the prompt or a blank name cancels the save.
        if (name == QLatin1String("-1") || name.trimmed().isEmpty()) {
            return;
        }
        m.name = name.trimmed();
    }
    QString error;
    if (!SaveSheetMapping(SheetMappingFolder(m_ctx.iniPath()), m, &error)) {
        m_ctx.prompter->error(error);
        return;
    }
    // m_mapping changes only after the save succeeds, and the name joins the list once however
    // often it is saved.
    m_mapping = m;
    if (MappingBox->findText(m.name) < 0) {
        MappingBox->addItem(m.name);
    }
    MappingBox->setCurrentText(m.name);
}

void TSheetImportForm::bookieChosen()
{
    // Cleared first, so a bookie that is not found leaves no accounts to pick.
    AccountBox->clear();
    const std::optional<BookieInfo> bookie = FindBookie(m_ctx.db, BookieBox->currentText());
    if (!bookie) {
        return;
    }
    for (const AccountChoice& a : AccountChoices(m_ctx.db, bookie->id, QString())) {
        AccountBox->addItem(a.name);
    }
}

QList<SheetBet> TSheetImportForm::readBets()
{
    // A bet needs a date, a stake and either odds or legs; without them the error is shown and the
    // empty list tells callers to stop.
    const SheetMapping m = currentMapping();
    if (!m.has(SheetField::Date) || !m.has(SheetField::Stake) ||
        !(m.has(SheetField::Odds) || m.has(SheetField::Legs))) {
        m_ctx.prompter->error(m_ctx.text(1395));
        return {};
    }
    // The bookie, account and profile go by the names shown in their boxes.
    const SheetTarget target{DraftRef::byName(BookieBox->currentText()),
                             DraftRef::byName(AccountBox->currentText()),
                             DraftRef::byName(ProfileBox->currentText())};
    return ReadSheetBets(m_ctx.db, m_read.table, m, target);
}

void TSheetImportForm::showPlan(const SheetPlan& plan)
{
    // Only names with at least one close match become offers, and each offers its first match.
    ReportMemo->setPlainText(SheetPlanReport(m_ctx.lang, plan));
    // Offers taken stay taken when the report is shown again.
    const QList<SheetAlias> taken = chosenAliases();
    AliasList->clear();
    for (const SheetNewName& n : plan.newNames) {
        if (n.closest.isEmpty()) {
            continue;
        }
        auto* item = new QListWidgetItem(m_ctx.text(1377).arg(n.name, n.closest.first()), AliasList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An earlier tick is found again by kind, name and sport, not by the offered match.
        const bool wasTaken = std::any_of(taken.cbegin(), taken.cend(), [&n](const SheetAlias& a) {
            return a.kind == n.kind && a.name == n.name && a.sport == n.sport;
        });
        item->setCheckState(wasTaken ? Qt::Checked : Qt::Unchecked);
        // The roles UserRole to UserRole + 3 hold kind, name, sport and match; chosenAliases reads
        // them back in that order.
        item->setData(Qt::UserRole, int(n.kind));
        item->setData(Qt::UserRole + 1, n.name);
        item->setData(Qt::UserRole + 2, n.sport);
        item->setData(Qt::UserRole + 3, n.closest.first());
    }
}

// Returns the ticked offers as aliases, in list order; an empty list when none is ticked.
QList<SheetAlias> TSheetImportForm::chosenAliases() const
{
    QList<SheetAlias> aliases;
    for (int i = 0; i < AliasList->count(); ++i) {
        const QListWidgetItem* item = AliasList->item(i);
        if (item->checkState() == Qt::Checked) {
            aliases << SheetAlias{
                SheetNewName::Kind(item->data(Qt::UserRole).toInt()), item->data(Qt::UserRole + 1).toString(),
                item->data(Qt::UserRole + 2).toString(), item->data(Qt::UserRole + 3).toString()};
        }
    }
    return aliases;
}

void TSheetImportForm::check()
{
    try {
        const QList<SheetBet> bets = readBets();
        // An empty list means readBets already reported or the table gave no bets; nothing is
        // planned then.
        if (!bets.isEmpty()) {
            showPlan(PlanSheetImport(m_ctx.db, bets));
        }
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
    }
}

void TSheetImportForm::runImport()
{
    const QList<SheetBet> bets = readBets();
    if (bets.isEmpty()) {
        return;
    }
    SheetImportOptions options;
    options.skipRefused = SkipRefusedBox->isChecked();
    options.keepBalances = KeepBalancesRadio->isChecked();
    options.aliases = chosenAliases();
    // The progress bar starts at the bet count; the callback sets the maximum to the total the
    // import reports.
    QProgressDialog progress(m_ctx.text(1390), m_ctx.text(2), 0, int(bets.size()), this);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Reaching the end must not reset a Cancel pressed on the last step.
    progress.setAutoReset(false);
    // Returning false asks the import to stop. For 250 bets the bar repaints at steps 1, 100, 200
    // and 250.
    options.progress = [&progress](int done, int total) {
        // The first and every hundredth step repaint: the window would cost more than the bets.
        if (done == 1 || done % 100 == 0 || done == total) {
            progress.setMaximum(total);
            progress.setValue(done);
        }
        return !progress.wasCanceled();
    };
    SheetImportResult result;
    try {
        result = ImportSheetBets(m_ctx.db, bets, options);
    } catch (const DbError& e) {
        // The progress window is reset on failure as well, so it is gone before the error is
        // shown.
        progress.reset();
        m_ctx.prompter->error(e.message());
        return;
    }
    progress.reset();
    // The plan is shown whatever the status, so refused bets and offers can be seen and the import
    // tried again.
    showPlan(result.plan);
    switch (result.status) {
    case SheetImportStatus::Refused:
        m_ctx.prompter->error(m_ctx.text(1393).arg(result.plan.count(SheetBetState::Refused)));
        return;
    case SheetImportStatus::Cancelled:
        m_ctx.prompter->inform(m_ctx.text(1394), windowTitle());
        return;
    case SheetImportStatus::Nothing:
        m_ctx.prompter->inform(m_ctx.text(1392), windowTitle());
        return;
    case SheetImportStatus::Saved:
        break;
    }
    // Only a saved import announces its bets and closes the dialog as accepted.
    announce(result);
    m_ctx.prompter->inform(m_ctx.text(1391).arg(result.saved), windowTitle());
    accept();
}

// Collects the ids and date range of the bets saved, those with a non-zero id, then emits one
// names change per vocabulary touched and one bets change.
void TSheetImportForm::announce(const SheetImportResult& result)
{
    QList<int> ids;
    QDate first, last;
    for (const SheetPlanBet& p : result.plan.bets) {
        if (p.betId == 0) {
            continue;
        }
        ids << p.betId;
        const QDate d = p.bet.draft.date;
        first = !first.isValid() || d < first ? d : first;
        last = !last.isValid() || d > last ? d : last;
    }
    QSet<Vocabulary> changed;
    for (const SheetNewName& n : result.plan.newNames) {
        changed.insert(VocabularyOf(n.kind));
    }
    for (Vocabulary v : changed) {
        Q_EMIT m_ctx.events.namesChanged(v);
    }
    // The last saved id goes with the list, or 0 when no bet in the plan has an id.
    Q_EMIT m_ctx.events.betsChanged(ids, ids.isEmpty() ? 0 : ids.last());
    Q_EMIT imported(ids, first, last);
}
