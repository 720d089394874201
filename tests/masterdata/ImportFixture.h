#pragma once

#include "MasterDataFixture.h"
#include "SheetImport.h"
#include "WorkbookFixture.h"

// Sheets written as workbooks in the working folder and imported through the main state's
// connection, as the windows do.
class ImportFixture : public MasterDataFixture {
protected:
    // Writes the rows (row 1 the heading) as name.xlsx and returns its path.
    QString sheet(const QList<FixtureRow> &rows, const QString &name = u"sheet"_qs);
    // Imports the workbook at path row by row and returns the log lines.
    QStringList import(const QString &path, const RowHandler &handler, int batchRows = 300);
    QStringList import(const QList<FixtureRow> &rows, const RowHandler &handler)
    {
        return import(sheet(rows), handler);
    }
};
