// Writes a new database filled with N realistic bets, for measuring the list and its figures.
#include "tools/GenerateBets.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bool ok = false;
    const int count = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 0;
    if (!ok || count < 0) {
        std::fprintf(stderr, "usage: quorvex_generate N FILE.db\n");
        return 2;
    }
    GenerateOptions options;
    options.bets = count;
    QString error;
    if (!GenerateDatabase(QString::fromLocal8Bit(argv[2]), options, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
