/*
 * Splits a command's words into plain words, options with values and flags, and reorders a command
 * line so the command's name comes first. ParseCliArgs stops at the first unknown option or
 * missing value; CommandFirst rewrites the list in place and accepts only --db, --db=FILE and
 * --json before the command.
 */
#include "cli/CliArgs.h"

bool ParseCliArgs(const QStringList& args, const QSet<QString>& valued, const QSet<QString>& flags,
                  CliArgs& out, QString* error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // A lone "--" is kept as a plain word, like any word not starting with "--".
        if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
            out.words << arg;
            continue;
        }
        QString name = arg.mid(2);
        QString value;
        bool inline_ = false;
        const int eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            inline_ = true;
        }
        // A flag written with "=" (--json=1) is not taken as a flag: it is read as an option with
        // a value, and refused as unknown unless the name is also valued.
        if (flags.contains(name) && !inline_) {
            out.flags.insert(name);
        } else if (valued.contains(name)) {
            if (!inline_) {
                if (i + 1 >= args.size()) {
                    *error = QStringLiteral("option --%1 needs a value").arg(name);
                    return false;
                }
                // The next word is taken as the value even if it starts with "--": "--days --json"
                // stores "--json" as the days.
                value = args.at(++i);
            }
            // A repeated option keeps its last value.
            out.values.insert(name, value);
        } else {
            *error = QStringLiteral("unknown option --%1").arg(name);
            return false;
        }
    }
    return true;
}

bool CommandFirst(QStringList& args, QString* error)
{
    QStringList leading;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--db")) {
            if (args.isEmpty()) {
                *error = QStringLiteral("option --db needs a value");
                return false;
            }
            leading << option << args.takeFirst();
        } else if (option.startsWith(QLatin1String("--db=")) || option == QLatin1String("--json")) {
            leading << option;
        } else {
            *error = QStringLiteral("unknown option %1 before the command").arg(option);
            return false;
        }
    }
    if (!args.isEmpty()) {
        // Example: ["--db", "f", "--json", "stats", "x"] gives leading ["--db", "f", "--json"] and
        // then ["stats", "x", "--db", "f", "--json"].
        args = QStringList{args.takeFirst()} + args + leading;
    } else {
        // With no command left, the list holds only the leading options, in their order.
        args = leading;
    }
    return true;
}
