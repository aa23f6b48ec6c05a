#include "db/SqliteFunctions.h"

#include "db/RawQuery.h"

#include <QCollator>
#include <QSqlDriver>
#include <QVariant>
#include <QVector>
#include <sqlite3.h>

namespace
{

// One step of a like pattern: any run of characters, any one character, or one given character
// (escaped wildcards become given characters).
struct PatternStep {
    enum Kind { AnyRun, AnyOne, Given };
    Kind kind;
    QChar c;
};

QVector<PatternStep> patternSteps(const QString& p, QChar escape)
{
    QVector<PatternStep> steps;
    steps.reserve(p.size());
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        // An escape character as the last one of the pattern stands for itself.
        if (!escape.isNull() && c == escape && i + 1 < p.size()) {
            steps.append({PatternStep::Given, p.at(++i)});
        } else if (c == QLatin1Char('%')) {
            // A run of % is one step.
            if (steps.isEmpty() || steps.last().kind != PatternStep::AnyRun) {
                steps.append({PatternStep::AnyRun, c});
            }
        } else if (c == QLatin1Char('_')) {
            steps.append({PatternStep::AnyOne, c});
        } else {
            steps.append({PatternStep::Given, c});
        }
    }
    return steps;
}

// Greedy matching that remembers only the last %: when a later step fails, that % takes one more
// character and the steps after it start again. Trying every split for every % instead took
// exponential time on patterns like "%a%a%b"; this takes at most text × pattern steps.
bool matchSteps(const QVector<PatternStep>& p, const QString& t)
{
    int pi = 0;
    int ti = 0;
    int runStep = -1; // the last % met, -1 before any
    int runFrom = 0;  // where the text after that % was tried from
    while (ti < t.size()) {
        if (pi < p.size() && p.at(pi).kind == PatternStep::AnyRun) {
            runStep = pi++;
            runFrom = ti;
        } else if (pi < p.size() && (p.at(pi).kind == PatternStep::AnyOne || p.at(pi).c == t.at(ti))) {
            ++pi;
            ++ti;
        } else if (runStep >= 0) {
            pi = runStep + 1;
            ti = ++runFrom;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p.at(pi).kind == PatternStep::AnyRun) {
        ++pi;
    }
    return pi == p.size();
}

QString textArg(sqlite3_value* v)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    return bytes ? QString::fromUtf8(bytes, n) : QString();
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    // like(X, Y) is "Y like X": the pattern comes first.
    sqlite3_result_int(ctx, unicodeLike(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
}

int collate(void* arg, int n1, const void* s1, int n2, const void* s2)
{
    const auto* collator = static_cast<QCollator*>(arg);
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    const int r = collator->compare(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void destroyCollator(void* arg)
{
    delete static_cast<QCollator*>(arg);
}

} // namespace

bool unicodeLike(const QString& pattern, const QString& text, QChar escape)
{
    return matchSteps(patternSteps(pattern.toCaseFolded(), escape.toCaseFolded()), text.toCaseFolded());
}

bool registerSqliteFunctions(QSqlDatabase& db, QString* error)
{
    sqlite3* raw = SqliteHandle(db);
    if (!raw) {
        if (error) {
            *error = QStringLiteral("The SQLite handle is not available.");
        }
        return false;
    }
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_function(raw, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_create_function(raw, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    }
    for (const char* name : {"UNICODE", "NOCASE"}) {
        if (rc != SQLITE_OK) {
            break;
        }
        auto* collator = new QCollator(QLocale::system());
        collator->setCaseSensitivity(Qt::CaseInsensitive);
        rc = sqlite3_create_collation_v2(raw, name, SQLITE_UTF8, collator, collate, destroyCollator);
    }
    if (rc != SQLITE_OK) {
        if (error) {
            *error = QString::fromUtf8(sqlite3_errmsg(raw));
        }
        return false;
    }
    return true;
}
