/*
 * Writes test .xlsx files through libxlsxwriter. writeFixtureXlsxSheets opens a workbook, adds a
 * worksheet for each list of rows, fills it through writeSheet and closes the book, which is when
 * the file is written. writeFixtureXlsx is the one-sheet case, with that sheet active.
 */
#include "WorkbookFixture.h"

#include <xlsxwriter.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Joins the lambdas into one visitor, so std::visit calls the one whose parameter matches the
// cell's alternative.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

void writeSheet(lxw_workbook *book, lxw_worksheet *sheet, lxw_format *dateFormat,
                const QList<FixtureRow> &rows)
{
    // Indices start at 0 as the sheet's do, so rows[0][0] lands in A1.
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            std::visit(Overloaded{
                           [](std::monostate) {},
                           [&](const QString &s) {
                               // An empty string, like monostate, leaves the cell blank.
                               if (!s.isEmpty())
                                   worksheet_write_string(sheet, r, c, s.toUtf8().constData(),
                                                          nullptr);
                           },
                           [&](double d) { worksheet_write_number(sheet, r, c, d, nullptr); },
                           [&](const QDate &d) {
                               // Dates are written at midnight and share one dd/mm/yyyy format.
                               lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                               worksheet_write_datetime(sheet, r, c, &dt, dateFormat);
                           },
                           [&](const FixtureFormula &f) {
                               // The cached result is stored with the formula, so a reader that
                               // does not calculate still sees a value.
                               worksheet_write_formula_num(
                                   sheet, r, c, f.formula.toUtf8().constData(), nullptr, f.cached);
                           },
                           [&](const FixtureFormatted &f) {
                               // Each formatted cell gets a new format of its own from the
                               // workbook.
                               lxw_format *format = workbook_add_format(book);
                               format_set_num_format(format, f.format.toUtf8().constData());
                               worksheet_write_number(sheet, r, c, f.value, format);
                           },
                       },
                       rows[r][c]);
        }
    }
}

} // namespace

void writeFixtureXlsx(const QString &path, const QList<FixtureRow> &rows)
{
    writeFixtureXlsxSheets(path, {rows}, 0);
}

void writeFixtureXlsxSheets(const QString &path, const QList<QList<FixtureRow>> &sheets, int active)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    // ASSERT returns from this void function, so nothing is written without a workbook.
    ASSERT_NE(book, nullptr);
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    for (int i = 0; i < sheets.size(); ++i) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        writeSheet(book, sheet, dateFormat, sheets[i]);
        // An index that matches no sheet activates none.
        if (i == active)
            worksheet_activate(sheet);
    }
    // Closing is what writes the file, and a failure message names its path.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR) << path.toStdString();
}

FixtureRow textRow(const QStringList &texts)
{
    FixtureRow row;
    for (const QString &t : texts)
        row << FixtureCell(t);
    return row;
}
