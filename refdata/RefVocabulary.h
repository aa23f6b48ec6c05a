#pragma once

#include <QList>

// The six vocabularies the reference editor keeps: the names a bet is made of.
enum class Vocabulary { Sports, Championships, Rounds, Teams, Markets, Profiles };

// A column of another table that holds an entry's id.
struct RefColumn {
    const char* table;
    const char* column;
    // The vocabulary of that table when it is a child of the entry (markets, championships and
    // teams of a sport, rounds of a championship); moving such rows can make same-named
    // children meet under one parent.
    const Vocabulary* child = nullptr;
};

// How a vocabulary is stored: its table, key, parent key (nullptr for sports and profiles),
// name and substitution (alias) column, and every column elsewhere that refers to it.
struct VocabularyTable {
    const char* table;
    const char* key;
    const char* parent;
    const char* name;
    const char* subst;
    QList<RefColumn> references;
};

// The storage of one vocabulary.
const VocabularyTable& TableOf(Vocabulary vocabulary);

// Every vocabulary, in the editor's page order.
QList<Vocabulary> AllVocabularies();
