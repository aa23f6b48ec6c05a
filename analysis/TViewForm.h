#pragma once

#include "analysis/Presets.h"

#include <QDialog>

struct AppContext;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class UpDownButtons;

// The view dialog: which bet types, settled or pending bets and outcomes the list shows, the
// period, live and exchange side, the odds and probability ranges and the profiles, sports and
// bookmakers to hide; with its own preset list to load, create, save and delete presets. OK
// writes ctx.view (PresetName the preset the controls still show, else the own settings) and
// remembers the shown preset in the settings file.
class TViewForm : public QDialog
{
    Q_OBJECT
public:
    explicit TViewForm(AppContext& ctx, QWidget* parent = nullptr);

    // The preset the controls hold, or the own-settings text once any control changed.
    const QString& presetName() const { return m_presetName; }
    // What the controls hold now.
    ViewDialogValues values() const;

    QCheckBox* OdinarCheckBox;
    QCheckBox* ExpressCheckBox;
    QCheckBox* SystemCheckBox;
    QCheckBox* VilkaCheckBox;
    QCheckBox* TradeCheckBox;
    QCheckBox* CalcCheckBox;
    QCheckBox* NoCalcCheckBox;
    QCheckBox* WinCheckBox;
    QCheckBox* LosCheckBox;
    QCheckBox* RetCheckBox;
    QRadioButton* RadioButton1;
    QLineEdit* Edit5;
    UpDownButtons* UpDown5;
    QRadioButton* RadioButton2;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* AllBirRadioButton;
    QRadioButton* BLBirRadioButton;
    QRadioButton* BBirRadioButton;
    QRadioButton* LBirRadioButton;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    UpDownButtons* UpDown1;
    UpDownButtons* UpDown2;
    UpDownButtons* UpDown3;
    UpDownButtons* UpDown4;
    QListWidget* ProfileCheckListBox;
    QListWidget* SportCheckListBox;
    QListWidget* BookieCheckListBox;
    QComboBox* PresetComboBox;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SaveSpeedButton;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    void buildControls();
    void connectControls();
    void fillCheckLists();
    void fillPresetList(const QString& select);
    // Sets the controls without marking the settings as own.
    void showValues(const ViewDialogValues& v);
    void markOwn();
    void periodChosen();
    // The controls as a view; empty after telling the user the number of days is wrong.
    std::optional<ViewSettings> collect(ViewValuesUse use);

    void PresetComboBoxChange();
    void Button1Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SaveSpeedButtonClick();

    AppContext& m_ctx;
    QString m_presetName;
    bool m_loading = false;
};
