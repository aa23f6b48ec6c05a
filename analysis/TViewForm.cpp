/*
 * Dialog that edits the bet list's view filter and its named presets. The constructor builds the
 * controls, fills the hidden-item check lists from the database, and shows either the own settings
 * in force or the chosen preset, loaded from the database. m_loading is set while values are
 * placed by code, so markOwn leaves m_presetName alone; any edit by the user renames the result to
 * the own-settings entry. collect validates the controls through ViewFromDialog and
 * CheckViewRanges before OK applies the view to the context, or the preset buttons insert, save or
 * delete presets, after which the combo box is refilled.
 */
#include "analysis/TViewForm.h"

#include "analysis/PresetBox.h"
#include "shell/AppContext.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/Prompter.h"
#include "widgets/TabChain.h"
#include "widgets/UpDownButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace
{
// Steps a number edit by `step`; nothing when the text is no number or already at `stopAt`
// in the step's direction.
void stepEdit(QLineEdit* edit, double step, double stopAt)
{
    // For example, "1.5" stepped by -0.01 down to a stop of 1 becomes 1.49. At "1" the step down
    // does nothing.
    double value = 0;
    if (!ParseTypedNumber(edit->text(), &value)) {
        return;
    }
    if ((step > 0 && value >= stopAt) || (step < 0 && value <= stopAt)) {
        return;
    }
    // The steps are cents of odds or whole percents: rounding keeps them from drifting.
    edit->setText(ShortestText(RoundToPrecision(value + step, step == 0.01 || step == -0.01 ? -2 : 0)));
}

// Ids of the ticked items joined with commas, such as "3,7". A ticked item is a hidden one.
QString tickedIds(const QListWidget* list)
{
    QStringList ids;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) {
            ids << list->item(i)->data(Qt::UserRole).toString();
        }
    }
    return ids.join(QLatin1Char(','));
}

// Every item is set explicitly, so an item whose id is not in the list is unticked even if it was
// ticked before.
void tick(QListWidget* list, const QString& hidden)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setCheckState(IdListContains(hidden, item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                     : Qt::Unchecked);
    }
}

QGroupBox* group(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    return box;
}
} // namespace

// The controls are filled before connectControls, so the setup does not go through markOwn. The
// pickers start on the last 30 days, and a preset without range dates leaves them there.
TViewForm::TViewForm(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(ctx.lang[670]);
    buildControls();
    m_loading = true;
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDate(today.addDays(-30));
    DateTimePicker2->setDate(today);
    fillCheckLists();
    m_presetName = ctx.view.PresetName;
    // Own settings are not stored as a preset, so their values are shown directly from the view in
    // force. A named preset is loaded by fillPresetList.
    if (m_presetName == ctx.lang[711]) {
        showValues(DialogValuesOf(ctx.view));
    }
    m_loading = false;
    connectControls();
    fillPresetList(m_presetName);
    if (PresetComboBox->currentIndex() == 0 && m_presetName != ctx.lang[711]) {
        // The preset in force is gone: the dialog shows the values in force as own settings.
        m_loading = true;
        showValues(DialogValuesOf(ctx.view));
        m_loading = false;
        m_presetName = ctx.lang[711];
    }
}

// Creates every control with its object name and lays the groups out. The starting values match
// ViewDialogValues' defaults: all bet types and outcomes ticked, the last 30 days, odds 1 to
// 1000000 and probability 0 to 100. It finishes by showing only the period controls that fit the
// chosen radio button.
void TViewForm::buildControls()
{
    const LangTexts& t = m_ctx.lang;
    auto check = [this](const char* name, const QString& text) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto radio = [this](const char* name, const QString& text) {
        auto* button = new QRadioButton(text, this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    // Number edits share one narrow width range, so the range rows line up.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(76);
        e->setMaximumWidth(90);
        return e;
    };
    OdinarCheckBox = check("OdinarCheckBox", t[671]);
    ExpressCheckBox = check("ExpressCheckBox", t[672]);
    SystemCheckBox = check("SystemCheckBox", t[673]);
    VilkaCheckBox = check("VilkaCheckBox", t[674]);
    TradeCheckBox = check("TradeCheckBox", t[675]);
    CalcCheckBox = check("CalcCheckBox", t[72]);
    NoCalcCheckBox = check("NoCalcCheckBox", t[71]);
    WinCheckBox = check("WinCheckBox", t[73]);
    LosCheckBox = check("LosCheckBox", t[74]);
    RetCheckBox = check("RetCheckBox", t[75]);
    RadioButton1 = radio("RadioButton1", t[683]);
    RadioButton2 = radio("RadioButton2", t[684]);
    Edit5 = edit("Edit5");
    UpDown5 = new UpDownButtons(QStringLiteral("UpDown5"), this);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = new QDateEdit(this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    for (QDateEdit* picker : {DateTimePicker1, DateTimePicker2}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    RadioButton3 = radio("RadioButton3", t[783]);
    RadioButton4 = radio("RadioButton4", t[784]);
    RadioButton5 = radio("RadioButton5", t[785]);
    AllBirRadioButton = radio("AllBirRadioButton", t[783]);
    BLBirRadioButton = radio("BLBirRadioButton", t[799]);
    BBirRadioButton = radio("BBirRadioButton", t[800]);
    LBirRadioButton = radio("LBirRadioButton", t[801]);
    Edit1 = edit("Edit1");
    Edit2 = edit("Edit2");
    Edit3 = edit("Edit3");
    Edit4 = edit("Edit4");
    UpDown1 = new UpDownButtons(QStringLiteral("UpDown1"), this);
    UpDown2 = new UpDownButtons(QStringLiteral("UpDown2"), this);
    UpDown3 = new UpDownButtons(QStringLiteral("UpDown3"), this);
    UpDown4 = new UpDownButtons(QStringLiteral("UpDown4"), this);
    auto checkList = [this](const char* name) {
        auto* list = new QListWidget(this);
        list->setObjectName(QLatin1String(name));
        list->setMinimumHeight(140);
        return list;
    };
    ProfileCheckListBox = checkList("ProfileCheckListBox");
    SportCheckListBox = checkList("SportCheckListBox");
    BookieCheckListBox = checkList("BookieCheckListBox");
    PresetComboBox = new QComboBox(this);
    PresetComboBox->setObjectName(QStringLiteral("PresetComboBox"));
    PresetComboBox->setMinimumContentsLength(18);
    auto tool = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolTip(hint);
        return b;
    };
    SpeedButton4 = tool("SpeedButton4", QStringLiteral("+"), t[760]);
    SpeedButton5 = tool("SpeedButton5", QStringLiteral("-"), t[761]);
    SaveSpeedButton = tool("SaveSpeedButton", QStringLiteral("\u2713"), t[762]);
    Button1 = new QPushButton(t[676], this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(t[2], this);
    Button2->setObjectName(QStringLiteral("Button2"));

    // Radio buttons of one choice are grouped, since they share the dialog.
    for (const QList<QRadioButton*>& choice :
         {QList<QRadioButton*>{RadioButton1, RadioButton2},
          {RadioButton3, RadioButton4, RadioButton5},
          {AllBirRadioButton, BLBirRadioButton, BBirRadioButton, LBirRadioButton}}) {
        auto* g = new QButtonGroup(this);
        for (QRadioButton* b : choice) {
            g->addButton(b);
        }
    }
    // One button of each group is checked, so values() always finds a choice.
    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    AllBirRadioButton->setChecked(true);
    Edit5->setText(QStringLiteral("30"));
    Edit1->setText(QStringLiteral("1"));
    Edit2->setText(QStringLiteral("1000000"));
    Edit3->setText(QStringLiteral("0"));
    Edit4->setText(QStringLiteral("100"));
    for (QCheckBox* b : {OdinarCheckBox, ExpressCheckBox, SystemCheckBox, VilkaCheckBox, TradeCheckBox,
                         CalcCheckBox, NoCalcCheckBox, WinCheckBox, LosCheckBox, RetCheckBox}) {
        b->setChecked(true);
    }

    auto* types = group(t[906], this);
    auto* typesLayout = new QVBoxLayout(types);
    for (QCheckBox* b : {OdinarCheckBox, ExpressCheckBox, SystemCheckBox, VilkaCheckBox, TradeCheckBox}) {
        typesLayout->addWidget(b);
    }
    auto* shown = group(t[907], this);
    auto* shownLayout = new QGridLayout(shown);
    shownLayout->addWidget(CalcCheckBox, 0, 0, 1, 2);
    shownLayout->addWidget(WinCheckBox, 1, 1);
    shownLayout->addWidget(LosCheckBox, 2, 1);
    shownLayout->addWidget(RetCheckBox, 3, 1);
    shownLayout->addWidget(NoCalcCheckBox, 4, 0, 1, 2);
    shownLayout->setColumnMinimumWidth(0, 16);

    auto* period = group(t[908], this);
    auto* periodLayout = new QGridLayout(period);
    periodLayout->addWidget(RadioButton1, 0, 0);
    periodLayout->addWidget(Edit5, 0, 1);
    periodLayout->addWidget(UpDown5, 0, 2);
    periodLayout->addWidget(RadioButton2, 1, 0);
    periodLayout->addWidget(DateTimePicker1, 1, 1);
    periodLayout->addWidget(DateTimePicker2, 1, 2, 1, 2);
    periodLayout->setColumnStretch(3, 1);

    auto* live = group(t[909], this);
    auto* liveLayout = new QVBoxLayout(live);
    for (QRadioButton* b : {RadioButton3, RadioButton4, RadioButton5}) {
        liveLayout->addWidget(b);
    }
    auto* exchange = group(t[910], this);
    auto* exchangeLayout = new QVBoxLayout(exchange);
    for (QRadioButton* b : {AllBirRadioButton, BLBirRadioButton, BBirRadioButton, LBirRadioButton}) {
        exchangeLayout->addWidget(b);
    }
    auto* ranges = group(t[911], this);
    auto* rangesLayout = new QGridLayout(ranges);
    rangesLayout->addWidget(new QLabel(t[211], this), 0, 0);
    rangesLayout->addWidget(Edit1, 0, 1);
    rangesLayout->addWidget(UpDown1, 0, 2);
    rangesLayout->addWidget(new QLabel(QStringLiteral("\u2013"), this), 0, 3);
    rangesLayout->addWidget(Edit2, 0, 4);
    rangesLayout->addWidget(UpDown2, 0, 5);
    rangesLayout->addWidget(new QLabel(t[212], this), 1, 0);
    rangesLayout->addWidget(Edit3, 1, 1);
    rangesLayout->addWidget(UpDown3, 1, 2);
    rangesLayout->addWidget(new QLabel(QStringLiteral("\u2013"), this), 1, 3);
    rangesLayout->addWidget(Edit4, 1, 4);
    rangesLayout->addWidget(UpDown4, 1, 5);

    auto* hidden = group(t[912], this);
    auto* hiddenLayout = new QGridLayout(hidden);
    // Each hidden-item list is paired with the language index of its caption. Each pair takes its
    // own column.
    const std::pair<QListWidget*, int> lists[] = {
        {ProfileCheckListBox, 29}, {SportCheckListBox, 13}, {BookieCheckListBox, 23}};
    int column = 0;
    for (const auto& [list, caption] : lists) {
        hiddenLayout->addWidget(new QLabel(t[caption] + QLatin1Char(':'), this), 0, column);
        hiddenLayout->addWidget(list, 1, column++);
    }

    auto* presets = new QHBoxLayout;
    presets->addWidget(PresetComboBox, 1);
    presets->addWidget(SpeedButton4);
    presets->addWidget(SpeedButton5);
    presets->addWidget(SaveSpeedButton);
    presets->addStretch();
    presets->addWidget(Button1);
    presets->addWidget(Button2);

    auto* top = new QGridLayout;
    top->addWidget(types, 0, 0);
    top->addWidget(shown, 0, 1);
    top->addWidget(live, 0, 2);
    top->addWidget(exchange, 0, 3);
    top->addWidget(period, 1, 0, 1, 2);
    top->addWidget(ranges, 1, 2, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(hidden, 1);
    layout->addLayout(presets);
    // Tab reads the groups left to right and each top to bottom; pending comes after the
    // settled outcomes it sits under.
    SetTabChain({OdinarCheckBox,
                 ExpressCheckBox,
                 SystemCheckBox,
                 VilkaCheckBox,
                 TradeCheckBox,
                 CalcCheckBox,
                 WinCheckBox,
                 LosCheckBox,
                 RetCheckBox,
                 NoCalcCheckBox,
                 RadioButton3,
                 RadioButton4,
                 RadioButton5,
                 AllBirRadioButton,
                 BLBirRadioButton,
                 BBirRadioButton,
                 LBirRadioButton,
                 RadioButton1,
                 Edit5,
                 RadioButton2,
                 DateTimePicker1,
                 DateTimePicker2,
                 Edit1,
                 Edit2,
                 Edit3,
                 Edit4,
                 ProfileCheckListBox,
                 SportCheckListBox,
                 BookieCheckListBox,
                 PresetComboBox,
                 SpeedButton4,
                 SpeedButton5,
                 SaveSpeedButton,
                 Button1,
                 Button2});
    // RadioButton1 is checked at this point, so the days edit shows and the date pickers are
    // hidden.
    periodChosen();
}

// Every user-editable control is connected to markOwn. Further connections handle the enabling of
// Win, Los and Ret under Calc, the up and down buttons, the period switch and the preset buttons.
void TViewForm::connectControls()
{
    for (QCheckBox* b : {OdinarCheckBox, ExpressCheckBox, SystemCheckBox, VilkaCheckBox, TradeCheckBox,
                         CalcCheckBox, NoCalcCheckBox, WinCheckBox, LosCheckBox, RetCheckBox}) {
        connect(b, &QCheckBox::toggled, this, &TViewForm::markOwn);
    }
    // Win, Los and Ret are only meaningful under Calc, so they follow its state.
    connect(CalcCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* b : {WinCheckBox, LosCheckBox, RetCheckBox}) {
            b->setEnabled(on);
        }
    });
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5,
                            AllBirRadioButton, BLBirRadioButton, BBirRadioButton, LBirRadioButton}) {
        connect(b, &QRadioButton::toggled, this, &TViewForm::markOwn);
    }
    connect(RadioButton1, &QRadioButton::toggled, this, &TViewForm::periodChosen);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) {
        connect(e, &QLineEdit::textChanged, this, &TViewForm::markOwn);
    }
    for (QDateEdit* picker : {DateTimePicker1, DateTimePicker2}) {
        connect(picker, &QDateEdit::dateChanged, this, &TViewForm::markOwn);
    }
    for (QListWidget* list : {ProfileCheckListBox, SportCheckListBox, BookieCheckListBox}) {
        connect(list, &QListWidget::itemChanged, this, &TViewForm::markOwn);
    }
    // The day count is stepped with only an int-overflow guard. A count outside MinViewDays to
    // MaxViewDays is refused only when collect runs ParseViewDays.
    connect(UpDown5, &UpDownButtons::up, this, [this] {
        bool ok = false;
        const int days = Edit5->text().trimmed().toInt(&ok);
        if (ok && days < std::numeric_limits<int>::max()) {
            Edit5->setText(QString::number(days + 1));
        }
    });
    connect(UpDown5, &UpDownButtons::down, this, [this] {
        bool ok = false;
        const int days = Edit5->text().trimmed().toInt(&ok);
        if (ok && days > std::numeric_limits<int>::min()) {
            Edit5->setText(QString::number(days - 1));
        }
    });
    // Odds are stepped in cents, with no upper stop and a floor of 1. Probabilities are stepped in
    // whole percents between 0 and 100.
    const double noLimit = std::numeric_limits<double>::max();
    connect(UpDown1, &UpDownButtons::up, this, [this, noLimit] { stepEdit(Edit1, 0.01, noLimit); });
    connect(UpDown1, &UpDownButtons::down, this, [this] { stepEdit(Edit1, -0.01, 1); });
    connect(UpDown2, &UpDownButtons::up, this, [this, noLimit] { stepEdit(Edit2, 0.01, noLimit); });
    connect(UpDown2, &UpDownButtons::down, this, [this] { stepEdit(Edit2, -0.01, 1); });
    connect(UpDown3, &UpDownButtons::up, this, [this] { stepEdit(Edit3, 1, 100); });
    connect(UpDown3, &UpDownButtons::down, this, [this] { stepEdit(Edit3, -1, 0); });
    connect(UpDown4, &UpDownButtons::up, this, [this] { stepEdit(Edit4, 1, 100); });
    connect(UpDown4, &UpDownButtons::down, this, [this] { stepEdit(Edit4, -1, 0); });
    connect(PresetComboBox, &QComboBox::currentIndexChanged, this, &TViewForm::PresetComboBoxChange);
    connect(SpeedButton4, &QToolButton::clicked, this, &TViewForm::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TViewForm::SpeedButton5Click);
    connect(SaveSpeedButton, &QToolButton::clicked, this, &TViewForm::SaveSpeedButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TViewForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TViewForm::reject);
}

// Each list is filled from its table, sorted by name, with the id stored under Qt::UserRole and
// every item unticked. A database error is reported, and the remaining lists are still tried.
void TViewForm::fillCheckLists()
{
    const std::pair<QListWidget*, const char*> lists[] = {
        {ProfileCheckListBox,
         "select id_profile, name_profile from profiles order by name_profile collate UNICODE"},
        {SportCheckListBox, "select id_sport, name_sport from sports order by name_sport collate UNICODE"},
        {BookieCheckListBox,
         "select id_bookie, name_bookie from bookies order by name_bookie collate UNICODE"},
    };
    for (const auto& [list, sql] : lists) {
        try {
            QSqlQuery q = m_ctx.db.exec(QString::fromLatin1(sql));
            while (q.next()) {
                auto* item = new QListWidgetItem(q.value(1).toString(), list);
                item->setData(Qt::UserRole, toInt(q.value(0)));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            Database::checkFinished(q);
        } catch (const DbError& e) {
            m_ctx.prompter->error(e.message());
        }
    }
}

// PresetComboBoxChange is called directly, so the selected preset is shown even when the refill
// left the current index unchanged.
void TViewForm::fillPresetList(const QString& select)
{
    FillPresetBox(PresetComboBox, m_ctx, select);
    PresetComboBoxChange();
}

// The own-settings entry loads nothing: the controls keep what they show. A preset that cannot be
// loaded also leaves the controls and m_presetName unchanged.
void TViewForm::PresetComboBoxChange()
{
    const QString chosen = PresetComboBox->currentText();
    if (chosen == m_ctx.lang[711]) {
        return;
    }
    std::optional<ViewSettings> view;
    try {
        view = LoadViewSettings(m_ctx.db, chosen);
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
    }
    if (!view) {
        return;
    }
    // The setters fire the change signals, so m_loading keeps markOwn from replacing the name set
    // below.
    m_loading = true;
    showValues(DialogValuesOf(*view));
    m_loading = false;
    m_presetName = chosen;
}

// Sets every control from the values. The days text is written only for a last-N-days view, so a
// range view leaves Edit5's text as it was.
void TViewForm::showValues(const ViewDialogValues& v)
{
    const std::pair<QCheckBox*, bool> flags[] = {{OdinarCheckBox, v.Odinar}, {ExpressCheckBox, v.Express},
                                                 {SystemCheckBox, v.System}, {VilkaCheckBox, v.Vilka},
                                                 {TradeCheckBox, v.Trade},   {CalcCheckBox, v.Calc},
                                                 {NoCalcCheckBox, v.NoCalc}, {WinCheckBox, v.Win},
                                                 {LosCheckBox, v.Los},       {RetCheckBox, v.Ret}};
    for (const auto& [box, on] : flags) {
        box->setChecked(on);
    }
    (v.range ? RadioButton2 : RadioButton1)->setChecked(true);
    if (!v.range) {
        Edit5->setText(v.daysText);
    }
    // A preset without range dates leaves the pickers where they are.
    if (v.begin.isValid()) {
        DateTimePicker1->setDate(v.begin);
    }
    if (v.end.isValid()) {
        DateTimePicker2->setDate(v.end);
    }
    QRadioButton* live[] = {RadioButton3, RadioButton4, RadioButton5};
    // Live or Exchange codes outside their ranges fall back to the first button. For example,
    // Exchange 5 shows the first exchange choice.
    live[v.Live >= 0 && v.Live <= 2 ? v.Live : 0]->setChecked(true);
    QRadioButton* exchange[] = {AllBirRadioButton, BLBirRadioButton, BBirRadioButton, LBirRadioButton};
    exchange[v.Exchange >= 0 && v.Exchange <= 3 ? v.Exchange : 0]->setChecked(true);
    Edit1->setText(v.kMin);
    Edit2->setText(v.kMax);
    Edit3->setText(v.pMin);
    Edit4->setText(v.pMax);
    tick(ProfileCheckListBox, v.HiddenProfiles);
    tick(SportCheckListBox, v.HiddenSports);
    tick(BookieCheckListBox, v.HiddenBookies);
    // Calc's toggled signal does not fire when its state is unchanged, so Win, Los and Ret are
    // enabled here directly.
    for (QCheckBox* b : {WinCheckBox, LosCheckBox, RetCheckBox}) {
        b->setEnabled(v.Calc);
    }
    // Radio buttons checked by code may not toggle RadioButton1's signal, so visibility is set
    // explicitly.
    periodChosen();
}

// Reads the controls into plain values. The range dates are read even for a last-N-days view;
// ViewFromDialog decides whether a preset keeps them.
ViewDialogValues TViewForm::values() const
{
    ViewDialogValues v;
    v.Odinar = OdinarCheckBox->isChecked();
    v.Express = ExpressCheckBox->isChecked();
    v.System = SystemCheckBox->isChecked();
    v.Vilka = VilkaCheckBox->isChecked();
    v.Trade = TradeCheckBox->isChecked();
    v.Calc = CalcCheckBox->isChecked();
    v.NoCalc = NoCalcCheckBox->isChecked();
    v.Win = WinCheckBox->isChecked();
    v.Los = LosCheckBox->isChecked();
    v.Ret = RetCheckBox->isChecked();
    v.range = RadioButton2->isChecked();
    v.daysText = Edit5->text();
    v.begin = DateTimePicker1->date();
    v.end = DateTimePicker2->date();
    v.Live = RadioButton4->isChecked() ? 1 : RadioButton5->isChecked() ? 2 : 0;
    v.Exchange = BLBirRadioButton->isChecked()  ? 1
                 : BBirRadioButton->isChecked() ? 2
                 : LBirRadioButton->isChecked() ? 3
                                                : 0;
    v.kMin = Edit1->text();
    v.kMax = Edit2->text();
    v.pMin = Edit3->text();
    v.pMax = Edit4->text();
    v.HiddenProfiles = tickedIds(ProfileCheckListBox);
    v.HiddenSports = tickedIds(SportCheckListBox);
    v.HiddenBookies = tickedIds(BookieCheckListBox);
    return v;
}

// Any change the user makes means the result no longer matches a stored preset.
void TViewForm::markOwn()
{
    if (!m_loading) {
        // The list keeps showing the preset; only the remembered name changes.
        m_presetName = m_ctx.lang[711];
    }
}

void TViewForm::periodChosen()
{
    const bool days = RadioButton1->isChecked();
    Edit5->setVisible(days);
    UpDown5->setVisible(days);
    DateTimePicker1->setVisible(!days);
    DateTimePicker2->setVisible(!days);
}

// The day count is checked first, then the number ranges. On refusal the matching message is
// shown, the edit to correct takes the focus and is selected, and nothing is returned.
std::optional<ViewSettings> TViewForm::collect(ViewValuesUse use)
{
    const ViewDialogValues typed = values();
    std::optional<ViewSettings> view = ViewFromDialog(typed, use);
    if (!view) {
        m_ctx.prompter->error(m_ctx.lang[905], m_ctx.lang[1]);
        Edit5->setFocus();
        return view;
    }
    const ViewRangeCheck ranges = CheckViewRanges(typed, use);
    if (ranges.refusal == ViewRangeRefusal::None) {
        return view;
    }
    // Each refusal kind has its own message, and MinAboveMax takes the last one.
    const int text = ranges.refusal == ViewRangeRefusal::OddsOutOfRange          ? 1223
                     : ranges.refusal == ViewRangeRefusal::ProbabilityOutOfRange ? 1224
                                                                                 : 1225;
    m_ctx.prompter->error(m_ctx.lang[text], m_ctx.lang[1]);
    QLineEdit* edit = ranges.field == ViewRangeField::OddsMin          ? Edit1
                      : ranges.field == ViewRangeField::OddsMax        ? Edit2
                      : ranges.field == ViewRangeField::ProbabilityMin ? Edit3
                                                                       : Edit4;
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

// Only a view that passed collect is applied to the context and remembered.
void TViewForm::Button1Click()
{
    // Checked before anything is taken, so a wrong number of days changes nothing.
    std::optional<ViewSettings> view = collect(ViewValuesUse::View);
    if (!view) {
        return;
    }
    // The view keeps m_presetName while the settings and the ini keep the combo box text, and the
    // two can differ. For example, choosing preset "A" and then editing an odds edit stores the
    // own-settings name in the view but "A" in the settings.
    view->PresetName = m_presetName;
    m_ctx.view = *view;
    const QString shown = PresetComboBox->currentText();
    m_ctx.settings.PresetName = shown;
    WriteOption(m_ctx.iniPath(), QStringLiteral("Preset"), shown);
    accept();
}

void TViewForm::SpeedButton4Click()
{
    // An empty name or "-1" from the input prompt means the prompt was left without a name.
    const QString name = m_ctx.prompter->input(m_ctx.lang[4], m_ctx.lang[682], QString());
    if (name.isEmpty() || name == QLatin1String("-1")) {
        return;
    }
    // In preset form, a blank odds maximum becomes 100, and the range dates are kept only for a
    // range period.
    const std::optional<ViewSettings> view = collect(ViewValuesUse::Preset);
    if (!view) {
        return;
    }
    // The own-settings entry names no preset, so it cannot be taken as a name.
    if (name == m_ctx.lang[711] || InsertPreset(m_ctx.db, name, *view) != PresetInsert::Done) {
        m_ctx.prompter->error(m_ctx.lang[680], m_ctx.lang[1]);
        return;
    }
    // Refilling with the new name selects it and reloads it from the database, so the controls
    // then show the preset as it was stored.
    fillPresetList(name);
}

// CheckPresetDelete refuses "Default" and an empty or own-settings name. Each refusal has its own
// message.
void TViewForm::SpeedButton5Click()
{
    const QString name = PresetComboBox->currentText();
    switch (CheckPresetDelete(name, m_ctx.lang[711])) {
    case PresetDeleteCheck::IsDefault:
        m_ctx.prompter->error(m_ctx.lang[677], m_ctx.lang[1]);
        return;
    case PresetDeleteCheck::NoName:
        m_ctx.prompter->error(m_ctx.lang[681], m_ctx.lang[1]);
        return;
    case PresetDeleteCheck::Allowed:
        break;
    }
    if (!m_ctx.prompter->ask(m_ctx.lang[678] + name + QStringLiteral("'?"), m_ctx.lang[679], true)) {
        return;
    }
    try {
        DeletePreset(m_ctx.db, name);
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
        return;
    }
    // The deleted preset is no longer in the list, so the list is refilled with "Default"
    // selected, and its values are loaded into the controls.
    fillPresetList(DefaultPresetName);
}

// Overwrites the selected preset with the controls. The own-settings entry is no preset, so saving
// to it only beeps.
void TViewForm::SaveSpeedButtonClick()
{
    const QString name = PresetComboBox->currentText();
    if (name == m_ctx.lang[711]) {
        m_ctx.prompter->beep();
        return;
    }
    const std::optional<ViewSettings> view = collect(ViewValuesUse::Preset);
    if (!view) {
        return;
    }
    // A failed write, or a preset that is no longer stored, only beeps. m_presetName is left as it
    // was either way.
    if (!SavePreset(m_ctx.db, name, *view)) {
        m_ctx.prompter->beep();
    }
}
