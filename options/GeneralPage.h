#pragma once

#include <QWidget>

struct AppContext;
struct Settings;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

// The general page of the options: language, odds format, rounding with its example, the list
// switches, the database file and the list layout.
class GeneralPage : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralPage(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the settings; the language list is read from the language folder each time.
    void load(const Settings& settings);
    // Puts the page's values into the settings.
    void save(Settings& settings) const;

    // The example of the rounding at a slider position: "<LangText[462]> 123456,789 -> <rounded>".
    QString roundingExample(int position) const;

    QComboBox* LangComboBox;
    QComboBox* ComboBox2; // odds format
    QSlider* TrackBar1;   // rounding, -3..3
    QLabel* Panel1;       // the rounding example
    QCheckBox* CheckBox1; // ContrastCursor
    QCheckBox* CheckBox2; // TeamChamp
    QCheckBox* CheckBox3; // ComboLineBreak
    QCheckBox* CheckBox4; // ExitQuestion
    QLineEdit* DBEdit;
    QToolButton* SpeedButton1; // choose the database file
    QComboBox* ComboBox3;      // list layout

private:
    void TrackBar1Change();
    void SpeedButton1Click();

    AppContext& m_ctx;
};
