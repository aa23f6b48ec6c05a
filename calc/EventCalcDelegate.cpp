#include "calc/EventCalcDelegate.h"

#include "calc/EventCalcModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

EventCalcDelegate::EventCalcDelegate(const QStringList& outcomeTexts, QObject* parent)
    : QStyledItemDelegate(parent), m_outcomeTexts(outcomeTexts)
{
}

QWidget* EventCalcDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    auto* self = const_cast<EventCalcDelegate*>(this);
    if (index.column() == EventCalcModel::OutcomeColumn) {
        auto* box = new QComboBox(parent);
        box->addItems(m_outcomeTexts);
        connect(box, &QComboBox::currentIndexChanged, self, [self, box] { emit self->commitData(box); });
        return box;
    }
    auto* edit = new QLineEdit(parent);
    connect(edit, &QLineEdit::textEdited, self, [self, edit] { emit self->commitData(edit); });
    return edit;
}

void EventCalcDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setCurrentIndex(index.data(Qt::EditRole).toInt());
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // Re-setting the same text would move the cursor while the user types.
        const QString text = index.data(Qt::EditRole).toString();
        if (edit->text() != text) {
            edit->setText(text);
        }
    }
}

void EventCalcDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, box->currentIndex());
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text());
    }
}

void EventCalcDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    // One line high at the top of the tall row, where the user looks for it.
    QRect r = option.rect;
    r.setHeight(std::min(r.height(), editor->sizeHint().height()));
    editor->setGeometry(r);
}
