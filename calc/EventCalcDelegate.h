#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Edits the event calculator's rows: a drop-down list of the outcome choices and line edits for
// the score and the note. Every change is handed to the model as it is made, so the choices
// are kept whichever way the user leaves the editor.
class EventCalcDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    EventCalcDelegate(const QStringList& outcomeTexts, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    QStringList m_outcomeTexts;
};
