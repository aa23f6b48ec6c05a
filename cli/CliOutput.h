#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Output for scripts: the same bytes whatever the machine's locale.

// A number with a point and at most `decimals` decimals, trailing zeros dropped (PlainNumber).
QString CliNumber(double value, int decimals = 2);

void PrintOut(const QString& text);
void PrintJson(const QJsonObject& object);
// The one-line error a failed command ends with.
void PrintError(const QString& text);

// Exit codes.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
