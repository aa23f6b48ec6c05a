/*
 * Builds one page of the reference editor and runs its edits. The constructor lays out the
 * optional sport and championship choosers, the search edit, the check list and the four buttons,
 * and routes every button and search change through guarded. Choosing a sport or a championship
 * sets m_parentId, which fill passes to ListEntries. Add, rename, delete and merge call the
 * RefEntries and RefMerge functions, then afterChange announces namesChanged and refills the list.
 * m_remembered carries the name to select again across a refill.
 */
#include "refdata/EditorPage.h"

#include "shell/AppContext.h"
#include "shell/NameRefusalText.h"
#include "core/Prompter.h"
#include "refdata/RefMerge.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The longest search text.
constexpr int SearchLength = 20;
// Own texts: why a merge, a deletion or a name change was undone.
constexpr int MergeFailedText = 929;
constexpr int DeleteFailedText = 930;
// Own texts: what Add needs first, the merge without a target, the bets that use an entry.
constexpr int ChooseSportText = 1228;
constexpr int ChooseChampionshipText = 1229;
constexpr int ChooseTargetText = 1230;
constexpr int BetsUsingText = 1231;

// An input answer counts as cancelled when it is empty or the literal "-1"; callers then return
// without touching the database.
bool noAnswer(const QString& answer)
{
    return answer.isEmpty() || answer == QLatin1String("-1");
}
} // namespace

EditorPage::EditorPage(AppContext& ctx, Vocabulary vocabulary, const EditorPageTexts& texts,
                       const Names& names, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_vocabulary(vocabulary), m_texts(texts)
{
    // Widgets go onto the grid row by row: each chooser the page has, then the search edit, then
    // the list, which takes the stretch; the buttons form a third column.
    auto* layout = new QGridLayout(this);
    int row = 0;
    // The lambda captures row by reference, so each call puts its chooser on the next free row.
    auto chooser = [&](const char* name, int caption) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setEditable(false);
        box->setMinimumWidth(200);
        auto* label = new QLabel(ctx.lang[caption], this);
        label->setBuddy(box);
        layout->addWidget(label, row, 0);
        layout->addWidget(box, row, 1);
        ++row;
        return box;
    };
    // A chooser is created and connected only when its name is given, so sportChosen and
    // champChosen fire only on pages that have that box.
    if (names.sportBox) {
        m_sportBox = chooser(names.sportBox, 300);
        connect(m_sportBox, &QComboBox::currentIndexChanged, this, &EditorPage::sportChosen);
    }
    if (names.champBox) {
        m_champBox = chooser(names.champBox, 281);
        connect(m_champBox, &QComboBox::currentIndexChanged, this, &EditorPage::champChosen);
    }
    m_search = new QLineEdit(this);
    m_search->setObjectName(QLatin1String(names.search));
    m_search->setMaxLength(SearchLength);
    auto* searchLabel = new QLabel(ctx.lang[8], this);
    searchLabel->setBuddy(m_search);
    layout->addWidget(searchLabel, row, 0);
    layout->addWidget(m_search, row, 1);
    ++row;

    m_list = new QListWidget(this);
    m_list->setObjectName(QLatin1String(names.list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list spans both the caption and the control columns.
    layout->addWidget(m_list, row, 0, 1, 2);
    layout->setRowStretch(row, 1);

    auto button = [this](const char* name, int caption) {
        auto* b = new QPushButton(m_ctx.lang[caption], this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_add = button(names.add, 283);
    m_rename = button(names.rename, 284);
    m_remove = button(names.remove, 285);
    m_merge = button(names.merge, 294);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_add, m_rename, m_remove, m_merge}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // Here row is the list's row, so row + 1 rows cover every chooser, search and list row. For
    // example, on the rounds page the sport is row 0, the championship row 1, search row 2 and the
    // list row 3, so the buttons span 4 rows.
    layout->addLayout(buttons, 0, 2, row + 1, 1);

    // The list is refilled on every change of the search text.
    connect(m_search, &QLineEdit::textChanged, this, [this] { guarded([this] { fill(); }); });
    connect(m_add, &QPushButton::clicked, this, [this] { guarded([this] { addClick(); }); });
    connect(m_rename, &QPushButton::clicked, this, [this] { guarded([this] { renameClick(); }); });
    connect(m_remove, &QPushButton::clicked, this, [this] { guarded([this] { deleteClick(); }); });
    connect(m_merge, &QPushButton::clicked, this, [this] { guarded([this] { mergeClick(); }); });
}

template <class F> void EditorPage::guarded(F&& handler)
{
    // Only DbError is caught; any other exception passes through unchanged.
    try {
        handler();
    } catch (const DbError& e) {
        m_ctx.prompter->error(e.message());
    }
}

QList<RefEntry> EditorPage::fill()
{
    // List signals stay blocked while the list is cleared and rebuilt, so setting the current item
    // here reaches no listener; only filled is emitted.
    const QSignalBlocker block(m_list);
    m_list->clear();
    const bool hasParent = TableOf(m_vocabulary).parent != nullptr;
    // A vocabulary with a parent lists nothing until a parent is chosen; in that case the list
    // stays empty and filled is not emitted.
    if (hasParent && m_parentId == 0) {
        return {};
    }
    const QList<RefEntry> entries = ListEntries(m_ctx.db, m_vocabulary, m_parentId, m_search->text());
    for (const RefEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.line(), m_list);
        // The id rides in UserRole, where checkedEntries and deleteClick read it back. Names are
        // taken back from the line text through EntryNameOfLine.
        item->setData(Qt::UserRole, entry.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The first line whose name equals m_remembered becomes current; later lines of the same
        // name are passed over by the currentItem test.
        if (entry.name == m_remembered && !m_list->currentItem()) {
            m_list->setCurrentItem(item);
        }
    }
    // Otherwise the first line is selected, so a non-empty list always has a current line for
    // rename and delete.
    if (!m_list->currentItem() && m_list->count() > 0) {
        m_list->setCurrentRow(0);
    }
    Q_EMIT filled(entries);
    return entries;
}

void EditorPage::setSports(const QList<RefEntry>& sports)
{
    {
        // The sport chooser is filled with blocked signals so sportChosen does not run. Index -1
        // leaves no sport chosen, and the parent state is then reset to match.
        const QSignalBlocker block(m_sportBox);
        m_sportBox->clear();
        for (const RefEntry& sport : sports) {
            m_sportBox->addItem(sport.name, sport.id);
        }
        m_sportBox->setCurrentIndex(-1);
    }
    if (m_champBox) {
        const QSignalBlocker block(m_champBox);
        m_champBox->clear();
    }
    m_sportId = 0;
    m_parentId = 0;
    m_list->clear();
}

void EditorPage::sportChosen(int index)
{
    // Index -1 means nothing is chosen and is ignored, so the current parent stays.
    if (index < 0) {
        return;
    }
    const int sportId = m_sportBox->itemData(index).toInt();
    // A page without a championship chooser uses the sport itself as the parent and lists at once.
    if (!m_champBox) {
        m_parentId = sportId;
        guarded([this] { fill(); });
        return;
    }
    // The rounds page: the sport offers its championships, and no championship is chosen yet.
    m_sportId = sportId;
    m_parentId = 0;
    m_list->clear();
    guarded([this] { offerChampionships(); });
}

void EditorPage::offerChampionships()
{
    // The championships come from an empty search, whose "%%" pattern matches every name. findData
    // gives -1 when m_parentId is 0 or no longer offered, which leaves nothing chosen. Blocked
    // signals keep champChosen from running during the refill.
    const QSignalBlocker block(m_champBox);
    m_champBox->clear();
    for (const RefEntry& champ : ListEntries(m_ctx.db, Vocabulary::Championships, m_sportId, QString())) {
        m_champBox->addItem(champ.name, champ.id);
    }
    m_champBox->setCurrentIndex(m_champBox->findData(m_parentId));
}

void EditorPage::championshipsChanged()
{
    // With no sport chosen there is nothing to offer anew.
    if (!m_champBox || m_sportId == 0) {
        return;
    }
    guarded([this] {
        offerChampionships();
        // The chosen championship merged away or deleted: nothing is chosen any more.
        if (m_champBox->currentIndex() < 0 && m_parentId != 0) {
            m_parentId = 0;
            m_list->clear();
        }
    });
}

void EditorPage::champChosen(int index)
{
    if (index < 0) {
        return;
    }
    // The chosen championship becomes the parent of the listed entries.
    m_parentId = m_champBox->itemData(index).toInt();
    guarded([this] { fill(); });
}

QString EditorPage::nameOf(const QListWidgetItem* item) const
{
    // A null item gives a null name.
    return item ? EntryNameOfLine(item->text()) : QString();
}

QList<EditorPage::Checked> EditorPage::checkedEntries() const
{
    // Checked lines are collected in list order, and mergeClick relies on that order.
    QList<Checked> checked;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        if (item->checkState() == Qt::Checked) {
            checked.append({item->data(Qt::UserRole).toInt(), nameOf(item)});
        }
    }
    return checked;
}

void EditorPage::afterChange()
{
    // The change is announced before the refill, so listeners hear of it even if fill then throws.
    Q_EMIT m_ctx.events.namesChanged(m_vocabulary);
    fill();
}

void EditorPage::addClick()
{
    // Add needs a chosen parent on pages whose vocabulary has one.
    if (TableOf(m_vocabulary).parent && m_parentId == 0) {
        // The rounds page needs a championship, the others a sport.
        m_ctx.prompter->error(m_ctx.lang[m_champBox ? ChooseChampionshipText : ChooseSportText]);
        (m_champBox && m_sportBox->currentIndex() >= 0 ? m_champBox : m_sportBox)->setFocus();
        return;
    }
    const QString name = m_ctx.prompter->input(m_ctx.lang[4], m_ctx.lang[m_texts.addPrompt], QString());
    if (noAnswer(name)) {
        return;
    }
    // AddEntry trims and checks the name. afterNameChange either follows up the change or shows
    // why it was refused.
    const AddResult result = AddEntry(m_ctx.db, m_vocabulary, m_parentId, name);
    afterNameChange(result.refusal, name);
}

void EditorPage::renameClick()
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item) {
        return;
    }
    const QString old = nameOf(item);
    // The old name is remembered before the prompt, so a later refill selects this line again when
    // the rename does not go through.
    m_remembered = old;
    const QString name = m_ctx.prompter->input(m_ctx.lang[4], m_ctx.lang[m_texts.renamePrompt], old);
    if (noAnswer(name)) {
        return;
    }
    // RenameEntry finds the entries by their old name under m_parentId, not by the line's id.
    afterNameChange(RenameEntry(m_ctx.db, m_vocabulary, m_parentId, old, name), name);
}

void EditorPage::afterNameChange(NameChangeRefusal refusal, const QString& name)
{
    switch (refusal) {
    case NameChangeRefusal::None:
        // The remembered name is trimmed the way the stored name is, so the refill finds and
        // selects the changed line.
        m_remembered = name.trimmed();
        afterChange();
        return;
    case NameChangeRefusal::NameTaken:
        m_ctx.prompter->error(m_ctx.lang[m_texts.duplicate]);
        return;
    case NameChangeRefusal::ControlCharacter:
        m_ctx.prompter->error(m_ctx.lang[NameRefusalText(NameRefusal::ControlCharacter)]);
        return;
    case NameChangeRefusal::LegSeparator:
        m_ctx.prompter->error(m_ctx.lang[NameRefusalText(NameRefusal::LegSeparator)]);
        return;
    // These two refusals end silently, without an error message.
    case NameChangeRefusal::EmptyName:
    case NameChangeRefusal::NoParent:
        return;
    }
}

void EditorPage::deleteClick()
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item) {
        return;
    }
    m_remembered = nameOf(item);
    QList<Checked> entries = checkedEntries();
    // With nothing checked, only the current line is deleted.
    if (entries.isEmpty()) {
        entries.append({item->data(Qt::UserRole).toInt(), nameOf(item)});
    }
    bool deleted = false;
    // One entry at a time: a refused or failed entry does not stop the others.
    for (const Checked& entry : entries) {
        // The check before the question spares the user from confirming a delete that would be
        // refused. DeleteEntry checks again in its own transaction, so an entry that came into use
        // meanwhile still reports InUse.
        const DeleteRefusal refusal = CheckDelete(m_ctx.db, m_vocabulary, entry.id);
        if (refusal == DeleteRefusal::InUse) {
            m_ctx.prompter->error(inUseText(entry.id, entry.name));
            continue;
        }
        // Missing means the entry is already gone; it is skipped silently.
        if (refusal != DeleteRefusal::None) {
            continue;
        }
        if (!m_ctx.prompter->ask(m_ctx.lang[m_texts.deleteQuestion] + QLatin1Char(' ') + quoted(entry.name) +
                                 QLatin1Char('?'))) {
            continue;
        }
        try {
            if (DeleteEntry(m_ctx.db, m_vocabulary, entry.id) == DeleteRefusal::InUse) {
                m_ctx.prompter->error(inUseText(entry.id, entry.name));
            } else {
                deleted = true;
            }
        } catch (const DbError& e) {
            // The error is caught per entry, so the loop goes on with the remaining entries.
            m_ctx.prompter->error(m_ctx.lang[DeleteFailedText] + QLatin1Char('\n') + e.message());
        }
    }
    // Any successful delete is announced; otherwise only the list is refilled.
    if (deleted) {
        afterChange();
    } else {
        fill();
    }
}

QString EditorPage::inUseText(int id, const QString& name) const
{
    // The message joins the page's in-use text with BetsUsingText, filled with the quoted name and
    // the bet count.
    const int bets = CountBetsUsing(m_ctx.db, m_vocabulary, id);
    return m_ctx.lang[m_texts.inUse] + QLatin1Char('\n') +
           m_ctx.lang[BetsUsingText].arg(quoted(name), QString::number(bets));
}

void EditorPage::mergeClick()
{
    const QList<Checked> entries = checkedEntries();
    // A merge needs at least two checked entries, a target and at least one entry to merge into
    // it.
    if (entries.size() < 2) {
        m_ctx.prompter->error(m_ctx.lang[m_texts.tooFew]);
        return;
    }
    QStringList names;
    for (const Checked& entry : entries) {
        names << entry.name;
    }
    // The list starts on the first entry, so OK always has a target to take.
    const QString chosen =
        m_ctx.prompter->input(m_ctx.lang[4], m_ctx.lang[m_texts.mergePrompt], names.first(), names);
    // "-1" is the cancelled answer. Any other text that is not one of the offered names is refused
    // next.
    if (chosen == QLatin1String("-1")) {
        return;
    }
    if (!names.contains(chosen)) {
        m_ctx.prompter->error(m_ctx.lang[ChooseTargetText]);
        return;
    }
    // names and entries share the same order, so the index of the chosen name picks its entry;
    // when two names are equal, the first one wins.
    const Checked target = entries.at(names.indexOf(chosen));
    // A target that is itself an alias is refused before anything is merged.
    if (CheckMergeTarget(m_ctx.db, m_vocabulary, target.id) == MergeRefusal::TargetIsAlias) {
        const QString space = m_texts.spacedAliasMessage ? QStringLiteral(" ") : QString();
        m_ctx.prompter->error(m_ctx.lang[m_texts.targetIsAlias1] + space + quoted(target.name) + space +
                              m_ctx.lang[m_texts.targetIsAlias2]);
        return;
    }
    bool merged = false;
    for (const Checked& entry : entries) {
        // Each other entry is merged into the target in turn. For example, with A, B and C checked
        // and B chosen, A and then C are each asked about and merged.
        if (entry.id == target.id) {
            continue;
        }
        // EntryIsTarget is reported; any other refusal skips the entry silently.
        const MergeRefusal refusal = CheckMerge(m_ctx.db, m_vocabulary, entry.id, target.id);
        if (refusal == MergeRefusal::EntryIsTarget) {
            m_ctx.prompter->error(m_ctx.lang[m_texts.entryIsTarget1] + QLatin1Char(' ') + quoted(entry.name) +
                                  QLatin1Char(' ') + m_ctx.lang[m_texts.entryIsTarget2]);
            continue;
        }
        if (refusal != MergeRefusal::None) {
            continue;
        }
        if (!m_ctx.prompter->ask(m_ctx.lang[m_texts.mergeQuestion1] + QLatin1Char(' ') + quoted(entry.name) +
                                 QLatin1Char(' ') + m_ctx.lang[m_texts.mergeQuestion2] + QLatin1Char(' ') +
                                 quoted(target.name) + QLatin1Char('?'))) {
            if (m_texts.noEndsMerge) {
                // What was merged before stays merged; the list is left as it stands.
                if (merged) {
                    Q_EMIT m_ctx.events.namesChanged(m_vocabulary);
                }
                return;
            }
            continue;
        }
        try {
            MergeEntry(m_ctx.db, m_vocabulary, entry.id, target.id);
            merged = true;
        } catch (const DbError& e) {
            // The entry was rolled back whole; what merged before it stays merged.
            m_ctx.prompter->error(m_ctx.lang[MergeFailedText] + QLatin1Char('\n') + e.message());
            // The first failure stops the remaining merges; entries merged before it still lead to
            // afterChange below.
            break;
        }
    }
    if (merged) {
        afterChange();
    } else {
        fill();
    }
}
