#include "db/SqliteFunctions.h"

#include <QCollator>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace {

bool matchFrom(const QString& p, int pi, const QString& t, int ti, QChar escape)
{
    while (pi < p.size()) {
        const QChar c = p.at(pi);
        if (!escape.isNull() && c == escape && pi + 1 < p.size()) {
            if (ti >= t.size() || t.at(ti) != p.at(pi + 1)) {
                return false;
            }
            pi += 2;
            ++ti;
            continue;
        }
        if (c == QLatin1Char('%')) {
            while (pi < p.size() && p.at(pi) == QLatin1Char('%')) {
                ++pi;
            }
            if (pi == p.size()) {
                return true;
            }
            for (int k = ti; k <= t.size(); ++k) {
                if (matchFrom(p, pi, t, k, escape)) {
                    return true;
                }
            }
            return false;
        }
        if (ti >= t.size()) {
            return false;
        }
        if (c != QLatin1Char('_') && c != t.at(ti)) {
            return false;
        }
        ++pi;
        ++ti;
    }
    return ti == t.size();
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
    return matchFrom(pattern.toCaseFolded(), 0, text.toCaseFolded(), 0, escape.toCaseFolded());
}

bool registerSqliteFunctions(QSqlDatabase& db, QString* error)
{
    const QVariant handle = db.driver()->handle();
    sqlite3* raw = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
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
