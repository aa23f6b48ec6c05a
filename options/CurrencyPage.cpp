/*
 * The currency page shows a currency list for choosing the main currency, a date picker, and a
 * grid of rates for that currency and date. fillGrid is the common refresh: changing the currency
 * or the date calls it, and the page blocks those signals while it sets the widgets itself. Three
 * buttons bring in rates: Button3 downloads rate files from the update server and reports
 * progress, and the other two run bank steps. Each long step is wrapped in busyChanged(true) and
 * busyChanged(false). Choosing a currency writes the main currency into the shared settings at
 * once.
 */
#include "options/CurrencyPage.h"

#include "shell/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompter.h"
#include "core/Version.h"
#include "money/BankRatesRunner.h"
#include "money/CurrencyList.h"
#include "money/ProxySettings.h"
#include "money/RateFileUpdate.h"
#include "money/RatesGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Why a rate file was refused, in the user's words.
QString RefusalText(const LangTexts& t, RateFileRefusal refusal)
{
    // A database failure and no refusal both give an empty text; the caller then adds no reason
    // line.
    switch (refusal) {
    case RateFileRefusal::NotAccepted:
        return t[1040];
    case RateFileRefusal::DateOutOfRange:
        return t[1041];
    case RateFileRefusal::CounterOutOfStep:
        return t[1042];
    case RateFileRefusal::CounterWithoutRates:
        return t[1043];
    case RateFileRefusal::Database:
    case RateFileRefusal::None:
        break;
    }
    return QString();
}
} // namespace

// `proxy` is called at each download, so the download uses the proxy values as they are at that
// moment.
CurrencyPage::CurrencyPage(AppContext& ctx, std::function<Settings()> proxy, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_proxy(std::move(proxy))
{
    const LangTexts& t = ctx.lang;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMaxVisibleItems(18);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Three columns: name, symbol and rate.
    CurrGrid = new QTableWidget(0, 3, this);
    CurrGrid->setHorizontalHeaderLabels({t[368], t[369], t[370]});
    CurrGrid->verticalHeader()->hide();
    CurrGrid->verticalHeader()->setDefaultSectionSize(20);
    CurrGrid->setColumnWidth(0, 150);
    CurrGrid->setColumnWidth(1, 50);
    CurrGrid->setColumnWidth(2, 96);
    CurrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CurrGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Button3 = new QPushButton(t[363], this);
    BankButton = new QPushButton(t[836], this);
    BankFileButton = new QPushButton(t[837], this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar2 = new QProgressBar(this);
    StatusLabel = new QLabel(this);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(t[365], ComboBox1);
    form->addRow(t[478], DateTimePicker1);
    layout->addLayout(form);
    layout->addWidget(CurrGrid, 1);
    RatesButtons = new QHBoxLayout;
    RatesButtons->addWidget(Button3);
    RatesButtons->addWidget(BankButton);
    RatesButtons->addWidget(BankFileButton);
    RatesButtons->addStretch(1);
    layout->addLayout(RatesButtons);
    layout->addWidget(StatusLabel);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar2);
    // The progress widgets stay hidden until a download reports its first file.
    showProgress(false);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &CurrencyPage::ComboBox1Change);
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &CurrencyPage::DateTimePicker1Change);
    connect(Button3, &QPushButton::clicked, this, &CurrencyPage::Button3Click);
    // Both bank buttons run a step function through afterBankRates.
    connect(BankButton, &QPushButton::clicked, this, [this] { afterBankRates(&UpdateRatesFromBank); });
    connect(BankFileButton, &QPushButton::clicked, this, [this] { afterBankRates(&ImportBankRatesFile); });
}

// The step runs synchronously between the two busy signals; the grid is then refilled for the date
// in the picker.
void CurrencyPage::afterBankRates(void (*step)(AppContext&, QWidget*))
{
    Q_EMIT busyChanged(true);
    step(m_ctx, this);
    Q_EMIT busyChanged(false);
    fillGrid(DateTimePicker1->date());
}

void CurrencyPage::load()
{
    {
        // Without the blocker, clearing and filling the list would call ComboBox1Change and
        // overwrite the main currency.
        const QSignalBlocker block(ComboBox1);
        ComboBox1->clear();
        try {
            for (const CurrencyEntry& c : ListCurrencies(m_ctx.db)) {
                ComboBox1->addItem(c.name, c.symbol);
            }
        } catch (const DbError& e) {
            m_ctx.prompter->error(e.message());
        }
        // When the main currency is not in the list, findData gives -1 and nothing is selected.
        ComboBox1->setCurrentIndex(ComboBox1->findData(m_ctx.settings.MainCurrency));
    }
    fillGrid(QDate::currentDate());
}

void CurrencyPage::fillGrid(const QDate& date)
{
    RatesGrid grid;
    try {
        grid = FillRatesGrid(m_ctx.db, m_ctx.rates, m_ctx.settings.MainCurrency, date);
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
        return;
    }
    CurrGrid->setRowCount(int(grid.rows.size()));
    for (int i = 0; i < grid.rows.size(); ++i) {
        const RatesGridRow& row = grid.rows[i];
        CurrGrid->setItem(i, 0, new QTableWidgetItem(row.name));
        CurrGrid->setItem(i, 1, new QTableWidgetItem(row.symbol));
        auto* value = new QTableWidgetItem(row.rateText);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        CurrGrid->setItem(i, 2, value);
    }
    // The picker shows the grid's own date when that date is valid, otherwise the date asked for;
    // it is blocked so that this change does not call fillGrid again.
    const QSignalBlocker block(DateTimePicker1);
    DateTimePicker1->setDate(grid.date.isValid() ? grid.date : date);
}

void CurrencyPage::ComboBox1Change()
{
    const QString symbol = ComboBox1->currentData().toString();
    // An empty symbol, from an emptied list or an item without data, leaves the settings alone.
    if (symbol.isEmpty()) {
        return;
    }
    // The preview takes the new main currency at once; the dialog puts the old one back on cancel.
    m_ctx.settings.MainCurrency = symbol;
    fillGrid(DateTimePicker1->date());
}

void CurrencyPage::DateTimePicker1Change()
{
    fillGrid(DateTimePicker1->date());
}

void CurrencyPage::showProgress(bool shown)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{ProgressBar1, ProgressBar2, StatusLabel, Label1, Label2}) {
        w->setVisible(shown);
    }
}

void CurrencyPage::Button3Click()
{
    const LangTexts& t = m_ctx.lang;
    // The update is synchronous, so the network client lives only for this call; the server comes
    // from the ini file, with a default.
    QNetworkAccessManager client;
    ApplyProxySettings(m_proxy(), client);
    Label1->clear();
    Label2->clear();
    const QString server =
        IniFile(m_ctx.iniPath())
            .readString(QStringLiteral("Options"), QStringLiteral("UpdateServer"), DefaultUpdateServer());
    RateUpdateProgress progress;
    // The callbacks capture locals by reference and are used only inside UpdateRateFiles.
    progress.downloading = [&](int file, int files) {
        showProgress(true);
        ProgressBar1->setMaximum(files);
        ProgressBar1->setValue(file);
        StatusLabel->setText(t[821]);
        // Counts are shown starting at 1: file index 0 of 3 files shows 1 and 3.
        Label1->setText(QStringLiteral("%1 %2 %3 %4").arg(t[818]).arg(file + 1).arg(t[820]).arg(files));
    };
    progress.applying = [&](int lines) {
        StatusLabel->setText(t[822]);
        // The maximum is at least 1, so a file with no lines still gives the bar a range.
        ProgressBar2->setMaximum(std::max(1, lines));
        ProgressBar2->setValue(0);
    };
    progress.lineApplied = [&](int line, int lines) {
        Label2->setText(QStringLiteral("%1 %2 %3 %4").arg(t[819]).arg(line + 1).arg(t[820]).arg(lines));
        ProgressBar2->setValue(line);
        // The window repaints between lines.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    Button3->setEnabled(false);
    Q_EMIT busyChanged(true);
    const RateUpdateResult result =
        UpdateRateFiles(m_ctx.db, m_ctx.rates, client, server, VersionText(), progress);
    Button3->setEnabled(true);
    Q_EMIT busyChanged(false);
    showProgress(false);

    // Listeners learn of new rates whenever any file was applied, even when a later file failed.
    if (result.filesApplied > 0) {
        Q_EMIT m_ctx.events.ratesChanged();
    }
    switch (result.outcome) {
    case RateUpdateOutcome::NothingNew:
        // Returns before the refill at the end, without a message.
        return;
    case RateUpdateOutcome::NetworkFailure:
        m_ctx.prompter->error(t[364], t[1]);
        break;
    case RateUpdateOutcome::TimedOut:
        m_ctx.prompter->error(t[364] + QLatin1Char('\n') + t[1045], t[1]);
        break;
    case RateUpdateOutcome::TooLarge:
        // The size limit is shown in whole mebibytes, by integer division of the byte count.
        m_ctx.prompter->error(t[1044] + QLatin1Char(' ') +
                                  QString::number(MaxRatesDownloadBytes / (1024 * 1024)) +
                                  (result.file.isEmpty() ? QString() : QLatin1Char('\n') + result.file),
                              t[1]);
        break;
    case RateUpdateOutcome::BadReply:
        m_ctx.prompter->error(t[777], t[1]);
        break;
    case RateUpdateOutcome::FileRefused: {
        const QString why = RefusalText(t, result.refusal);
        m_ctx.prompter->error(t[813] +
                                  QStringLiteral("\n%1, %2 %3").arg(result.file, t[819]).arg(result.line) +
                                  (why.isEmpty() ? QString() : QLatin1Char('\n') + why),
                              t[1]);
        break;
    }
    case RateUpdateOutcome::Applied:
        break;
    }
    // After any file was applied, the grid shows today's rates.
    if (result.filesApplied > 0) {
        fillGrid(QDate::currentDate());
    }
}
