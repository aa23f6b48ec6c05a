#pragma once

#include "sheets/SheetMapping.h"
#include "sheets/SheetTable.h"

#include <QTableWidget>

class LangTexts;
class QComboBox;

// The first rows of a sheet under its header, with a choice of bet field above each column:
// what the user maps the columns with.
class SheetPreviewGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit SheetPreviewGrid(const LangTexts& lang, QWidget* parent = nullptr);

    // Shows the header and the first `rows` rows; every column starts unread.
    void showTable(const SheetTable& table, int rows = 20);
    // The field choice above the column.
    QComboBox* fieldBox(int column) const;
    // Chooses the fields of the mapping for the columns of the same header names.
    void applyMapping(const SheetMapping& mapping);
    // The fields chosen, each with its column's header name.
    QMap<SheetField, QString> chosenColumns() const;

    // The language text naming a field.
    static int fieldText(SheetField field);

private:
    // A field chosen for one column is taken away from the column that had it.
    void keepFieldsUnique(int column);

    const LangTexts& m_lang;
    QStringList m_header;
};
