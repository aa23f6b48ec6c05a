// The bet import of the bet dialog: dropped or pasted text fills the fields, and the legs of a
// comma-separated express or system are added through the save routine. Also the surebet
// calculator, the other tool reached from the dialog.
#include "journal/TAddBetForm.h"

#include "shell/AppContext.h"
#include "calc/TVilkaForm.h"
#include "db/Database.h"
#include "journal/BetEntryCheck.h"
#include "journal/BetImport.h"
#include "journal/BetRecord.h"
#include "journal/ComboLegs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace
{
// The language text that says why an imported line was not taken.
int importSkipText(ImportSkipReason reason)
{
    switch (reason) {
    case ImportSkipReason::DateOutOfRange:
        return 874;
    case ImportSkipReason::SystemBelowTwo:
        return 875;
    case ImportSkipReason::SystemNotBelowLegs:
        return 876;
    }
    return 0;
}

int importRefusalText(ImportRefusal refusal)
{
    switch (refusal) {
    case ImportRefusal::SystemTooLarge:
        return 885;
    case ImportRefusal::StakeOutOfRange:
        return 890;
    case ImportRefusal::OddsOutOfRange:
        return 891;
    case ImportRefusal::CombinedOddsOutOfRange:
        return 1080;
    case ImportRefusal::PaymentOutOfRange:
        return 1081;
    case ImportRefusal::None:
        break;
    }
    return 1;
}
} // namespace

void TAddBetForm::importBetText(const QString& text)
{
    const EntryImport import = m_entry.readImport(text, OutComboBox->currentIndex());
    const ImportedBet& bet = import.bet;
    if (bet.layout == ImportedBet::None) {
        return;
    }
    if (bet.type != 0) {
        TypeComboBox->setCurrentIndex(bet.type - 1);
    }
    if (bet.clearLegs) {
        ClearCombo(m_ctx.db);
        m_legUnderEdit = -1;
        m_legUnderEditShownFrom.reset();
        RefreshLegList();
    }
    DateTimePicker->setDate(bet.date);
    const int type = typeCode();
    if (type == BetExpress || type == BetSystem) {
        Edit1->setText(bet.stake);
        addImportedLegs(import);
        // Chosen once the legs are listed: every new leg rebuilds the system list.
        if (bet.systemIndex && *bet.systemIndex >= 0 && *bet.systemIndex < SystemComboBox->count()) {
            SystemComboBox->setCurrentIndex(*bet.systemIndex);
        }
    } else {
        ResultEdit->setText(bet.result);
        setEventNames({bet.sport, bet.championship, bet.round, bet.market, bet.team1, bet.team2});
        Edit1->setText(bet.stake);
        Edit2->setText(bet.odds);
        const QSignalBlocker block(OutComboBox);
        OutComboBox->setCurrentIndex(bet.outcomeChoice);
    }
    if (bet.live) {
        CheckBox2->setChecked(*bet.live);
    }
    if (bet.refusal != ImportRefusal::None) {
        showError(m_ctx.lang[importRefusalText(bet.refusal)]);
    }
    if (!bet.skipped.isEmpty()) {
        QStringList lines;
        for (const ImportSkip& skip : bet.skipped) {
            lines << m_ctx.lang[873] + QLatin1Char(' ') + QString::number(skip.line + 1) +
                         QStringLiteral(": ") + m_ctx.lang[importSkipText(skip.reason)];
        }
        showError(lines.join(QLatin1Char('\n')));
    }
    if (!bet.ok()) {
        showError(bet.error);
    }
}

void TAddBetForm::addImportedLegs(const EntryImport& import)
{
    const QList<ImportedLeg>& legs = import.bet.legs;
    if (legs.isEmpty()) {
        return;
    }
    // The checks of each leg are said (and their questions asked) first; the entry then adds
    // the legs that passed in one transaction.
    QList<bool> take;
    m_addingImportedLegs = true;
    for (int i = 0; i < legs.size(); ++i) {
        const QList<EntryCheck> checks = import.legChecks.value(i);
        if (!checks.isEmpty()) {
            // The fields show the leg a message or question is about.
            const ImportedLeg& leg = legs.at(i);
            setEventNames({leg.sport, leg.championship, leg.round, leg.market, leg.team1, leg.team2});
            Edit2->setText(leg.odds);
        }
        take << walkChecks(checks);
    }
    m_addingImportedLegs = false;
    ProbComboBox->setEditText(NormalizeProbability(ProbComboBox->currentText()));
    const ImportedLegExtras extras{DateTimePicker->date(), OutComboBox->currentIndex(), probabilityValue(),
                                   Edit3->text(), CheckBox2->isChecked()};
    try {
        for (const DraftResult& added : m_entry.addImportedLegs(import, take, extras)) {
            if (!added.saved()) {
                showRefusal(added);
            }
        }
    } catch (const DbError& e) {
        showError(e.message());
    }
    // The next leg is often another market of the same championship: its names stay.
    const ImportedLeg& last = legs.last();
    setEventNames({last.sport, last.championship, last.round, QString(), QString(), QString()});
    RefreshLegList();
}

void TAddBetForm::pasteBetText()
{
    importBetText(QApplication::clipboard()->text());
}

void TAddBetForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

void TAddBetForm::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        return;
    }
    event->acceptProposedAction();
    Button1->setFocus();
    importBetText(event->mimeData()->text());
}

void TAddBetForm::SpeedButton1Click()
{
    TVilkaForm calculator(m_ctx.lang, this);
    calculator.exec();
}
