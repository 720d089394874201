#include "XlsxExport.h"

#include "DbError.h"
#include "DialogService.h"
#include "FileProblem.h"
#include "PendingFile.h"
#include "ProgressBeside.h"
#include "WrittenSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>

#include <xlsxwriter.h>

namespace {

lxw_datetime sheetDateTime(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// The most a cell holds, in UTF-16 units as the spreadsheet programs count them.
constexpr qsizetype CellTextLimit = 32767;

struct Sheet {
    lxw_workbook *workbook;
    lxw_worksheet *worksheet;
    lxw_error status = LXW_NO_ERROR;
    QHash<QString, lxw_format *> formats = {};
    SheetCount written = {}; // what the workbook must hold when it is whole
    int lastRow = -1;
    int failedRow = -1; // the cell whose write failed
    int failedColumn = -1;

    lxw_format *format(const QString &numberFormat)
    {
        lxw_format *&made = formats[numberFormat];
        if (!made) {
            made = workbook_add_format(workbook);
            format_set_num_format(made, numberFormat.toUtf8().constData());
        }
        return made;
    }

    void write(int row, int column, const QString &text)
    {
        if (text.isEmpty() || status != LXW_NO_ERROR)
            return;
        status = text.size() > CellTextLimit
                     ? LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED
                     : worksheet_write_string(worksheet, lxw_row_t(row), lxw_col_t(column),
                                              text.toUtf8().constData(), nullptr);
        counted(row, column);
    }

    void counted(int row, int column)
    {
        if (status != LXW_NO_ERROR) {
            failedRow = row;
            failedColumn = column;
            return;
        }
        ++written.cells;
        if (row != lastRow)
            ++written.rows;
        lastRow = row;
    }

    void write(int row, int column, const QVariant &value)
    {
        const SheetCell cell = sheetCell(value);
        if (status != LXW_NO_ERROR)
            return;
        switch (cell.kind) {
        case SheetCell::Kind::Empty:
            return;
        case SheetCell::Kind::Text:
            write(row, column, cell.text);
            return;
        case SheetCell::Kind::Number:
            status = worksheet_write_number(worksheet, lxw_row_t(row), lxw_col_t(column),
                                            cell.number, format(cell.format));
            counted(row, column);
            return;
        case SheetCell::Kind::Date: {
            lxw_datetime when = sheetDateTime(cell.when);
            status = worksheet_write_datetime(worksheet, lxw_row_t(row), lxw_col_t(column), &when,
                                              format(cell.format));
            counted(row, column);
            return;
        }
        }
    }
};

struct Filled {
    lxw_error status;
    SheetCount written;
    int failedRow = -1;
    int failedColumn = -1;
};

// Fills the sheet in the order the constant-memory writer needs, which drops a cell
// quietly when its row is above the one being written: row by row downwards, each row
// left to right. Nothing when progress stopped it.
std::optional<Filled> fill(lxw_workbook *workbook, const GridSheet &grid,
                           const SheetProgress &progress)
{
    Sheet sheet{workbook, workbook_add_worksheet(workbook, "My Worksheet")};
    if (!sheet.worksheet)
        return Filled{LXW_ERROR_MEMORY_MALLOC_FAILED, {}};
    sheet.write(0, 2, grid.title);
    for (int column = 0; column < grid.columns.size(); ++column)
        sheet.write(grid.titleRow, column, grid.columns[column]);
    const qsizetype rows = grid.rowCount();
    int row = grid.titleRow + 1;
    for (qsizetype r = 0; r < rows && sheet.status == LXW_NO_ERROR; ++r) {
        if (progress && !progress(r, rows))
            return std::nullopt;
        const QVariantList values = grid.row(r);
        for (int column = 0; column < values.size(); ++column)
            sheet.write(row, column, values[column]);
        ++row;
    }
    row += grid.closing.gapRows;
    for (const QString &text : grid.closing.texts)
        sheet.write(row++, grid.closing.column, text);
    return Filled{sheet.status, sheet.written, sheet.failedRow, sheet.failedColumn};
}

// The spreadsheet writer's reasons are in English; the shop reads these. A file's failure
// takes the system's reason (`cause`, its errno) where there is one.
QString writerProblemText(lxw_error error, int cause)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("memori tidak cukup");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return cause != 0 ? fileProblemText(cause)
                          : QStringLiteral("isi file tidak dapat ditulis ke disk");
    default:
        return QStringLiteral("kesalahan penulis workbook nomor %1").arg(int(error));
    }
}

// Which cell holds a text past the limit: as the spreadsheet names it, and for a data cell
// its column's title and its row among the data, as the list shows them.
QString tooLongText(const GridSheet &grid, int row, int column)
{
    char cell[LXW_MAX_CELL_NAME_LENGTH];
    lxw_rowcol_to_cell(cell, lxw_row_t(row), lxw_col_t(column));
    QString place = QString::fromLatin1(cell);
    const int dataRow = row - grid.titleRow;
    if (dataRow >= 1 && dataRow <= grid.rowCount() && column < grid.columns.size())
        place += QStringLiteral(" (kolom \"%1\", baris data ke-%2)")
                     .arg(grid.columns[column])
                     .arg(dataRow);
    return QStringLiteral("teks di sel %1 lebih dari %2 karakter, batas satu sel workbook")
        .arg(place, QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(CellTextLimit));
}

bool isWriteFailure(int cause)
{
    return cause == ENOSPC || cause == EDQUOT || cause == EFBIG || cause == EIO;
}

// Why the workbook holds less than was written to it, or nothing when it holds it all. The
// rows went through the writer's temporary file, whose failed writes only errno tells of:
// while filling (fillCause) or when the last rows went at the close (closeCause).
QString cutSheetProblem(const QString &workbook, const SheetCount &written, int fillCause,
                        int closeCause)
{
    if (countWrittenSheet(workbook) == written)
        return {};
    const int cause = isWriteFailure(fillCause) ? fillCause : closeCause;
    return QStringLiteral("isi sheet terpotong di folder sementara %1: %2")
        .arg(QDir::toNativeSeparators(QDir::tempPath()),
             isWriteFailure(cause) ? fileProblemText(cause)
                                   : QStringLiteral("tidak semua baris dapat ditulis"));
}

} // namespace

bool writeGridXlsx(const QString &path, const GridSheet &sheet, QString *error,
                   const SheetProgress &progress)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    try {
        PendingFile partial(path);
        // A month's sheet held whole takes hundreds of megabytes: each row goes to a
        // temporary file of the writer's own as soon as the next one starts.
        const QTemporaryDir rowsDir(QDir::tempPath() + QStringLiteral("/verdan-xlsx-XXXXXX"));
        if (!rowsDir.isValid())
            return fail(fileProblemText(rowsDir.errorString()));
        QByteArray rowsDirName = QFile::encodeName(rowsDir.path());
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = rowsDirName.data();
        lxw_workbook *workbook =
            workbook_new_opt(QFile::encodeName(partial.path()).constData(), &options);
        if (!workbook)
            return fail(QStringLiteral("workbook tidak dapat dibuat"));
        std::optional<Filled> filled;
        errno = 0;
        try {
            filled = fill(workbook, sheet, progress);
        } catch (...) {
            lxw_workbook_free(workbook); // with the rows it kept in its temporary file
            throw;
        }
        if (!filled) {
            lxw_workbook_free(workbook); // a stopped sheet is not written at all
            return false;
        }
        // A failed write of the rows while filling; read before anything else can set it.
        const int fillCause = errno;
        errno = 0;
        const lxw_error closed = workbook_close(workbook);
        // The same for closing: the writer keeps no reason of its own.
        const int closeCause = errno;
        const int cause = closeCause != 0 ? closeCause : fillCause;
        const QString cut =
            closed == LXW_NO_ERROR
                ? cutSheetProblem(partial.path(), filled->written, fillCause, closeCause)
                : QString();
        // Closing a large sheet takes seconds; a stop meanwhile leaves nothing either.
        const qsizetype rows = sheet.rowCount();
        if (progress && !progress(rows, rows))
            return false;
        if (filled->status == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
            return fail(tooLongText(sheet, filled->failedRow, filled->failedColumn));
        if (filled->status != LXW_NO_ERROR)
            return fail(writerProblemText(filled->status, cause));
        if (closed != LXW_NO_ERROR)
            return fail(writerProblemText(closed, cause));
        if (!cut.isEmpty())
            return fail(cut);
        partial.commit();
    } catch (const DbError &e) {
        return fail(e.message());
    }
    return true;
}

QString XlsxSaveDialog::ask(const QString &presetName)
{
    QString offered = m_lastPath;
    if (!presetName.isEmpty()) {
        const QString folder =
            m_lastPath.isEmpty() ? QDir::currentPath() : QFileInfo(m_lastPath).absolutePath();
        offered = QDir(folder).filePath(presetName);
    }
    const QString path =
        dialogs().saveFileName(QStringLiteral("Export To Excel"), offered,
                               QStringLiteral("Excel 2007 File (*.xlsx)"), QStringLiteral("xlsx"));
    if (path.isEmpty())
        return {};
    m_lastPath = path;
    return path;
}

XlsxSaveDialog &XlsxSaveDialog::shared()
{
    static XlsxSaveDialog dialog;
    return dialog;
}

bool exportGridToXlsx(QWidget *from, const GridSheet &sheet, XlsxSaveDialog &dialog,
                      const QString &presetName)
{
    const QString path = dialog.ask(presetName);
    if (path.isEmpty())
        return false;
    QString error;
    bool written = false;
    const bool whole = runShowingProgress(
        from, QStringLiteral("Export ke Excel..."), ProgressKind::Figure,
        [&](WorkProgress &progress) {
            written = writeGridXlsx(path, sheet, &error, [&progress](qint64 done, qint64 total) {
                return progress.step(done, total);
            });
        });
    if (!whole)
        return false;
    if (!written) {
        dialogs().error(QStringLiteral("File %1 gagal disimpan: %2").arg(path, error));
        return false;
    }
    dialogs().information(exportedTo(path));
    return true;
}

QString exportedTo(const QString &path)
{
    return QStringLiteral("Data berhasil diexport ke:\n") + QDir::toNativeSeparators(path);
}
