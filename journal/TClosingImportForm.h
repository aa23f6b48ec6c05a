#pragma once

#include "journal/ClosingImport.h"

#include <QDialog>

struct AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// Closing odds from a football results file: the file and which close to take, a check that
// lists what would be recorded and what would not (with a button per unknown team that makes its
// name an alias of the closest stored team), and the import in one transaction under a progress
// window that can cancel. The bets that took a close are announced.
class TClosingImportForm : public QDialog
{
    Q_OBJECT
public:
    explicit TClosingImportForm(AppContext& ctx, QWidget* parent = nullptr);

    // Reads the file and plans the import, showing the report; nothing is written.
    void check();
    // Records the checked plan's closes; a cancel in the progress window records none.
    void import();

    QLineEdit* FileEdit;
    QPushButton* BrowseButton;
    QComboBox* CloseBox; // the sharp bookmaker's close, the average or the best
    QPushButton* CheckButton;
    QPlainTextEdit* Report;
    // Per unknown team: its name in the file, the closest stored names to choose from and the
    // button that adds the name as an alias of the chosen one.
    QTableWidget* UnknownTeams;
    QPushButton* ImportButton;
    QPushButton* CloseButton;
    QLabel* Outcome; // what the last import did

private:
    void browse();
    void showPlan();
    void addAlias(int row);
    QString refusalText(const ClosingFile& file) const;

    AppContext& m_ctx;
    ClosingImportPlan m_plan;
    QString m_source; // the checked file's name, written beside each close
};
