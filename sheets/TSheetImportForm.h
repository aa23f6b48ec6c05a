#pragma once

#include "sheets/SheetImport.h"
#include "sheets/SheetTable.h"

#include <QDate>
#include <QDialog>

struct AppContext;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SheetPreviewGrid;

// "Import bets": a CSV or xlsx sheet chosen, its columns mapped to bet fields over a preview
// of its first rows (a mapping saved by name and offered again for the same header), checked
// (refused rows, names to be created with the stored ones close to them, offered as aliases,
// rows already stored) and imported in one transaction with a progress that can cancel.
class TSheetImportForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSheetImportForm(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* FileEdit;
    QPushButton* ChooseButton;
    QComboBox* SheetBox;
    QComboBox* MappingBox; // saved and shipped mappings; typed, the name to save under
    QPushButton* SaveMappingButton;
    QComboBox* BookieBox;
    QComboBox* AccountBox;
    QComboBox* ProfileBox;
    QLineEdit* SportEdit; // the names no column gives
    QLineEdit* ChampEdit;
    QLineEdit* MarketEdit;
    SheetPreviewGrid* Preview;
    QRadioButton* MoveBalancesRadio;
    QRadioButton* KeepBalancesRadio;
    QCheckBox* SkipRefusedBox;
    QPushButton* CheckButton;
    QPushButton* ImportButton;
    QPushButton* CloseButton;
    QPlainTextEdit* ReportMemo;
    QListWidget* AliasList; // checkable offers: a new name recorded as a stored one's alias

    // Reads the file (asking for its encoding when the bytes leave it in doubt) and shows it;
    // false when it was refused or the question cancelled.
    bool openFile(const QString& path);

Q_SIGNALS:
    // The bets were imported: their ids and the days they span, for the list to show them.
    void imported(const QList<int>& betIds, const QDate& first, const QDate& last);

private:
    void chooseFile();
    void readSheet(const QString& encoding);
    void mappingChosen();
    void saveMapping();
    void bookieChosen();
    void check();
    void runImport();
    SheetMapping currentMapping() const;
    // The bets of the sheet through the mapping as the controls show it; empty when the
    // mapping lacks a needed column (the user is told).
    QList<SheetBet> readBets();
    QList<SheetAlias> chosenAliases() const;
    void showPlan(const SheetPlan& plan);
    void announce(const SheetImportResult& result);

    AppContext& m_ctx;
    QString m_path;
    SheetReadResult m_read;
    SheetMapping m_mapping; // the mapping last chosen (its result words)
};
