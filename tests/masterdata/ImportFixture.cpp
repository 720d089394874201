/*
 * Writes fixture rows to an .xlsx file in the work folder and runs SheetImport over it on the
 * state's CN1 connection, returning the lines it logged.
 */
#include "ImportFixture.h"

#include <QDir>

QString ImportFixture::sheet(const QList<FixtureRow> &rows, const QString &name)
{
    const QString path = QDir(workFolder()).filePath(name + u".xlsx"_qs);
    writeFixtureXlsx(path, rows);
    return path;
}

QStringList ImportFixture::import(const QString &path, const RowHandler &handler, int batchRows)
{
    QStringList log;
    // Each line the import reports is appended to log in order. runAll is called before log is
    // returned.
    SheetImport run(
        state().CN1, Workbook::open(path), handler, [&log](const QString &line) { log << line; },
        batchRows);
    run.runAll();
    return log;
}
