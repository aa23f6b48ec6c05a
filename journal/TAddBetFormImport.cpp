// The bet import of the bet dialog: dropped or pasted text fills the fields, and the legs of a
// comma-separated express or system are added through the save routine. Also the surebet
// calculator, the other tool reached from the dialog.
#include "journal/TAddBetForm.h"

#include "shell/AppContext.h"
#include "calc/TVilkaForm.h"
#include "db/Database.h"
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
    const ImportedBet bet = ImportBetText(text, QDate::currentDate(), m_ctx.settings.OddsType);
    if (bet.layout == ImportedBet::None) {
        return;
    }
    if (bet.type != 0) {
        TypeComboBox->setCurrentIndex(bet.type - 1);
    }
    if (bet.clearLegs) {
        ClearCombo(m_ctx.db);
        RefreshLegList();
    }
    DateTimePicker->setDate(bet.date);
    const int type = typeCode();
    if (type == BetExpress || type == BetSystem) {
        Edit1->setText(bet.stake);
        addImportedLegs(bet.legs);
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

void TAddBetForm::addImportedLegs(const QList<ImportedLeg>& legs)
{
    if (legs.isEmpty()) {
        return;
    }
    m_addingImportedLegs = true;
    try {
        // One transaction for all legs: the names and legs are written with one sync to disk
        // instead of one per statement. A leg the checks refuse is skipped, as before.
        Transaction tx = m_ctx.db.transaction();
        for (const ImportedLeg& leg : legs) {
            setEventNames({leg.sport, leg.championship, leg.round, leg.market, leg.team1, leg.team2});
            Edit2->setText(leg.odds);
            ResultEdit->setText(leg.result);
            SaveBet(true);
        }
        tx.commit();
    } catch (const DbError& e) {
        showError(e.message());
    }
    m_addingImportedLegs = false;
    SportComboBoxChange();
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
