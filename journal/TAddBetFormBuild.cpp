// Building the bet dialog's controls and wiring their handlers.
#include "journal/TAddBetForm.h"

#include "shell/AppContext.h"
#include "journal/ComboGridDelegate.h"
#include "widgets/UpDownButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Sets the object name and hands back the same pointer, so a control can be built, named and
// stored in one expression. The template keeps the concrete type, so callers can use QComboBox or
// QLineEdit members without a cast.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Builds one of the six editable name boxes. NoInsert keeps typed text out of the item list. The
// "tag" property (1 to 6) is read back by NameBoxKeyUp, which uses it to pick the name list
// through namesOfTag and to choose which box gets focus next.
QComboBox* nameBox(QWidget* parent, const char* name, int tag)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setProperty("tag", tag);
    box->setMinimumWidth(150);
    return box;
}

// Creates a caption label with its object name set; the text comes from the caller, usually a
// language entry.
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return named(new QLabel(text, parent), name);
}
} // namespace

// Creates every control, caption and layout of the dialog and stores them in the form's members.
// connectHandlers connects to these pointers and searches the dialog's line edits, so it can only
// do its work after this method has run.
void TAddBetForm::buildControls()
{
    // Language texts are looked up by number; every caption and tooltip below is taken from this
    // table.
    const LangTexts& t = m_ctx.lang;
    TypeComboBox = named(new QComboBox(this), "TypeComboBox");
    DateTimePicker = named(new QDateEdit(this), "DateTimePicker");
    DateTimePicker->setCalendarPopup(true);
    ProfileComboBox = named(new QComboBox(this), "ProfileComboBox");
    SportComboBox = nameBox(this, "SportComboBox", 1);
    ChampComboBox = nameBox(this, "ChampComboBox", 2);
    TourComboBox = nameBox(this, "TourComboBox", 3);
    BaseComboBox = nameBox(this, "BaseComboBox", 4);
    Team1ComboBox = nameBox(this, "Team1ComboBox", 5);
    Team2ComboBox = nameBox(this, "Team2ComboBox", 6);
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit2 = named(new QLineEdit(this), "Edit2");
    // UpDownButtons takes its object name as a QString in its constructor instead of going through
    // named().
    UpDown1 = new UpDownButtons(QStringLiteral("UpDown1"), this);
    CheckBox2 = named(new QCheckBox(QStringLiteral("Live"), this), "CheckBox2");
    ProbComboBox = named(new QComboBox(this), "ProbComboBox");
    ProbComboBox->setEditable(true);
    ProbComboBox->setInsertPolicy(QComboBox::NoInsert);
    ProbComboBox->addItem(QStringLiteral("1"));
    // The probability list holds 1, then 5 to 95 in steps of 5 (19 entries), then 99: 21 items in
    // all.
    for (int p = 5; p <= 95; p += 5) {
        ProbComboBox->addItem(QString::number(p));
    }
    ProbComboBox->addItem(QStringLiteral("99"));
    // Starts with no item chosen and an empty edit text, so the box opens blank rather than
    // showing "1".
    ProbComboBox->setCurrentIndex(-1);
    ProbComboBox->setEditText(QString());
    BookieComboBox = named(new QComboBox(this), "BookieComboBox");
    AccountComboBox = named(new QComboBox(this), "AccountComboBox");
    GroupBox1 = named(new QGroupBox(t[259], this), "GroupBox1");
    RadioButton1 = named(new QRadioButton(t[260], GroupBox1), "RadioButton1");
    RadioButton2 = named(new QRadioButton(t[261], GroupBox1), "RadioButton2");
    // The layout is created with GroupBox1 as its parent, so it arranges the two side radio
    // buttons inside the box.
    auto* sides = new QHBoxLayout(GroupBox1);
    sides->addWidget(RadioButton1);
    sides->addWidget(RadioButton2);
    Edit4 = named(new QLineEdit(this), "Edit4");
    Edit4->setMaximumWidth(60);
    UpDown2 = new UpDownButtons(QStringLiteral("UpDown2"), this);
    OutComboBox = named(new QComboBox(this), "OutComboBox");
    ResultEdit = named(new QLineEdit(this), "ResultEdit");
    ClosingEdit = named(new QLineEdit(this), "ClosingEdit");
    Edit3 = named(new QLineEdit(this), "Edit3");
    CheckBox1 = named(new QCheckBox(t[216], this), "CheckBox1");
    SpeedButton1 = named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("%"));
    SpeedButton1->setToolTip(t[741]);
    SpeedButton2 = named(new QToolButton(this), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("<<"));
    SpeedButton2->setToolTip(t[742]);
    Button1 = named(new QPushButton(this), "Button1");
    // As the default button, Button1 is pressed when Enter is hit anywhere in the dialog.
    Button1->setDefault(true);
    Button3 = named(new QPushButton(t[2], this), "Button3");

    Label5 = label(this, "Label5", t[201]);
    Label9 = label(this, "Label9", t[205]);
    Label13 = label(this, "Label13", t[206]);
    SportLabel = label(this, "SportLabel", t[202]);
    ChampLabel = label(this, "ChampLabel", t[203]);
    TourLabel = label(this, "TourLabel", t[204]);
    BaseLabel = label(this, "BaseLabel", t[207]);
    Team1Label = label(this, "Team1Label", t[208]);
    Team2Label = label(this, "Team2Label", t[209]);
    Label6 = label(this, "Label6", t[210]);
    Label7 = label(this, "Label7", t[211]);
    Label12 = label(this, "Label12", t[212]);
    Label8 = label(this, "Label8", t[213]);
    Label15 = label(this, "Label15", t[215]);
    Label20 = label(this, "Label20", t[262]);
    Label18 = label(this, "Label18", t[279]);
    Label19 = label(this, "Label19", t[199]);
    Label10 = label(this, "Label10", t[214]);
    ClosingLabel = label(this, "ClosingLabel", t[1341]);

    // Zero spacing keeps the up/down buttons flush against the odds edit; the commission row below
    // does the same for Edit4 and UpDown2.
    auto* odds = new QHBoxLayout;
    odds->setSpacing(0);
    odds->addWidget(Edit2);
    odds->addWidget(UpDown1);
    auto* commission = new QHBoxLayout;
    commission->setSpacing(0);
    commission->addWidget(Label20);
    commission->addSpacing(4);
    commission->addWidget(Edit4);
    commission->addWidget(UpDown2);
    commission->addStretch();
    auto* liveProb = new QHBoxLayout;
    liveProb->addWidget(CheckBox2);
    liveProb->addWidget(Label12);
    liveProb->addWidget(ProbComboBox, 1);

    auto* grid = new QGridLayout;
    // Each logical column c takes two grid columns: the caption goes in column 2c and the field in
    // 2c+1. For example, c = 2 uses grid columns 4 and 5, so the grid has six columns.
    auto place = [grid](int row, int col, QWidget* caption, QWidget* field) {
        grid->addWidget(caption, row, col * 2);
        grid->addWidget(field, row, col * 2 + 1);
    };
    // The same placement as place, for a field that is a layout, such as the odds edit with its
    // up/down buttons.
    auto placeLayout = [grid](int row, int col, QWidget* caption, QLayout* field) {
        grid->addWidget(caption, row, col * 2);
        grid->addLayout(field, row, col * 2 + 1);
    };
    place(0, 0, Label5, TypeComboBox);
    place(0, 1, Label9, DateTimePicker);
    place(0, 2, Label13, ProfileComboBox);
    place(1, 0, SportLabel, SportComboBox);
    place(1, 1, ChampLabel, ChampComboBox);
    place(1, 2, TourLabel, TourComboBox);
    place(2, 0, Team1Label, Team1ComboBox);
    place(2, 1, Team2Label, Team2ComboBox);
    place(2, 2, BaseLabel, BaseComboBox);
    placeLayout(3, 0, Label7, odds);
    place(3, 1, Label6, Edit1);
    // The live check box and the probability row take the whole third caption/field pair of row 3
    // (grid columns 4 and 5).
    grid->addLayout(liveProb, 3, 4, 1, 2);
    place(4, 0, Label8, BookieComboBox);
    place(4, 1, Label15, AccountComboBox);
    // The side group box sits in caption column 4, and the commission row sits in field column 5
    // beside it.
    grid->addWidget(GroupBox1, 4, 4);
    grid->addLayout(commission, 4, 5);
    // The exchange controls keep their room while hidden, so choosing an exchange does not
    // widen the dialog and move its buttons under the pointer.
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(Label20),
                       static_cast<QWidget*>(Edit4), static_cast<QWidget*>(UpDown2)}) {
        // sizePolicy() returns a copy, so the policy is changed and then set back on the widget.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // Row 5 holds the outcome, result and note fields; row 6 holds only the closing field.
    place(5, 0, Label18, OutComboBox);
    place(5, 1, Label19, ResultEdit);
    place(5, 2, Label10, Edit3);
    place(6, 0, ClosingLabel, ClosingEdit);

    // A row under the grid: the completion check box and the two tool buttons on the left, a
    // stretch, then the main button and Button3 on the right.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);

    // The leg list and the combination controls.
    LegPanel = named(new QWidget(this), "LegPanel");
    // No headers are shown; RefreshLegList writes the column captions into row 0 and the express
    // total into the last row.
    ComboGrid = named(new QTableWidget(LegPanel), "ComboGrid");
    ComboGrid->horizontalHeader()->hide();
    ComboGrid->verticalHeader()->hide();
    // Cells can't be edited in place; a leg is changed through EditLeg, which loads it back into
    // the fields.
    ComboGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ComboGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ComboGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    ComboGrid->setShowGrid(false);
    // The delegate is parented to the grid, so the grid deletes it.
    ComboGrid->setItemDelegate(new ComboGridDelegate(m_ctx.settings, ComboGrid));
    ComboGrid->setMouseTracking(true);
    Label16 = label(LegPanel, "Label16", t[250]);
    SystemComboBox = named(new QComboBox(LegPanel), "SystemComboBox");
    Label17 = label(LegPanel, "Label17", t[251]);
    // A sunken label used as a read-only panel. RefreshLegList writes the leg count into it, and
    // SystemComboBoxChange reads that text back as the number of legs.
    Panel2 = label(LegPanel, "Panel2", QString());
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    Panel2->setMinimumWidth(30);
    Panel2->setAlignment(Qt::AlignCenter);
    Button5 = named(new QPushButton(t[274], LegPanel), "Button5");
    Button4 = named(new QPushButton(LegPanel), "Button4");
    Button2 = named(new QPushButton(LegPanel), "Button2");
    auto* legButtons = new QHBoxLayout;
    legButtons->addWidget(Label16);
    legButtons->addWidget(SystemComboBox);
    legButtons->addWidget(Label17);
    legButtons->addWidget(Panel2);
    legButtons->addStretch();
    legButtons->addWidget(Button5);
    legButtons->addWidget(Button4);
    legButtons->addWidget(Button2);
    auto* legs = new QVBoxLayout(LegPanel);
    legs->setContentsMargins(0, 0, 0, 0);
    legs->addWidget(ComboGrid, 1);
    legs->addLayout(legButtons);

    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // The third status panel gets stretch 2 against 1 for each of the others, so it takes twice
    // their share of spare width. SystemComboBoxChange writes the combination count into it.
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(StatusBar1);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusBar1->addWidget(StatusPanel[i], i == 2 ? 2 : 1);
    }

    // LegPanel gets stretch 1, so the leg grid takes the extra height when the dialog grows.
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    main->addWidget(LegPanel, 1);
    main->addWidget(StatusBar1);

    // Five bet types, texts 110 to 114. importBetText selects the entry at index type - 1 for an
    // imported type.
    for (int i = 110; i <= 114; ++i) {
        TypeComboBox->addItem(t[i]);
    }
    // Six outcome choices, texts 173 to 178; the first one is chosen by default.
    for (int i = 173; i <= 178; ++i) {
        OutComboBox->addItem(t[i]);
    }
    OutComboBox->setCurrentIndex(0);
}

// Connects each control's signal to its handler. The lambdas drop the signal arguments, and with
// this as the context object each connection ends when the dialog is destroyed.
void TAddBetForm::connectHandlers()
{
    // The type change is not gated by m_quiet, so it runs even while the form refills its boxes.
    connect(TypeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { TypeComboBoxChange(); });
    // m_quiet is non-zero while a Quiet guard is alive, for example while NameBoxKeyUp refills a
    // box. The edit-text signals fired then are ignored, so filling a list does not count as the
    // user choosing a name.
    connect(SportComboBox, &QComboBox::editTextChanged, this, [this] {
        if (m_quiet == 0) {
            SportComboBoxChange();
        }
    });
    connect(ChampComboBox, &QComboBox::editTextChanged, this, [this] {
        if (m_quiet == 0) {
            ChampComboBoxChange();
        }
    });
    connect(BookieComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (m_quiet == 0) {
            BookieComboBoxChange();
        }
    });
    connect(AccountComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (m_quiet == 0) {
            AccountComboBoxChange();
        }
    });
    // The exchange information is recomputed whenever the odds, the commission or the back/lay
    // side changes.
    connect(Edit2, &QLineEdit::textChanged, this, [this] { UpdateExchangeInfo(); });
    connect(Edit4, &QLineEdit::textChanged, this, [this] { UpdateExchangeInfo(); });
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { UpdateExchangeInfo(); });
    connect(RadioButton2, &QRadioButton::toggled, this, [this] { UpdateExchangeInfo(); });
    // Each button pair steps its field: true for up, false for down.
    connect(UpDown1, &UpDownButtons::up, this, [this] { UpDown1Click(true); });
    connect(UpDown1, &UpDownButtons::down, this, [this] { UpDown1Click(false); });
    connect(UpDown2, &UpDownButtons::up, this, [this] { UpDown2Click(true); });
    connect(UpDown2, &UpDownButtons::down, this, [this] { UpDown2Click(false); });
    connect(OutComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { OutComboBoxChange(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Button3 closes the dialog through reject without running any handler of the form.
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, [this] { SaveCombination(); });
    connect(Button4, &QPushButton::clicked, this, [this] { RemoveLeg(); });
    connect(Button5, &QPushButton::clicked, this, [this] { EditLeg(); });
    // Double-clicking a leg does the same as Button5: it loads that leg back into the fields.
    connect(ComboGrid, &QTableWidget::cellDoubleClicked, this, [this] { EditLeg(); });
    connect(SystemComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { SystemComboBoxChange(); });
    // With WidgetWithChildrenShortcut the paste shortcut works while focus is in the dialog or any
    // of its children, and its text is imported as a bet.
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    paste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, [this] { pasteBetText(); });
    // Text dropped anywhere on the dialog is a bet to import, not text for one edit.
    setAcceptDrops(true);
    // findChildren searches recursively, so it also finds the line edits inside the editable combo
    // boxes. Because none of them takes drops, dropped text goes to the dialog's dropEvent.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        edit->setAcceptDrops(false);
    }
    // Leaving the sport or championship box runs its change as typing does.
    SportComboBox->installEventFilter(this);
    // eventFilter gets these boxes' key releases, for the form's own completion, and their
    // focus-out events.
    ChampComboBox->installEventFilter(this);
}
