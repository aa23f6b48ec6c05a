#include "core/CNumericLocale.h"
#include "export/BetReport.h"
#include "export/ReportTicker.h"
#include "export/ReportWriters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace
{
// A cell holds at most this many characters.
constexpr int MaxCellChars = 32767;

QString libraryError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

QByteArray cellText(const QString& text)
{
    return text.left(MaxCellChars).toUtf8();
}

// A sheet name the format accepts: at most 31 characters, none of []:*?/\ and not empty.
QByteArray sheetName(const QString& wanted)
{
    QString name;
    for (const QChar c : wanted) {
        if (!QStringLiteral("[]:*?/\\").contains(c)) {
            name += c;
        }
    }
    name = name.trimmed().left(31);
    return (name.isEmpty() || name == QLatin1String("Quorvex") ? QStringLiteral("Fields") : name).toUtf8();
}

// The column letter of a column index below 26.
char columnLetter(int column)
{
    return static_cast<char>('A' + column);
}

// The field sheet: a header row, one row per bet with numbers and dates as such, and a totals row
// whose sums are formulas (with their values), so rows added by hand are summed too. Money in
// each bet's own currency is totalled only when every bet has the same currency.
lxw_error writeFieldSheet(lxw_workbook* workbook, lxw_worksheet* sheet, const BetReport& report)
{
    enum Column {
        Date,
        Type,
        Event,
        Market,
        Bookmaker,
        Odds,
        Stake,
        Currency,
        Outcome,
        Profit,
        MainStake,
        MainProfit
    };
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* money = workbook_add_format(workbook);
    format_set_num_format(money, "0.00");
    lxw_format* boldMoney = workbook_add_format(workbook);
    format_set_bold(boldMoney);
    format_set_num_format(boldMoney, "0.00");
    worksheet_set_column(sheet, Date, Date, 11, nullptr);
    worksheet_set_column(sheet, Event, Event, 48, nullptr);
    worksheet_set_column(sheet, Market, Market, 20, nullptr);
    lxw_error error = LXW_NO_ERROR;
    auto check = [&error](lxw_error e) {
        if (error == LXW_NO_ERROR) {
            error = e;
        }
    };
    for (int column = 0; column < report.titles.headers.size(); ++column) {
        check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                                     cellText(report.titles.headers.at(column)).constData(), bold));
    }
    lxw_row_t row = 1;
    bool oneCurrency = true;
    double stakes = 0, profits = 0, mainStakes = 0, mainProfits = 0;
    for (const ReportBetFields& f : report.fields) {
        oneCurrency = oneCurrency && f.currency == report.fields.front().currency;
        if (f.date.isValid()) {
            lxw_datetime when = {f.date.year(), f.date.month(), f.date.day(), 0, 0, 0};
            check(worksheet_write_datetime(sheet, row, Date, &when, date));
        }
        const std::pair<Column, const QString*> texts[] = {{Type, &f.type},         {Event, &f.event},
                                                           {Market, &f.market},     {Bookmaker, &f.bookmaker},
                                                           {Currency, &f.currency}, {Outcome, &f.outcome}};
        for (const auto& [column, text] : texts) {
            if (!text->isEmpty()) {
                check(worksheet_write_string(sheet, row, column, cellText(*text).constData(), nullptr));
            }
        }
        if (f.odds) {
            check(worksheet_write_number(sheet, row, Odds, *f.odds, nullptr));
        }
        check(worksheet_write_number(sheet, row, Stake, f.stake, money));
        if (f.profit) {
            check(worksheet_write_number(sheet, row, Profit, *f.profit, money));
            profits += *f.profit;
        }
        check(worksheet_write_number(sheet, row, MainStake, f.mainStake, money));
        check(worksheet_write_number(sheet, row, MainProfit, f.mainProfit, money));
        stakes += f.stake;
        mainStakes += f.mainStake;
        mainProfits += f.mainProfit;
        ++row;
    }
    check(worksheet_write_string(sheet, row, Date, cellText(report.titles.total).constData(), bold));
    auto total = [&](Column column, double value) {
        if (report.fields.empty()) {
            check(worksheet_write_number(sheet, row, column, 0, boldMoney));
            return;
        }
        // The bets fill the sheet's rows 2 to `row` (counted from 1 as the sheet shows them).
        const QByteArray letter(1, columnLetter(column));
        const QByteArray formula = "=SUM(" + letter + "2:" + letter + QByteArray::number(row) + ")";
        check(worksheet_write_formula_num(sheet, row, column, formula.constData(), boldMoney, value));
    };
    if (oneCurrency && !report.fields.empty()) {
        check(worksheet_write_string(sheet, row, Currency,
                                     cellText(report.fields.front().currency).constData(), bold));
        total(Stake, stakes);
        total(Profit, profits);
    }
    total(MainStake, mainStakes);
    total(MainProfit, mainProfits);
    return error;
}
} // namespace

ReportWriteResult WriteXlsxReport(const BetReport& report, const QString& fileName,
                                  const ReportProgress& progress)
{
    // The workbook is written beside the chosen name and renamed over it once complete.
    const QFileInfo target(fileName);
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".quorvex-XXXXXX.xlsx")));
    if (!temporary.open()) {
        return {ReportWriteResult::Failed, temporary.errorString()};
    }
    const QByteArray path = QFile::encodeName(temporary.fileName());
    temporary.close();

    // The writer prints numbers with printf: a decimal comma of the user's locale would make
    // every fractional number unreadable to a spreadsheet.
    const CNumericLocale cNumbers;
    // Rows go to the file as they are written, so memory stays at the report's text.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook) {
        return {ReportWriteResult::Failed, QStringLiteral("The workbook could not be created.")};
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Quorvex");
    lxw_worksheet* fieldSheet = workbook_add_worksheet(workbook, sheetName(report.titles.sheet).constData());
    if (!sheet || !fieldSheet) {
        workbook_close(workbook);
        return {ReportWriteResult::Failed, QStringLiteral("The workbook could not be created.")};
    }
    worksheet_set_column(sheet, 0, 0, 160, nullptr);
    ReportTicker ticker(progress, report.lines.size());
    lxw_row_t row = 0;
    size_t done = 0;
    lxw_error error = LXW_NO_ERROR;
    for (const ReportLine& line : report.lines) {
        if (!line.text.isEmpty()) {
            const QByteArray text = line.text.left(MaxCellChars).toUtf8();
            error = worksheet_write_string(sheet, row++, 0, text.constData(), nullptr);
            if (error != LXW_NO_ERROR) {
                break;
            }
        }
        if (!ticker.step(++done)) {
            workbook_close(workbook);
            return {ReportWriteResult::Cancelled, QString()};
        }
    }
    if (error == LXW_NO_ERROR) {
        error = writeFieldSheet(workbook, fieldSheet, report);
    }
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR) {
        error = closed;
    }
    if (error != LXW_NO_ERROR) {
        return {ReportWriteResult::Failed, libraryError(error)};
    }
    if (std::rename(path.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        return {ReportWriteResult::Failed, QStringLiteral("The workbook could not be moved to its place.")};
    }
    temporary.setAutoRemove(false);
    return {};
}
