/*
 * Builds the surebet and Kelly calculator and recomputes its output panels on every edit, check or
 * mode change. All widgets are created once. placeCells then takes every cell out of the grid and
 * puts back only those the current mode uses, relabelling the row labels. Recompute reads the
 * edits through ReadNumber, passes them to SplitTwoOutcomes, SplitThreeOutcomes or KellyStake, and
 * blanks the outputs whenever the result is not valid. The flags m_clearing and m_checkGuard keep
 * the signals fired by the form's own resets from recomputing or re-entering the check box
 * handler.
 */
#include "calc/TVilkaForm.h"

#include "core/LangTexts.h"
#include "core/Numbers.h"
#include "calc/SurebetMath.h"
#include "widgets/TabChain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Grid rows: the column heads, then the six labelled rows.
constexpr int HeadRow = 0;
// Odds, check boxes, stakes, percents and profits follow at FirstRow to FirstRow + 4, and the
// total stake at FirstRow + 5.
constexpr int FirstRow = 1;

// A sunken, centred label used for every row label, column head and output.
QLabel* makePanel(QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(70);
    return panel;
}

QString shown(double value)
{
    return FormatNumber(value, QStringLiteral("#0.##"));
}
} // namespace

TVilkaForm::TVilkaForm(const LangTexts& lang, QWidget* parent) : QDialog(parent), m_lang(lang)
{
    KeepTabsInReadingOrder(this);
    setWindowTitle(lang[500]);
    Label1 = new QLabel(lang[501], this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({lang[502], lang[503], lang[504]});
    // Slot 0 is unused so that named[i] and m_panels[i] line up with PanelN; panel(0) therefore
    // returns null.
    QLabel** named[] = {nullptr,  &Panel1,  &Panel2,  &Panel3,  &Panel4,  &Panel5,  &Panel6,
                        &Panel7,  &Panel8,  &Panel9,  &Panel10, &Panel11, &Panel12, &Panel13,
                        &Panel14, &Panel15, &Panel16, &Panel17, &Panel18};
    for (int i = 1; i <= 18; ++i) {
        QLabel* p = makePanel(this);
        p->setObjectName(QStringLiteral("Panel%1").arg(i));
        *named[i] = p;
        m_panels[static_cast<size_t>(i)] = p;
    }
    // Row labels 1 to 6 are left-aligned and wider than the centred number panels.
    for (int i = 1; i <= 6; ++i) {
        panel(i)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panel(i)->setMinimumWidth(110);
    }
    Panel7->setText(QStringLiteral("1"));
    Panel8->setText(QStringLiteral("2"));
    Panel9->setText(QStringLiteral("3"));
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    CheckBox1 = new QCheckBox(this);
    CheckBox2 = new QCheckBox(this);
    CheckBox3 = new QCheckBox(this);
    Button1 = new QPushButton(lang[7], this);
    Button1->setDefault(true);
    const QList<QPair<QWidget*, const char*>> names = {{Label1, "Label1"},       {ComboBox1, "ComboBox1"},
                                                       {Edit1, "Edit1"},         {Edit2, "Edit2"},
                                                       {Edit3, "Edit3"},         {Edit4, "Edit4"},
                                                       {CheckBox1, "CheckBox1"}, {CheckBox2, "CheckBox2"},
                                                       {CheckBox3, "CheckBox3"}, {Button1, "Button1"}};
    for (const auto& [widget, name] : names) {
        widget->setObjectName(QLatin1String(name));
    }

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(ComboBox1, 1);
    m_grid = new QGridLayout;
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(m_grid);
    outer->addLayout(bottom);

    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) {
        // textChanged also fires when the form clears an edit itself, which is why ComboBox1Change
        // sets m_clearing.
        connect(edit, &QLineEdit::textChanged, this, [this] { Recompute(); });
    }
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
        // Each box passes itself, so the handler knows which one to keep checked.
        connect(box, &QCheckBox::toggled, this, [this, box] { CheckBoxClick(box); });
    }
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // The only button just closes the dialog; the form stores nothing.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    // The combo already stands at 0 after addItems, so this may emit no change; the explicit call
    // lays out the cells for the first mode.
    ComboBox1->setCurrentIndex(TwoOutcomes);
    ComboBox1Change();
}

double TVilkaForm::ReadNumber(QLineEdit* edit)
{
    const QString text = edit->text();
    // -1 makes every calculation see an input below 1 and report not valid, which blanks the
    // outputs.
    if (text.isEmpty()) {
        return -1;
    }
    double value = 0;
    if (ParseTypedNumber(text, &value)) {
        return value;
    }
    // Typing in one box never throws the caret into another one.
    QWidget* focus = focusWidget();
    // For example, while the user types in Edit2, an unreadable Edit1 leaves the caret in Edit2.
    const bool typingElsewhere =
        focus != edit && (focus == Edit1 || focus == Edit2 || focus == Edit3 || focus == Edit4);
    if (!typingElsewhere) {
        edit->setFocus();
    }
    return -1;
}

void TVilkaForm::placeCells(int mode)
{
    QList<QWidget*> cells;
    for (int i = 1; i <= 18; ++i) {
        cells << panel(i);
    }
    cells << Edit1 << Edit2 << Edit3 << Edit4 << CheckBox1 << CheckBox2 << CheckBox3;
    // Removing and hiding every cell first lets each mode place only its own cells, with nothing
    // left over from the previous mode.
    for (QWidget* w : cells) {
        m_grid->removeWidget(w);
        w->hide();
    }
    auto put = [this](QWidget* w, int row, int column) {
        m_grid->addWidget(w, row, column);
        w->show();
    };
    // Kelly uses Edit1 for the bank, Edit2 for the odds and Edit4 for the probability, and shows
    // stake and percent in Panel13 and Panel16, the same cells Recompute writes.
    if (mode == Kelly) {
        for (int i = 1; i <= 5; ++i) {
            panel(i)->setText(m_lang[525 + i]);
            put(panel(i), FirstRow + i - 1, 0);
        }
        put(Edit1, FirstRow, 1);
        put(Edit2, FirstRow + 1, 1);
        put(Edit4, FirstRow + 2, 1);
        put(Panel13, FirstRow + 3, 1);
        put(Panel16, FirstRow + 4, 1);
        return;
    }
    // In two-outcome mode, Edit3, CheckBox3 and the third column's panels stay hidden.
    const int columns = mode == ThreeOutcomes ? 3 : 2;
    QLineEdit* odds[3] = {Edit1, Edit2, Edit3};
    QCheckBox* boxes[3] = {CheckBox1, CheckBox2, CheckBox3};
    for (int i = 1; i <= 6; ++i) {
        panel(i)->setText(m_lang[519 + i]);
        put(panel(i), FirstRow + i - 1, 0);
    }
    for (int c = 0; c < columns; ++c) {
        put(panel(7 + c), HeadRow, c + 1);
        put(odds[c], FirstRow, c + 1);
        put(boxes[c], FirstRow + 1, c + 1);
        put(panel(10 + c), FirstRow + 2, c + 1);
        put(panel(13 + c), FirstRow + 3, c + 1);
        put(panel(16 + c), FirstRow + 4, c + 1);
    }
    // The total stake sits under outcome 1 only.
    put(Edit4, FirstRow + 5, 1);
}

void TVilkaForm::clearOutputs()
{
    // Panels 10 to 18 are the outputs; row labels and column heads keep their text.
    for (int i = 10; i <= 18; ++i) {
        panel(i)->clear();
    }
}

void TVilkaForm::ComboBox1Change()
{
    // Clearing the edits fires textChanged four times, and m_clearing makes each Recompute return
    // at once.
    m_clearing = true;
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) {
        edit->clear();
    }
    // Unchecking fires toggled, and m_checkGuard makes CheckBoxClick ignore it.
    m_checkGuard = true;
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
        box->setChecked(false);
    }
    m_checkGuard = false;
    m_clearing = false;
    clearOutputs();
    placeCells(ComboBox1->currentIndex());
    Edit1->setFocus();
}

void TVilkaForm::CheckBoxClick(QCheckBox* box)
{
    if (m_checkGuard) {
        return;
    }
    // The boxes act as one exclusive choice that may also be empty: checking one unchecks the
    // others, and unchecking leaves none checked, which means profitOn 0.
    if (box->isChecked()) {
        m_checkGuard = true;
        for (QCheckBox* other : {CheckBox1, CheckBox2, CheckBox3}) {
            if (other != box) {
                other->setChecked(false);
            }
        }
        m_checkGuard = false;
    }
    Recompute();
}

void TVilkaForm::Recompute()
{
    // Skips the recomputes fired while the mode change empties the edits; clearOutputs blanks the
    // panels afterwards.
    if (m_clearing) {
        return;
    }
    const int mode = ComboBox1->currentIndex();
    if (mode == Kelly) {
        const double bank = ReadNumber(Edit1);
        const double odds = ReadNumber(Edit2);
        const double probability = ReadNumber(Edit4);
        const KellyResult k = KellyStake(bank, odds, probability);
        Panel13->setText(k.valid ? shown(k.stake) : QString());
        Panel16->setText(k.valid ? shown(k.percent) : QString());
        return;
    }
    // The first checked box wins; since CheckBoxClick keeps at most one checked, it is the one the
    // user chose.
    const int profitOn = CheckBox1->isChecked()   ? 1
                         : CheckBox2->isChecked() ? 2
                         : CheckBox3->isChecked() ? 3
                                                  : 0;
    const double o1 = ReadNumber(Edit1);
    const double o2 = ReadNumber(Edit2);
    SurebetSplit split;
    int columns = 2;
    if (mode == ThreeOutcomes) {
        columns = 3;
        const double o3 = ReadNumber(Edit3);
        // Edit4 holds the total stake in both surebet modes.
        split = SplitThreeOutcomes(o1, o2, o3, ReadNumber(Edit4), profitOn);
    } else {
        // Box 3 is hidden in this mode and never checked.
        split = SplitTwoOutcomes(o1, o2, ReadNumber(Edit4), profitOn == 3 ? 0 : profitOn);
    }
    // Only the current mode's columns are written.
    for (int c = 0; c < columns; ++c) {
        const size_t k = static_cast<size_t>(c);
        panel(10 + c)->setText(split.valid ? shown(split.stakes[k]) : QString());
        panel(13 + c)->setText(split.valid ? shown(split.percents[k]) : QString());
        panel(16 + c)->setText(split.valid ? shown(split.profits[k]) : QString());
    }
}
