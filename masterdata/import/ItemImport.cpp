/*
 * Imports spreadsheet rows into tm_barang, one call per row. importItemRow refuses a code that
 * already exists in any letter case or that barcodeClash reports, reads the fixed column layout
 * through RowCells, and inserts the item. updateItemCategoryRow finds the stored code and changes
 * its category and subcategory, locally and inside the same save on the central database. A row's
 * problem is either thrown as RowRefused by RowCells or returned as the outcome's message. An
 * empty code returns an outcome without a message and with its flag set.
 */
#include "ItemImport.h"

#include "CentralCopy.h"
#include "Clock.h"
#include "Database.h"
#include "ItemEntry.h"
#include "ItemWrites.h"
#include "MainState.h"
#include "NumberText.h"
#include "Quoted.h"
#include "SaveRun.h"

namespace {

QString codeLine(const QString &code, const QString &what)
{
    return QStringLiteral("Kode Barang : ") + code + what;
}

// The code as the item stores it, found in any letter case; empty when there is none.
QString storedCode(Database &db, const QString &code)
{
    // The dialect compares through sameCode, so a code stored as ab1 is found for AB1, and the
    // stored spelling is what comes back.
    return db
        .scalar(QStringLiteral("select kodebrg from tm_barang where ")
                    + db.dialect().sameCode(QStringLiteral("kodebrg"), QStringLiteral(":k")),
                {{QStringLiteral(":k"), code}})
        .toString();
}

// The cells of one row. Numbers are read as stored numbers: "." is the decimal point, and a
// text such as "15.000", which may be a grouped 15000, is refused rather than guessed; an
// empty cell is 0.
class RowCells {
public:
    RowCells(const Workbook &book, int row, QString code)
        : m_book(book), m_row(row), m_code(std::move(code))
    {
    }

    // Cells are trimmed, so a cell of spaces reads as empty, which number takes as 0.
    QString text(int column) const { return m_book.cell(m_row, column).trimmed(); }

    Money number(int column, bool wholeOnly = false) const
    {
        const QString cell = text(column);
        if (cell.isEmpty())
            return Money();
        // Numbers are read in stored form: 12.5 is twelve and a half, and wholeOnly also refuses a
        // fraction.
        const NumberReading reading = readNumber(cell, {NumberForm::Stored, false, wholeOnly});
        if (!reading.value)
            refuse(numberRefusal(reading.problem, QStringLiteral("Kolom %1").arg(column)));
        return *reading.value;
    }

    // Day/month/year, or as year-month-day; empty: ten years from today, as the window
    // offers for a new item.
    QDate expiry(int column) const
    {
        const QString cell = text(column);
        if (cell.isEmpty())
            return Clock::today().addYears(10);
        // With two or more slashes, parts[0] is the day, parts[1] the month, and the first four
        // characters of parts[2] the year, so anything after the year is dropped.
        const QStringList parts = cell.split(u'/');
        QDate date;
        if (parts.size() >= 3)
            date = QDate(parts[2].trimmed().left(4).toInt(), parts[1].trimmed().toInt(),
                         parts[0].trimmed().toInt());
        else
            date = QDate::fromString(cell.left(10), u"yyyy-M-d"_qs);
        // An impossible date, such as day 31 of a 30-day month, refuses the row.
        if (!date.isValid())
            refuse(QStringLiteral("Kolom %1 bukan tanggal (hari/bulan/tahun): %2")
                       .arg(column)
                       .arg(cell));
        return date;
    }

    [[noreturn]] void refuse(const QString &why) const
    {
        // Every refusal starts with the code as it appears in the sheet, before upper-casing.
        throw RowRefused(codeLine(m_code, QStringLiteral(", ")) + why);
    }

private:
    const Workbook &m_book;
    int m_row;
    QString m_code;
};

// Columns 5 and on, in sheet order.
void readItemColumns(const RowCells &cells, ItemRecord &item)
{
    item.hargabeli = cells.number(5);
    item.hargajual[0] = cells.number(6);
    item.satuan[0] = cells.text(7);
    item.isi[0] = Money(1);
    for (int level = 1; level < 5; ++level) {
        // Levels 2 to 5 take four columns each, starting at column 8. Level 2 uses columns 8 to 11
        // and level 5 uses 20 to 23, so the discount follows at 24.
        const int first = 8 + (level - 1) * 4;
        item.hargajual[level] = cells.number(first);
        item.satuan[level] = cells.text(first + 1);
        item.isi[level] = cells.number(first + 2);
        item.syarat[level] = cells.number(first + 3);
    }
    item.diskon = cells.number(24);
    item.stokmin = cells.number(25);
    item.idbrg = cells.number(26);
    item.kodemaster = cells.text(27);
    item.pecahan = cells.number(28);
    item.keterangan = cells.text(29);
    // Column 30 is read as a whole number and must be exactly 0 or 1; values such as 2 or 0.5
    // refuse the row.
    const Money sj = cells.number(30, true);
    if (sj != Money() && sj != Money(1))
        cells.refuse(QStringLiteral("Kolom 30 harus 0 atau 1!"));
    item.sj = sj == Money(1) ? 1 : 0;
    item.expired = cells.expiry(31);
}

} // namespace

RowOutcome importItemRow(Database &db, const Workbook &book, int row)
{
    const QString code = book.cell(row, 1);
    // An empty code ends the row before any lookup.
    if (code.isEmpty())
        return {{}, true};
    ItemRecord item;
    // Codes are stored upper-case, and the existence check ignores case, so ab1 is refused when
    // AB1 exists.
    item.kodebrg = code.toUpper();
    if (!storedCode(db, item.kodebrg).isEmpty())
        return {codeLine(code, QStringLiteral(" Sudah ada!"))};
    // A clash that barcodeClash reports becomes the row's message, and nothing is inserted.
    if (const auto clash = barcodeClash(db, item.kodebrg, {}))
        return {*clash};
    // From here on any cell can throw RowRefused. Every read happens before insertItem, so a
    // refused row inserts nothing.
    const RowCells cells(book, row, code);
    item.namabrg = book.cell(row, 2).toUpper();
    item.kategori = book.cell(row, 3).toUpper();
    item.subkat = book.cell(row, 4).toUpper();
    readItemColumns(cells, item);
    // Every imported item starts with sale status Standar and pkp TIDAK, stamped with the current
    // time.
    item.stsjual = QStringLiteral("Standar");
    item.pkp = QStringLiteral("TIDAK");
    item.tgledit = Clock::now();
    insertItem(db, item);
    // The success line ends with the expiry actually stored, which shows when an empty column gave
    // the ten-year default.
    return {codeLine(item.kodebrg, QStringLiteral(" berhasil diimport! "))
            + item.expired.toString(u"yyyy-MM-dd"_qs)};
}

RowOutcome updateItemCategoryRow(Database &db, const Workbook &book, int row)
{
    const QString code = book.cell(row, 1);
    if (code.isEmpty())
        return {{}, true};
    // The stored spelling is used in both updates, so a code typed in another case still reaches
    // the local row and its central key.
    const QString stored = storedCode(db, code);
    if (stored.isEmpty())
        return {codeLine(code, QStringLiteral(" tidak ditemukan!"))};
    const QString category = book.cell(row, 2).toUpper();
    const QString subCategory = book.cell(row, 3).toUpper();
    // The counter row before the item's (the batch's first row takes it), as a till's sale.
    runSave(db, [&] {
        db.execute(QStringLiteral("update tm_barang set kategori=:kat,subkat=:sub where kodebrg=:k"),
                   {{QStringLiteral(":kat"), category},
                    {QStringLiteral(":sub"), subCategory},
                    {QStringLiteral(":k"), stored}});
        // The central statement is built as text with quoted literals and the code's branch key,
        // because the queue takes plain SQL rather than binds.
        requestQueue()(QStringLiteral("update tm_barang set kategori=") + quoted(category)
                       + QStringLiteral(",subkat=") + quoted(subCategory)
                       + QStringLiteral(" where kodebrg=")
                       + quoted(centralKey(mainState().BranchCode, stored)));
    });
    return {codeLine(code, QStringLiteral(" berhasil diupdate!"))};
}
