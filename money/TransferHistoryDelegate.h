#pragma once

#include "money/Transfers.h"

#include <QStyledItemDelegate>
#include <functional>

class LangTexts;

// Paints one transfer of the history in two lines: the source's picture and name, an arrow, the
// target's picture and name; below in bold the amount (and the amount received at a rate); on
// the right the commission or rate, the date in maroon and the note in small type.
class TransferHistoryDelegate : public QStyledItemDelegate
{
public:
    // `rowAt` gives the transfer shown in a grid row, or null for a blank row.
    TransferHistoryDelegate(const LangTexts& lang, std::function<const TransferRow*(int)> rowAt,
                            QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QString partyText(PartyKind kind, const QString& name, const QString& detail) const;

    const LangTexts& m_lang;
    std::function<const TransferRow*(int)> m_rowAt;
};
