/*
 * Builds the statistics frame as one column: a two-column grid of captions beside value panels,
 * the money summary rows, then single-line extreme labels and the two selected-bet lines. Every
 * label is registered under its object name in m_labels. The public methods reach labels only by
 * name through setText, which ignores names it cannot find. retranslate fills the captions, while
 * showFigures, showMoneySummary and showSelectedBet fill the values. Each method writes its own
 * set of names, so they can be called in any order.
 */
#include "betlist/StatPanel.h"

#include "core/LangTexts.h"
#include "betlist/StatTexts.h"
#include "money/MoneySummary.h"
#include "widgets/FitLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// Caption label and value panel of each figure, top to bottom.
const char* const Figures[][2] = {
    {"Label4", "Panel2"},  {"Label5", "Panel3"},  {"Label6", "Panel4"},
    {"Label7", "Panel5"},  {"Label8", "Panel6"},  {"Label9", "Panel7"},
    {"Label10", "Panel8"}, {"Label11", "Panel9"}, {"Label1", "Panel13"},
};
// The money summary under the figures: caption label and value panel.
const char* const MoneyFigures[][2] = {
    {"MoneyLabel1", "MoneyPanel1"}, {"MoneyLabel2", "MoneyPanel2"}, {"MoneyLabel3", "MoneyPanel3"}};
// These labels sit under the grid with no caption beside them; showFigures puts caption and value
// into one text.
const char* const Extremes[] = {"MinKLabel",   "MaxKLabel",   "MaxWinLabel",  "MaxLosLabel",
                                "MinBalLabel", "MaxBalLabel", "ProsadkaLabel"};
// The widest each kind of label asks for: a caption, a figure, a line of its own.
constexpr int CaptionWidth = 150;
// This is the width hint passed to the label for value panels; the grid additionally forbids them
// from going below 90 pixels.
constexpr int ValueWidth = 110;
// Full-width lines: the extremes and the selected-bet labels.
constexpr int LineWidth = 260;
} // namespace

StatPanel::StatPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StatPanel"));
    setFrameShape(QFrame::StyledPanel);
    // The vertical column owns the whole frame; the grid is added to it only after both loops have
    // filled it.
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // One row counter is shared by both loops, so the money rows continue below the figures: nine
    // figures take rows 0 to 8, and the money rows take 9 to 11.
    int row = 0;
    for (const auto& figure : Figures) {
        QLabel* caption = addLabel(QLatin1String(figure[0]), CaptionWidth);
        QLabel* value = addFigure(QLatin1String(figure[1]), ValueWidth);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAlignment(Qt::AlignCenter);
        // The layout never narrows a value panel below 90 pixels, whatever the label's own width
        // hint allows.
        value->setMinimumWidth(90);
        // The label's current font is copied and only its weight is changed, so family and size
        // stay as inherited.
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    for (const auto& figure : MoneyFigures) {
        QLabel* value = addFigure(QLatin1String(figure[1]), ValueWidth);
        // Money values are right-aligned, unframed and not bold, unlike the centred bold figures
        // above.
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(addLabel(QLatin1String(figure[0]), CaptionWidth), row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    column->addLayout(grid);
    // Each extreme label takes a full line of the column, in the table's order.
    for (const char* name : Extremes) {
        column->addWidget(addLabel(QLatin1String(name), LineWidth));
    }
    column->addSpacing(8);
    // Label32 is a plain label but ValutaLabel is a figure, so only the stake line refuses to cut
    // its text inside digits.
    column->addWidget(addLabel(QStringLiteral("Label32"), LineWidth));
    column->addWidget(addFigure(QStringLiteral("ValutaLabel"), LineWidth));
    // The stretch pushes every label to the top when the frame is taller than its contents.
    column->addStretch(1);
}

QLabel* StatPanel::addLabel(const QString& name, int hintWidth)
{
    // However long a figure or a name grows, the panel keeps its width: the label shrinks its
    // font and then shortens the text instead.
    auto* l = new FitLabel(hintWidth, this);
    l->setObjectName(name);
    // Inserting a name that already exists replaces the hash entry; the older label stays a child
    // of the frame but can no longer be reached by name.
    m_labels.insert(name, l);
    return l;
}

QLabel* StatPanel::addFigure(const QString& name, int hintWidth)
{
    // The cast holds because addLabel always creates a FitLabel.
    auto* l = static_cast<FitLabel*>(addLabel(name, hintWidth));
    l->setKeepWhole(true);
    return l;
}

QLabel* StatPanel::label(const QString& name) const
{
    // An unknown name returns null rather than inserting an entry.
    return m_labels.value(name);
}

void StatPanel::setText(const QString& name, const QString& text, const QString& hint)
{
    // Names with no label are skipped. Passing no hint sets an empty tooltip, which clears any
    // earlier hint.
    if (QLabel* l = label(name)) {
        l->setText(text);
        l->setToolTip(hint);
    }
}

void StatPanel::showMoneySummary(const MoneySummaryTexts& texts)
{
    setText(QStringLiteral("MoneyPanel1"), texts.balances);
    setText(QStringLiteral("MoneyPanel2"), texts.pending);
    setText(QStringLiteral("MoneyPanel3"), texts.total);
}

void StatPanel::retranslate(const LangTexts& lang, const QString& mainCurrency)
{
    setText(QStringLiteral("MoneyLabel1"), lang[960]);
    setText(QStringLiteral("MoneyLabel2"), lang[961]);
    setText(QStringLiteral("MoneyLabel3"), lang[962]);
    // With main currency "EUR" the suffix is " (EUR):". It is appended only to the three captions
    // whose figures are amounts in the main currency.
    const QString inMain = QStringLiteral(" (") + mainCurrency + QStringLiteral("):");
    setText(QStringLiteral("Label4"), lang[100]);
    setText(QStringLiteral("Label5"), lang[101]);
    setText(QStringLiteral("Label6"), lang[102]);
    setText(QStringLiteral("Label7"), lang[103]);
    setText(QStringLiteral("Label8"), lang[104]);
    setText(QStringLiteral("Label9"), lang[105] + inMain);
    setText(QStringLiteral("Label10"), lang[106] + inMain);
    setText(QStringLiteral("Label11"), lang[107]);
    setText(QStringLiteral("Label1"), lang[108] + inMain);
}

void StatPanel::showFigures(const StatPanelTexts& t)
{
    // Panels set without a hint get their tooltips cleared on every refresh.
    setText(QStringLiteral("Panel2"), t.Panel2);
    setText(QStringLiteral("Panel3"), t.Panel3, t.Panel3Hint);
    setText(QStringLiteral("Panel4"), t.Panel4, t.Panel4Hint);
    setText(QStringLiteral("Panel5"), t.Panel5, t.Panel5Hint);
    setText(QStringLiteral("Panel6"), t.Panel6);
    setText(QStringLiteral("Panel7"), t.Panel7);
    setText(QStringLiteral("Panel8"), t.Panel8);
    setText(QStringLiteral("Panel9"), t.Panel9);
    setText(QStringLiteral("Panel13"), t.Panel13);
    setText(QStringLiteral("MinKLabel"), t.MinKLabel, t.MinKHint);
    setText(QStringLiteral("MaxKLabel"), t.MaxKLabel, t.MaxKHint);
    setText(QStringLiteral("MaxWinLabel"), t.MaxWinLabel, t.MaxWinHint);
    setText(QStringLiteral("MaxLosLabel"), t.MaxLosLabel, t.MaxLosHint);
    setText(QStringLiteral("MinBalLabel"), t.MinBalLabel, t.MinBalHint);
    setText(QStringLiteral("MaxBalLabel"), t.MaxBalLabel, t.MaxBalHint);
    setText(QStringLiteral("ProsadkaLabel"), t.ProsadkaLabel, t.ProsadkaHint);
}

void StatPanel::showSelectedBet(const QString& returnText, const QString& stakeText)
{
    setText(QStringLiteral("Label32"), returnText);
    setText(QStringLiteral("ValutaLabel"), stakeText);
}
