#include "WorkbookFormats.h"
#include "WorkbookReader.h"

#include <freexl.h>

#include <QDate>
#include <QFile>

// The older binary workbook, read with FreeXL. FreeXL gives dates as "yyyy-mm-dd" text.
namespace {

class XlsHandle {
public:
    // The constructor throws when FreeXL cannot open the file, so the destructor only ever closes
    // a handle that was opened; copying is deleted so that handle is closed once.
    explicit XlsHandle(const QString &path)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK)
            throw WorkbookProblem{QStringLiteral("bukan workbook Excel atau rusak.")};
    }
    ~XlsHandle() { freexl_close(m_handle); }
    XlsHandle(const XlsHandle &) = delete;
    XlsHandle &operator=(const XlsHandle &) = delete;

    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

QString dateText(const char *isoDate)
{
    // Only the first ten characters are parsed, so any time after the date is dropped. Text that
    // is not an ISO date is returned unchanged.
    const QDate date = QDate::fromString(QString::fromLatin1(isoDate).left(10), Qt::ISODate);
    return date.isValid() ? date.toString(u"d/M/yyyy"_qs) : QString::fromUtf8(isoDate);
}

QString valueText(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return workbookNumberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(value.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return dateText(value.value.text_value);
    default:
        // Any other value type gives empty text, and readXlsRows then places nothing for it.
        return {};
    }
}

} // namespace

QList<QStringList> readXlsRows(const QString &path)
{
    XlsHandle xls(path);
    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info == FREEXL_BIFF_OBFUSCATED)
        throw WorkbookProblem{QStringLiteral("workbook terkunci sandi.")};
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(xls.get(), 0) != FREEXL_OK
        || freexl_worksheet_dimensions(xls.get(), &rowCount, &columnCount) != FREEXL_OK)
        throw WorkbookProblem{QStringLiteral("workbook tidak berisi sheet.")};
    QList<QStringList> rows;
    // Because empty texts are skipped, rows and cells after the last non-empty text are never
    // created.
    for (unsigned int r = 0; r < rowCount; ++r) {
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue value;
            // One unreadable cell fails the whole file.
            if (freexl_get_cell_value(xls.get(), r, c, &value) != FREEXL_OK)
                throw WorkbookProblem{QStringLiteral("sel rusak.")};
            const QString text = valueText(value);
            if (!text.isEmpty())
                putCell(rows, int(r), int(c), text);
        }
    }
    return rows;
}
