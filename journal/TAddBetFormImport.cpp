// The bet import of the bet dialog: dropped or pasted text fills the fields, and the legs of a
// comma-separated express or system are added through the save routine. Also the surebet
// calculator, the other tool reached from the dialog.
#include "journal/TAddBetForm.h"

#include "app/AppContext.h"
#include "calc/TVilkaForm.h"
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
        for (const ImportedLeg& leg : bet.legs) {
            setEventNames({leg.sport, leg.championship, leg.round, leg.market, leg.team1, leg.team2});
            Edit2->setText(leg.odds);
            ResultEdit->setText(leg.result);
            SaveBet(true);
        }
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
    if (bet.refusal != 0) {
        showError(m_ctx.lang[bet.refusal]);
    }
    if (!bet.ok()) {
        showError(bet.error);
    }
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
