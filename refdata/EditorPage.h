#pragma once

#include "refdata/RefEntries.h"

#include <QWidget>

struct AppContext;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The texts one page of the reference editor shows (language text indexes).
struct EditorPageTexts {
    int caption;
    int addPrompt, duplicate, renamePrompt;
    int inUse, deleteQuestion;
    int mergePrompt, tooFew, targetIsAlias1, targetIsAlias2, entryIsTarget1, entryIsTarget2, mergeQuestion1,
        mergeQuestion2;
    // The sports page sets its target-is-alias message with spaces around the name, the other
    // pages attach the name directly (their texts end and start on a new line).
    bool spacedAliasMessage;
    // Answering No to one merge question ends the whole merge (else only that entry is skipped).
    bool noEndsMerge;
};

// One page of the reference editor: the parent choosers of its vocabulary (none, a sport, or a
// sport and a championship), the search edit, the check list of entries and the add, rename,
// delete and merge buttons. Every list line keeps the entry's id in Qt::UserRole.
class EditorPage : public QWidget
{
    Q_OBJECT
public:
    // The control names: list, search edit, the four buttons, and the sport and championship
    // choosers where the page has them.
    struct Names {
        const char* list;
        const char* search;
        const char* add;
        const char* rename;
        const char* remove;
        const char* merge;
        const char* sportBox = nullptr;
        const char* champBox = nullptr;
    };

    EditorPage(AppContext& ctx, Vocabulary vocabulary, const EditorPageTexts& texts, const Names& names,
               QWidget* parent = nullptr);

    Vocabulary vocabulary() const { return m_vocabulary; }
    QListWidget* list() const { return m_list; }
    QLineEdit* searchEdit() const { return m_search; }
    QComboBox* sportBox() const { return m_sportBox; }
    QComboBox* champBox() const { return m_champBox; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* renameButton() const { return m_rename; }
    QPushButton* deleteButton() const { return m_remove; }
    QPushButton* mergeButton() const { return m_merge; }
    // The chosen parent (a sport, or the championship on the rounds page); 0 = none.
    int parentId() const { return m_parentId; }

    // Refills the list from the database with the search text; returns what it listed.
    QList<RefEntry> fill();
    // Offers these sports in the sport chooser, none chosen, and empties the list.
    void setSports(const QList<RefEntry>& sports);
    // The rounds page: the championships changed elsewhere; the chooser offers them anew and
    // keeps the chosen one while it still exists.
    void championshipsChanged();

Q_SIGNALS:
    // The list was refilled with these entries.
    void filled(const QList<RefEntry>& entries);

private:
    void sportChosen(int index);
    void champChosen(int index);
    // Fills the championship chooser with the chosen sport's championships, the chosen
    // parent selected where it is among them.
    void offerChampionships();
    void addClick();
    void renameClick();
    void deleteClick();
    void mergeClick();
    // Runs a handler and shows a database failure instead of letting it escape the event loop.
    template <class F> void guarded(F&& handler);
    // After a change: the bet list must be read anew, and this list is refilled.
    void afterChange();
    // What an added or renamed name came to: the change followed up, or the refusal shown.
    void afterNameChange(NameChangeRefusal refusal, const QString& name);

    struct Checked {
        int id;
        QString name;
    };
    QList<Checked> checkedEntries() const;
    // Why the entry cannot be deleted: the page's text, with the entry and how many bets use it.
    QString inUseText(int id, const QString& name) const;
    QString nameOf(const QListWidgetItem* item) const;
    QString quoted(const QString& name) const { return QStringLiteral("\"") + name + QStringLiteral("\""); }

    AppContext& m_ctx;
    Vocabulary m_vocabulary;
    EditorPageTexts m_texts;
    QComboBox* m_sportBox = nullptr;
    QComboBox* m_champBox = nullptr;
    QLineEdit* m_search;
    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_rename;
    QPushButton* m_remove;
    QPushButton* m_merge;
    int m_parentId = 0;
    int m_sportId = 0;    // the rounds page: the sport whose championships are offered
    QString m_remembered; // the entry to select after the next refill
};
