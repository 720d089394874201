/*
 * Opens a workbook by checking that the file exists and reading it through once, so that system
 * read errors surface. The file then goes to the CSV, XLS or XLSX reader chosen by its suffix. Any
 * WorkbookProblem from these steps becomes a WorkbookError naming the file. The file also holds
 * helpers the readers share: trimming trailing empty rows, 1-based cell lookup, number text, cell
 * placement and date-serial conversion.
 */
#include "WorkbookReader.h"

#include "FileProblem.h"
#include "WorkbookFormats.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// Reads the file through: the libraries below take a file they cannot read (no permission, an
// I/O error) for one that is no workbook, and drop the system's reason.
void readThrough(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        char buffer[65536];
        // The data is discarded; the loop only makes the file read to its end, and the error state
        // is checked afterwards.
        while (file.read(buffer, sizeof buffer) > 0) {
        }
        if (file.error() == QFileDevice::NoError)
            return;
    }
    // A file that cannot be opened, or that fails part-way through, throws with the system's
    // reason.
    throw WorkbookProblem{fileProblemText(file)};
}

} // namespace

WorkbookError::WorkbookError(const QString &message) : std::runtime_error(message.toStdString()) {}

Workbook Workbook::open(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        throw WorkbookError(QStringLiteral("File %1 tidak ditemukan!").arg(name));
    const QString suffix = QFileInfo(path).suffix().toLower();
    try {
        readThrough(path);
        // Any suffix other than csv and xls, including none, is read as xlsx.
        if (suffix == u"csv")
            return fromRows(readCsvRows(path));
        if (suffix == u"xls")
            return fromRows(readXlsRows(path));
        return fromRows(readXlsxRows(path));
    } catch (const WorkbookProblem &problem) {
        throw WorkbookError(
            QStringLiteral("File %1 tidak dapat dibaca: %2").arg(name, problem.reason));
    }
}

Workbook Workbook::fromRows(QList<QStringList> rows)
{
    // Only trailing rows with no text are dropped, so rowCount is the last row that holds
    // anything. Empty rows in between keep their place.
    while (!rows.isEmpty()) {
        const QStringList &last = rows.constLast();
        if (std::any_of(last.begin(), last.end(), [](const QString &s) { return !s.isEmpty(); }))
            break;
        rows.removeLast();
    }
    Workbook book;
    book.m_rows = std::move(rows);
    return book;
}

QString Workbook::cell(int row, int column) const
{
    // Positions outside the rows read give empty text; cell(1, 1) is m_rows[0][0].
    if (row < 1 || row > m_rows.size())
        return {};
    const QStringList &cells = m_rows.at(row - 1);
    return column >= 1 && column <= cells.size() ? cells.at(column - 1) : QString();
}

QString workbookNumberText(double value)
{
    // Zero, including -0.0, which compares equal, always prints "0".
    if (value == 0)
        return QStringLiteral("0");
    // FloatingPointShortest with 'f' gives the fewest digits that read back to the same double,
    // with no exponent, so 2.5 prints "2.5" and 8991234567890 prints with no ".0".
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

void putCell(QList<QStringList> &rows, int row, int column, const QString &text)
{
    // Rows, and then the cells of the target row, are padded with empty entries up to the position
    // before it is written.
    while (rows.size() <= row)
        rows.append(QStringList());
    QStringList &cells = rows[row];
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
}

QString serialDateText(double serial, bool from1904)
{
    // The conversion truncates, dropping the fractional part, which holds the time of day.
    const qint64 days = qint64(serial);
    QDate date;
    if (from1904)
        date = QDate(1904, 1, 1).addDays(days);
    else
        // Serials from 61 on count a 29 February 1900 that never was.
        date = days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    return date.toString(u"d/M/yyyy"_qs);
}
