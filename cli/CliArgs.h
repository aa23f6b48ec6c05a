#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// A command line after the command's name: its plain words, its options with values
// ("--days 30" or "--days=30") and its flags ("--json").
struct CliArgs {
    QStringList words;
    QHash<QString, QString> values;
    QSet<QString> flags;

    bool has(const QString& name) const { return values.contains(name) || flags.contains(name); }
    QString value(const QString& name) const { return values.value(name); }
};

// Parses `args`, knowing which options take a value and which are flags. False with the reason
// for an unknown option or a value missing.
bool ParseCliArgs(const QStringList& args, const QSet<QString>& valued, const QSet<QString>& flags,
                  CliArgs& out, QString* error);

// Puts the command's name first when common options (`--db FILE`, `--json`) come before it, as
// in `quorvex-cli --db FILE stats`: those options move behind the command, in their order. False
// with the reason for another option before the command, or `--db` without its file.
bool CommandFirst(QStringList& args, QString* error);
