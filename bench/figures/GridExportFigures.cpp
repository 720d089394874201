/*
 * Runs the grid-export figure on its own: it reads 30 days of sales detail into a grid model,
 * builds a window with a field and the progress strip, and installs dialogs that always answer
 * with one temporary path. Each of the three runs times the sheet copy and the whole export, takes
 * the longest block of the window's thread and the growth of peak resident memory, then times
 * libxlsxwriter writing the same rows bare and a plain copy of every row. At the end it removes
 * the dialogs, prints the table and deletes both files.
 */
#include "GridExportFigures.h"

#include "BenchSetup.h"
#include "GridSheetOf.h"
#include "LapJualViews.h"
#include "LongestBlock.h"
#include "ProgressStrip.h"
#include "ReportViews.h"
#include "Timing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QVBoxLayout>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

constexpr int ExportRuns = 3;

// The bench's dialogs, naming the export's file; the export's message goes unseen.
class ExportDialogs final : public BenchDialogs {
public:
    // Every save prompt gets this one path, so each run overwrites the previous run's file.
    explicit ExportDialogs(QString path) : m_path(std::move(path)) {}
    void information(const QString &) override {}
    QString chooseSaveFile(const QString &, const QString &, const QString &,
                           const QString &) override
    {
        return m_path;
    }

private:
    QString m_path;
};

// The same cells written by libxlsxwriter alone: texts, numbers and moments as the rows
// hold them, with one number and one date format, row by row in constant memory as the
// program writes them.
void writeBare(const QString &path, const RowStore &rows,
               const QList<GridColumn> &columns)
{
    // options.tmpdir points into this array, so the array must stay alive until the workbook is
    // closed.
    QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    // Constant memory mode writes rows in order as they come, so rows must be written top to
    // bottom, as the loop does.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "My Worksheet");
    lxw_format *number = workbook_add_format(workbook);
    format_set_num_format(number, "#,##0");
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "dd/mm/yyyy");
    QList<int> fields;
    for (int c = 0; c < columns.size(); ++c) {
        // Titles go on zero-based row 2 and data starts on row 3.
        worksheet_write_string(sheet, 2, lxw_col_t(c), columns[c].title.toUtf8().constData(),
                               nullptr);
        fields << rows.fields().indexOf(columns[c].field);
    }
    lxw_row_t row = 3;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant value = rows.value(r, fields[c]);
            // Null cells are skipped, so they stay empty in the sheet.
            if (value.isNull())
                continue;
            // Dates and date-times both go through toDateTime, so a plain date is written at
            // midnight.
            if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
                const QDateTime when = value.toDateTime();
                lxw_datetime at{when.date().year(),   when.date().month(),
                                when.date().day(),    when.time().hour(),
                                when.time().minute(), double(when.time().second())};
                worksheet_write_datetime(sheet, row, lxw_col_t(c), &at, date);
            } else if (isNumeric(columns[c].format)) {
                worksheet_write_number(sheet, row, lxw_col_t(c), value.toDouble(), number);
            } else {
                worksheet_write_string(sheet, row, lxw_col_t(c),
                                       value.toString().toUtf8().constData(), nullptr);
            }
        }
        ++row;
    }
    // Closing writes the file out and frees the workbook.
    workbook_close(workbook);
}

} // namespace

int runGridExportFigures(const ConnectionSettings &catalogue)
{
    Database db;
    db.open(catalogue);
    const QDate today = QDate::currentDate();
    DetailView view(salesDetailPlan());
    view.setPeriod({today.addDays(-30), today}, db.dialect());
    SqlGridModel model(view.columns());
    // Reads the whole period first, as the page holds it before exporting.
    model.show(model.read(db, view.sql(), view.binds()));
    const RowStore rows = model.allRows();

    // The page as the window holds it: its field and the strip below.
    QWidget window;
    // The field is handed to the layout, so the window owns it.
    auto *field = new QLineEdit;
    (new QVBoxLayout(&window))->addWidget(field);
    addProgressStrip(window);
    window.show();

    const QString path = QDir::temp().filePath(u"verdan_bench_grid_export.xlsx"_qs);
    const QString barePath = QDir::temp().filePath(u"verdan_bench_grid_export_bare.xlsx"_qs);
    ExportDialogs dialogs(path);
    // Installed before the loop so every export's save prompt gets the fixed path.
    DialogService::install(&dialogs);
    FigureTable table;
    const QString name = u"grid-export: DETIL, a month (%1 rows)"_qs.arg(rows.size());
    Figure &exported = table[name];
    exported.goal = u"the window's thread free"_qs;
    Figure &copied = table[u"grid-export: the sheet taken from the grid (window's thread)"_qs];
    Figure &everyRow = table[u"grid-export: every row copied into plain values, for comparison"_qs];
    Samples blocked;
    long extraKb = 0;
    int failed = 0;
    for (int run = 0; run < ExportRuns; ++run) {
        // Takes the baseline and resets the peak, so peakResidentKb() - before is this run's
        // growth alone; extraKb keeps the largest over all runs.
        const long before = residentKb();
        resetPeakResident();
        const LongestBlock longest;
        QElapsedTimer whole;
        whole.start();
        QElapsedTimer copy;
        copy.start();
        const GridSheet sheet = sheetOf(u"Laporan Penjualan Detil Periode"_qs, model);
        // Nanoseconds are divided by 1000 into microseconds, so 2,500,000 ns is recorded as 2500.
        copied.program.add(double(copy.nsecsElapsed()) / 1000);
        XlsxSaveDialog saveDialog;
        if (!exportGridToXlsx(field, sheet, saveDialog))
            ++failed;
        exported.program.add(double(whole.nsecsElapsed()) / 1000);
        // Converted from milliseconds to microseconds to match the other samples; it is read
        // before the bare write, so that write is not counted in it.
        blocked.add(double(longest.ms()) * 1000);
        extraKb = std::max(extraKb, peakResidentKb() - before);
        exported.bare.time([&] { writeBare(barePath, rows, view.columns()); });
        // What the window's thread did before the export went beside it: every row's values
        // made into a list of its own.
        everyRow.program.time([&] {
            QList<QVariantList> rows;
            for (qsizetype r = 0; r < sheet.rowCount(); ++r)
                rows << sheet.row(r);
        });
    }
    DialogService::install(nullptr);
    Figure &block = table[u"grid-export: longest the window's thread waited"_qs];
    block.goal = u"< 100 ms"_qs;
    block.program = blocked;
    // Kilobytes divided by 1024 and shown with no decimals, so 51200 KB prints as "50 MB".
    table[u"grid-export: memory at most beyond the rows read"_qs].note =
        QString::number(double(extraKb) / 1024, 'f', 0) + u" MB"_qs;
    table.print(u"grid-export, %1: %2 rows of the sales DETIL over the last 30 days"_qs.arg(
        Dialect::name(catalogue.protocol), QString::number(rows.size())));
    QFile::remove(path);
    QFile::remove(barePath);
    // Returns 1 if any of the runs failed to export.
    return failed == 0 ? 0 : 1;
}
