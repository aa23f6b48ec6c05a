/*
 * Shows the general settings in a form and copies them back on save, each control mapping onto one
 * Settings field. The language list is read afresh on each load, and the slider's label is redrawn
 * as the rounding example at its position. The database button opens a file dialog in the folder
 * of the typed path.
 */
#include "options/GeneralPage.h"

#include "shell/AppContext.h"
#include "core/LangTexts.h"
#include "core/Numbers.h"
#include "core/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

GeneralPage::GeneralPage(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    const LangTexts& t = ctx.lang;
    LangComboBox = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->addItems({t[458], t[459], t[460]});
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setRange(-3, 3);
    TrackBar1->setTickInterval(1);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    Panel1 = new QLabel(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    CheckBox1 = new QCheckBox(t[463], this);
    CheckBox2 = new QCheckBox(t[471], this);
    CheckBox3 = new QCheckBox(t[755], this);
    CheckBox4 = new QCheckBox(t[756], this);
    DBEdit = new QLineEdit(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    ComboBox3 = new QComboBox(this);
    // Three layouts, listed as 1 to 3; the index is GridLayout minus one.
    for (int i = 1; i <= 3; ++i) {
        ComboBox3->addItem(t[764] + QStringLiteral(" %1").arg(i));
    }

    auto* form = new QFormLayout(this);
    form->addRow(t[472], LangComboBox);
    form->addRow(t[457], ComboBox2);
    form->addRow(t[461], TrackBar1);
    form->addRow(QString(), Panel1);
    form->addRow(CheckBox1);
    form->addRow(CheckBox2);
    form->addRow(CheckBox3);
    form->addRow(CheckBox4);
    auto* dbRow = new QHBoxLayout;
    dbRow->addWidget(DBEdit, 1);
    dbRow->addWidget(SpeedButton1);
    form->addRow(t[479], dbRow);
    form->addRow(t[763], ComboBox3);

    connect(TrackBar1, &QSlider::valueChanged, this, &GeneralPage::TrackBar1Change);
    connect(SpeedButton1, &QToolButton::clicked, this, &GeneralPage::SpeedButton1Click);
}

void GeneralPage::load(const Settings& s)
{
    LangComboBox->clear();
    LangComboBox->addItems(AvailableLanguages(m_ctx.paths.dataDir));
    // findText gives -1 for a language no longer in the folder, which leaves no entry selected;
    // save then keeps the language in force.
    LangComboBox->setCurrentIndex(LangComboBox->findText(s.LanguageName));
    ComboBox2->setCurrentIndex(s.OddsType);
    TrackBar1->setValue(s.Precision);
    // setValue emits valueChanged only when the value moves, so the example is drawn here in case
    // the slider already stood at the saved precision.
    TrackBar1Change();
    CheckBox1->setChecked(s.ContrastCursor);
    CheckBox2->setChecked(s.TeamChamp);
    CheckBox3->setChecked(s.ComboLineBreak);
    CheckBox4->setChecked(s.ExitQuestion);
    DBEdit->setText(s.DatabasePath);
    // GridLayout 2 or 3 selects index 1 or 2; any other value, 1 included, falls back to the first
    // layout.
    ComboBox3->setCurrentIndex(s.GridLayout == 2 || s.GridLayout == 3 ? s.GridLayout - 1 : 0);
}

void GeneralPage::save(Settings& s) const
{
    // With no language file listed the language in force stays.
    if (LangComboBox->currentIndex() >= 0) {
        s.LanguageName = LangComboBox->currentText();
    }
    s.OddsType = ComboBox2->currentIndex();
    s.Precision = TrackBar1->value();
    s.ContrastCursor = CheckBox1->isChecked();
    s.TeamChamp = CheckBox2->isChecked();
    s.ComboLineBreak = CheckBox3->isChecked();
    s.ExitQuestion = CheckBox4->isChecked();
    s.DatabasePath = DBEdit->text();
    // Index 0..2 back to layout 1..3.
    s.GridLayout = ComboBox3->currentIndex() + 1;
}

QString GeneralPage::roundingExample(int position) const
{
    return m_ctx.lang[462] + QStringLiteral(" 123456,789 -> ") + RoundedText(123456.789, position);
}

void GeneralPage::TrackBar1Change()
{
    Panel1->setText(roundingExample(TrackBar1->value()));
}

void GeneralPage::SpeedButton1Click()
{
    // The typed path is resolved through the context's paths, and the dialog opens in its folder.
    const QString dir = QFileInfo(m_ctx.paths.databaseFile(DBEdit->text())).absolutePath();
    const QString file =
        m_ctx.prompter->openFile(m_ctx.lang[479], dir, QStringLiteral("Quorvex database (*.db)"));
    // An empty name means the dialog was cancelled; the typed path then stays.
    if (!file.isEmpty()) {
        DBEdit->setText(file);
    }
}
