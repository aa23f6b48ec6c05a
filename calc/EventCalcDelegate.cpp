#include "calc/EventCalcDelegate.h"

#include "calc/EventCalcModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>

namespace
{
// The outcome list of a cell. Closed, it leaves the arrow, page and Home/End keys and the wheel
// to the grid, which moves on with them: a user walking through the rows never changes an
// outcome by the way. The value changes only from the opened list (Alt+Down, F4, Space or a
// click) or by typing the choice's first letters.
class OutcomeBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!view()->isVisible() && movesThroughGrid(*event)) {
            event->ignore();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    static bool movesThroughGrid(const QKeyEvent& event)
    {
        if (event.modifiers() & Qt::AltModifier) {
            return false; // Alt+Up/Down opens the list
        }
        switch (event.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    }
};
} // namespace

EventCalcDelegate::EventCalcDelegate(const QStringList& outcomeTexts, QObject* parent)
    : QStyledItemDelegate(parent), m_outcomeTexts(outcomeTexts)
{
}

QWidget* EventCalcDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    auto* self = const_cast<EventCalcDelegate*>(this);
    if (index.column() == EventCalcModel::OutcomeColumn) {
        auto* box = new OutcomeBox(parent);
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
