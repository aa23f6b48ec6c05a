#pragma once

#include <QSqlDatabase>
#include <QString>

// Registers on the connection what SQLite lacks for non-Latin names: a case-insensitive
// `like` that folds every letter (not only ASCII), and the collation UNICODE for
// ordering names by the user's language.
bool registerSqliteFunctions(QSqlDatabase& db, QString* error);

// The like match itself: % any run, _ one character, case folded; escape optional.
bool unicodeLike(const QString& pattern, const QString& text, QChar escape = QChar());
