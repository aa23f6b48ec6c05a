/*
 * A table widget that previews a sheet: grid row 0 holds a field choice box above each column and
 * the rows below show the first rows of data, read-only. showTable must run first: it stores the
 * header and creates the boxes that fieldBox, applyMapping, chosenColumns and keepFieldsUnique
 * read back by column index. Each box item carries the SheetField as an int, or -1 for a column
 * left unread, and chosenColumns turns the current choices into a field to header name map.
 */
#include "sheets/SheetPreviewGrid.h"

#include "core/LangTexts.h"

#include <QComboBox>
#include <QHeaderView>

namespace
{
// The text of the unread choice, which is also what fieldText gives for a value outside the enum.
constexpr int NotReadText = 1360;

// Every field, in the order the choice lists them.
const SheetField Fields[] = {
    SheetField::Date,       SheetField::Time,  SheetField::Bookmaker,    SheetField::Account,
    SheetField::Currency,   SheetField::Sport, SheetField::Championship, SheetField::Team1,
    SheetField::Team2,      SheetField::Event, SheetField::Market,       SheetField::Selection,
    SheetField::Odds,       SheetField::Stake, SheetField::Result,       SheetField::Profit,
    SheetField::Commission, SheetField::Side,  SheetField::BetType,      SheetField::Legs,
    SheetField::BetId,
};
} // namespace

// Every field has its own text number; the fallback after the switch is reached only for a value
// outside the enum.
int SheetPreviewGrid::fieldText(SheetField field)
{
    switch (field) {
    case SheetField::Date:
        return 205;
    case SheetField::Time:
        return 1361;
    case SheetField::Bookmaker:
        return 213;
    case SheetField::Account:
        return 215;
    case SheetField::Currency:
        return 131;
    case SheetField::Sport:
        return 202;
    case SheetField::Championship:
        return 203;
    case SheetField::Team1:
        return 208;
    case SheetField::Team2:
        return 209;
    case SheetField::Event:
        return 1362;
    case SheetField::Market:
        return 207;
    case SheetField::Selection:
        return 1363;
    case SheetField::Odds:
        return 211;
    case SheetField::Stake:
        return 210;
    case SheetField::Result:
        return 118;
    case SheetField::Profit:
        return 106;
    case SheetField::Commission:
        return 1364;
    case SheetField::Side:
        return 1365;
    case SheetField::BetType:
        return 201;
    case SheetField::Legs:
        return 1366;
    case SheetField::BetId:
        return 1367;
    }
    return NotReadText;
}

SheetPreviewGrid::SheetPreviewGrid(const LangTexts& lang, QWidget* parent)
    : QTableWidget(parent), m_lang(lang)
{
    setObjectName(QStringLiteral("PreviewGrid"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

void SheetPreviewGrid::showTable(const SheetTable& table, int rows)
{
    m_header = table.header;
    clear();
    // Shows at most `rows` rows: a table of 5 rows with the default 20 shows 5, and one extra grid
    // row is kept for the choice boxes.
    const int shown = int(qMin<qsizetype>(rows, table.rows.size()));
    setColumnCount(int(table.header.size()));
    setRowCount(shown + 1);
    setHorizontalHeaderLabels(table.header);
    // The vertical labels are empty for the box row, then each shown row's file line; value()
    // gives 0 where lines is shorter than rows.
    QStringList lines{QString()};
    for (int r = 0; r < shown; ++r) {
        lines << QString::number(table.lines.value(r));
        for (int c = 0; c < table.header.size(); ++c) {
            // Data row r sits at grid row r + 1; cell() trims and gives empty text for a row
            // shorter than the header.
            setItem(r + 1, c, new QTableWidgetItem(table.cell(r, c)));
        }
    }
    setVerticalHeaderLabels(lines);
    for (int c = 0; c < table.header.size(); ++c) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("FieldBox%1").arg(c));
        // Index 0 is always the unread choice with data -1; applyMapping and keepFieldsUnique
        // reset a box by setting index 0.
        box->addItem(m_lang[NotReadText], -1);
        for (SheetField f : Fields) {
            box->addItem(m_lang[fieldText(f)], int(f));
        }
        // activated is emitted only for the user's own choice, not for setCurrentIndex, so choices
        // set by applyMapping and the resets in keepFieldsUnique start no pruning.
        connect(box, &QComboBox::activated, this, [this, c] { keepFieldsUnique(c); });
        setCellWidget(0, c, box);
    }
    resizeColumnsToContents();
    for (int c = 0; c < columnCount(); ++c) {
        // Widths from the contents are kept between 90 and 260 pixels.
        setColumnWidth(c, qBound(90, columnWidth(c), 260));
    }
}

QComboBox* SheetPreviewGrid::fieldBox(int column) const
{
    // Gives null when the cell holds no box; callers here use the result at once, so the column
    // must be one showTable made.
    return qobject_cast<QComboBox*>(cellWidget(0, column));
}

void SheetPreviewGrid::applyMapping(const SheetMapping& mapping)
{
    // Each column takes the last mapping entry, in field order, whose header name matches trimmed
    // and case folded; if Date and Time both name "When", that column gets Time, and no match or a
    // failed findData (-1) leaves index 0.
    for (int c = 0; c < m_header.size(); ++c) {
        int chosen = 0;
        const QString name = m_header.at(c).trimmed().toCaseFolded();
        for (auto it = mapping.columns.cbegin(); it != mapping.columns.cend(); ++it) {
            if (it.value().trimmed().toCaseFolded() == name) {
                chosen = fieldBox(c)->findData(int(it.key()));
            }
        }
        fieldBox(c)->setCurrentIndex(qMax(0, chosen));
    }
}

QMap<SheetField, QString> SheetPreviewGrid::chosenColumns() const
{
    QMap<SheetField, QString> columns;
    for (int c = 0; c < m_header.size(); ++c) {
        // Unread columns (-1) are left out; if two columns hold one field, the later column's
        // header name is kept.
        const int field = fieldBox(c)->currentData().toInt();
        if (field >= 0) {
            columns.insert(SheetField(field), m_header.at(c));
        }
    }
    return columns;
}

// Choosing the unread entry changes nothing else; any other choice drops the same field from every
// other column back to unread.
void SheetPreviewGrid::keepFieldsUnique(int column)
{
    const int field = fieldBox(column)->currentData().toInt();
    if (field < 0) {
        return;
    }
    for (int c = 0; c < m_header.size(); ++c) {
        if (c != column && fieldBox(c)->currentData().toInt() == field) {
            fieldBox(c)->setCurrentIndex(0);
        }
    }
}
