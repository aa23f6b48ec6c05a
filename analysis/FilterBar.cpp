/*
 * Drives the filter bar: nine editable lists that each narrow the bet list through a condition
 * kept in ctx.filters. Typing queues the list in m_pending and restarts a single-shot timer;
 * applyPending then applies every queued text together, while picking an entry applies that list
 * at once. Applying a text returns the lists whose conditions cascade away, and those lists are
 * refilled empty. Every change ends with filtersChanged so the owner reloads the bets. Refills
 * block the lists' signals so they never count as typing.
 */
#include "analysis/FilterBar.h"

#include "analysis/FilterLists.h"
#include "shell/AppContext.h"
#include "core/Prompter.h"
#include "widgets/PopupWidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace
{
// Left to right on screen, with the caption index of each list.
constexpr std::pair<int, int> ScreenOrder[] = {
    {FilterTagSport, 13},  {FilterTagChamp, 16},   {FilterTagTour, 17},
    {FilterTagBase, 18},   {FilterTagTeam1, 14},   {FilterTagTeam2, 15},
    {FilterTagBookie, 23}, {FilterTagAccount, 24}, {FilterTagProfile, 29},
};
} // namespace

FilterBar::FilterBar(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(1);
    int column = 0;
    for (const auto& [tag, caption] : ScreenOrder) {
        // The caption index is used only by applyTexts.
        Q_UNUSED(caption);
        auto* label = new QLabel(this);
        auto* box = new QComboBox(this);
        box->setEditable(true);
        // No completer and NoInsert, so a typed text filters without being added to the entries.
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(6);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setObjectName(QString::fromLatin1(FilterList(tag).table) + QString::number(tag));
        label->setBuddy(box);
        // Indexed directly by tag, so index 0 of the arrays stays unused.
        m_lists[static_cast<size_t>(tag)] = box;
        m_captions[static_cast<size_t>(tag)] = label;
        layout->addWidget(label, 0, column);
        layout->addWidget(box, 1, column);
        layout->setColumnStretch(column, 1);
        ++column;
        // Fires for every edit-text change; refills block signals so that only user edits queue
        // the list.
        connect(box, &QComboBox::editTextChanged, this, [this, t = tag] { listTextEdited(t); });
        // activated comes only from a user's pick, never from a refill.
        connect(box, &QComboBox::activated, this, [this, t = tag](int index) { entryPicked(t, index); });
        // Only typing (never a pick or a refill) brings the list back to "contains".
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, t = tag] { m_picked[static_cast<size_t>(t)] = false; });
    }
    SportComboBox = list(FilterTagSport);
    BookieComboBox = list(FilterTagBookie);
    AccountComboBox = list(FilterTagAccount);
    Team1ComboBox = list(FilterTagTeam1);
    Team2ComboBox = list(FilterTagTeam2);
    ChampComboBox = list(FilterTagChamp);
    TourComboBox = list(FilterTagTour);
    BaseComboBox = list(FilterTagBase);
    ProfileComboBox = list(FilterTagProfile);
    SportComboBox->setObjectName(QStringLiteral("SportComboBox"));
    BookieComboBox->setObjectName(QStringLiteral("BookieComboBox"));
    AccountComboBox->setObjectName(QStringLiteral("AccountComboBox"));
    Team1ComboBox->setObjectName(QStringLiteral("Team1ComboBox"));
    Team2ComboBox->setObjectName(QStringLiteral("Team2ComboBox"));
    ChampComboBox->setObjectName(QStringLiteral("ChampComboBox"));
    TourComboBox->setObjectName(QStringLiteral("TourComboBox"));
    BaseComboBox->setObjectName(QStringLiteral("BaseComboBox"));
    ProfileComboBox->setObjectName(QStringLiteral("ProfileComboBox"));

    SubCheckBox = new QCheckBox(this);
    SubCheckBox->setObjectName(QStringLiteral("SubCheckBox"));
    ClearSpeedButton = new QToolButton(this);
    ClearSpeedButton->setObjectName(QStringLiteral("ClearSpeedButton"));
    ClearSpeedButton->setText(QStringLiteral("X"));
    // The switch and the clear button take the two columns after the nine lists.
    layout->addWidget(SubCheckBox, 1, column++);
    layout->addWidget(ClearSpeedButton, 1, column);
    // Captions sit right above their lists; spare height stays below.
    layout->setRowStretch(2, 1);

    KeystrokeTimer = new QTimer(this);
    KeystrokeTimer->setSingleShot(true);
    // Restarted on each keystroke, so it fires one pause after the last one.
    KeystrokeTimer->setInterval(KeystrokePauseMs);
    connect(KeystrokeTimer, &QTimer::timeout, this, &FilterBar::applyPending);
    connect(ClearSpeedButton, &QToolButton::clicked, this, &FilterBar::ClearSpeedButtonClick);
    connect(SubCheckBox, &QCheckBox::clicked, this, &FilterBar::SubCheckBoxClick);
}

void FilterBar::applyTexts(const LangTexts& t)
{
    for (const auto& [tag, caption] : ScreenOrder) {
        m_captions[static_cast<size_t>(tag)]->setText(t[caption] + QLatin1Char(':'));
        // The "all" entry is the first of every list.
        QComboBox* box = list(tag);
        if (box->count() > 0) {
            // Blocked so renaming the first entry isn't taken as typing. The current text is
            // restored in case it showed the old "all" text.
            const QSignalBlocker block(box);
            const QString text = box->currentText();
            box->setItemText(0, t[34]);
            box->setEditText(text);
        }
    }
    SubCheckBox->setToolTip(t[739]);
    ClearSpeedButton->setToolTip(t[740]);
}

QString FilterBar::allText() const
{
    return m_ctx.lang[34];
}

void FilterBar::listTextEdited(int tag)
{
    // Typing runs no lookup at once: the texts are taken together once the typing pauses.
    if (!m_pending.contains(tag)) {
        // Each list is queued once, keeping its first-touch order.
        m_pending << tag;
    }
    KeystrokeTimer->start();
}

void FilterBar::entryPicked(int tag, int index)
{
    // The "all" entry names no item; any other entry is matched as it stands.
    m_picked[static_cast<size_t>(tag)] = index > 0;
    // The pick supersedes any typing queued for this list; the timer stops only when no other list
    // waits.
    m_pending.removeAll(tag);
    if (m_pending.isEmpty()) {
        KeystrokeTimer->stop();
    }
    // Only a successful apply asks for a reload; failures were already reported.
    if (ApplyFilterText(tag)) {
        Q_EMIT filtersChanged();
    }
}

bool FilterBar::exactFor(int tag) const
{
    return SubCheckBox->isChecked() || m_picked[static_cast<size_t>(tag)];
}

void FilterBar::applyPending()
{
    // Stopped for direct calls, so the timer doesn't apply again later.
    KeystrokeTimer->stop();
    if (m_pending.isEmpty()) {
        return;
    }
    // Copied, because each apply's cascade removes tags from m_pending during the loop.
    const QList<int> tags = m_pending;
    m_pending.clear();
    for (int tag : tags) {
        ApplyFilterText(tag);
    }
    Q_EMIT filtersChanged();
}

bool FilterBar::ApplyFilterText(int tag)
{
    QComboBox* box = list(tag);
    QList<int> cascade;
    try {
        // The free function of the same name sets the condition and returns the lists whose
        // conditions it emptied.
        cascade =
            ::ApplyFilterText(m_ctx.db, m_ctx.filters, tag, box->currentText(), allText(), exactFor(tag));
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
        return false;
    }
    for (int other : cascade) {
        m_pending.removeAll(other);
        // A cascaded list loses its queued text and its pick, and is refilled without keeping its
        // text.
        m_picked[static_cast<size_t>(other)] = false;
        RefillFilterList(other, false);
    }
    // Puts the cursor at the end without selecting, after refills may have moved it.
    box->lineEdit()->end(false);
    return true;
}

bool FilterBar::RefillFilterList(int tag, bool keep)
{
    QComboBox* box = list(tag);
    // Read before clear wipes the edit text.
    const QString text = box->currentText();
    QStringList names;
    try {
        names = FilterListEntries(m_ctx.db, tag, m_ctx.filters, m_ctx.settings.TeamChamp);
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
        return false;
    }
    {
        // Blocked so clearing and refilling never queue the list as typed.
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(allText());
        box->addItems(names);
        box->setEditText(keep ? text : QString());
    }
    FitPopupWidth(box);
    // Without keep, no condition is reapplied and the pick is dropped.
    if (!keep) {
        m_picked[static_cast<size_t>(tag)] = false;
        return false;
    }
    // Only a text matching an entry, ignoring case, or the "all" text, gets its condition back.
    const bool known = names.contains(text, Qt::CaseInsensitive) || text == allText();
    if (!known) {
        return false;
    }
    // The text stays as it was, so the lists after it keep theirs.
    try {
        ReapplyFilterText(m_ctx.db, m_ctx.filters, tag, text, allText(), exactFor(tag));
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
        return false;
    }
    return true;
}

bool FilterBar::ResetFilterBar(bool clear)
{
    if (clear) {
        // All conditions are emptied before the lists are refilled from them.
        m_ctx.filters = FilterFragments();
        m_pending.clear();
        m_picked.fill(false);
        KeystrokeTimer->stop();
        for (int tag = FilterTagSport; tag <= FilterTagProfile; ++tag) {
            const QSignalBlocker block(list(tag));
            list(tag)->setEditText(QString());
        }
    }
    bool applied = false;
    for (int tag = FilterTagSport; tag <= FilterTagProfile; ++tag) {
        // The refill is called first so the || never skips it once applied is true.
        applied = RefillFilterList(tag, !clear) || applied;
    }
    return applied;
}

void FilterBar::ClearSpeedButtonClick()
{
    ResetFilterBar(true);
    // Emits even when no condition applied, since clearing changed them.
    Q_EMIT filtersChanged();
}

void FilterBar::SubCheckBoxClick()
{
    // Texts typed before the click are taken under the new matching mode.
    m_pending.clear();
    KeystrokeTimer->stop();
    if (ResetFilterBar(false)) {
        Q_EMIT filtersChanged();
    }
}
