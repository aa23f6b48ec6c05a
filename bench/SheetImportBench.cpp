// A bettor's history of N rows brought in from a CSV sheet, or the same rows in an xlsx workbook
// (dates as serial numbers of a date style), into a journal of N bets: the sheet read, mapped,
// checked (with the stored rows looked up) and saved in one transaction.
#include "core/CNumericLocale.h"
#include "BenchJournal.h"
#include "db/Database.h"
#include "sheets/SheetImport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <xlsxwriter.h>

namespace
{

// A sheet of `rows` settled and pending singles over a few dozen teams, sports and markets.
QByteArray generatedSheet(int rows, const QString& bookie, const QString& account)
{
    QByteArray csv = "Date;Sport;League;Event;Market;Odds;Stake;Result;Bookmaker;Account\n";
    const char* results[] = {"won", "lost", "void", "lost", "pending"};
    for (int i = 0; i < rows; ++i) {
        const QDate day = BenchToday.addDays(-(i % 2000));
        csv += QStringLiteral("%1;Sport %2;League %3;Team %4 – Team %5;Market %6;%7;%8;%9;%10;%11\n")
                   .arg(day.toString(QStringLiteral("dd.MM.yyyy")))
                   .arg(i % 7)
                   .arg(i % 31)
                   .arg(i % 97)
                   .arg((i + 13) % 97)
                   .arg(i % 11)
                   .arg(QString::number(1.5 + (i % 40) * 0.05, 'f', 2)
                            .replace(QLatin1Char('.'), QLatin1Char(',')))
                   .arg(10 + i % 90)
                   .arg(QString::fromLatin1(results[i % 5]))
                   .arg(bookie, account)
                   .toUtf8();
    }
    return csv;
}

// The same rows as a workbook of one sheet, written by the spreadsheet library.
void writeWorkbook(const QString& path, const QByteArray& csv)
{
    // The library prints numbers in the process's numeric locale; a workbook holds them in C form.
    const CNumericLocale cNumbers;
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Bets");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    const QList<QByteArray> lines = csv.split('\n');
    for (int r = 0; r < lines.size(); ++r) {
        const QList<QByteArray> cells = lines.at(r).split(';');
        for (int c = 0; c < cells.size() && !lines.at(r).isEmpty(); ++c) {
            const QString text = QString::fromUtf8(cells.at(c));
            const QDate day = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
            bool number = false;
            const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
            if (r > 0 && day.isValid()) {
                lxw_datetime when{day.year(), day.month(), day.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, lxw_row_t(r), lxw_col_t(c), &when, date);
            } else if (r > 0 && number) {
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), value, nullptr);
            } else {
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells.at(c).constData(), nullptr);
            }
        }
    }
    workbook_close(book);
}

void runSheetImport(benchmark::State& state, bool xlsx)
{
    const int rows = int(state.range(0));
    const QString seeded = BenchJournalPath(rows);
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("work.db"));
    SheetMapping mapping;
    mapping.name = QStringLiteral("bench");
    mapping.columns = {{SheetField::Date, QStringLiteral("Date")},
                       {SheetField::Sport, QStringLiteral("Sport")},
                       {SheetField::Championship, QStringLiteral("League")},
                       {SheetField::Event, QStringLiteral("Event")},
                       {SheetField::Market, QStringLiteral("Market")},
                       {SheetField::Odds, QStringLiteral("Odds")},
                       {SheetField::Stake, QStringLiteral("Stake")},
                       {SheetField::Result, QStringLiteral("Result")},
                       {SheetField::Bookmaker, QStringLiteral("Bookmaker")},
                       {SheetField::Account, QStringLiteral("Account")}};
    mapping.results = DefaultResultWords();
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = OpenWorkingCopy(seeded, work);
        // A bookmaker and account of the journal, whose balance stays within what one may hold.
        QSqlQuery q =
            db->exec(QStringLiteral("select b.name_bookie, a.name_account from accounts a join bookies b "
                                    "on b.id_bookie = a.id_bookie_account where b.exchange_bookie = 0 "
                                    "order by a.id_account limit 1"));
        q.next();
        const QByteArray csv = generatedSheet(rows, q.value(0).toString(), q.value(1).toString());
        const QString book = dir.filePath(QStringLiteral("bets.xlsx"));
        if (xlsx) {
            writeWorkbook(book, csv);
        }
        const QString profile =
            db->scalar(QStringLiteral("select name_profile from profiles limit 1")).toString();
        state.ResumeTiming();

        SheetReadResult read = xlsx ? ReadXlsxSheet(book) : ReadCsvSheet(csv);
        const QList<SheetBet> bets =
            ReadSheetBets(*db, read.table, mapping, {{}, {}, DraftRef::byName(profile)}, BenchToday);
        // As the command line does: the cells are let go once the bets are read.
        read.table = SheetTable();
        const SheetImportResult result = ImportSheetBets(*db, bets, {});
        if (result.status != SheetImportStatus::Saved) {
            state.SkipWithError("the sheet was not imported");
        }
        saved = result.saved;

        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["saved"] = double(saved);
}

void BM_SheetImport(benchmark::State& state)
{
    runSheetImport(state, false);
}

void BM_SheetImportXlsx(benchmark::State& state)
{
    runSheetImport(state, true);
}

} // namespace

BENCHMARK(BM_SheetImport)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SheetImportXlsx)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
