#pragma once

#include "Database.h"
#include "Money.h"
#include "QueryLines.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

struct StockContext;

// The shop's two cash books: expenses (tpengeluaran, dates as the protocol keeps them) and
// other income (tpemasukan, dates as 'yyyy/mm/dd' texts under both protocols).
enum class CashBook { Expenses, Income };

// The book's table.
QString cashBookTable(CashBook book);

// One row of a book; id 0 is a new one. `dari` and `alamat` belong to the income book,
// `keperluan` to the expenses book.
struct CashEntry {
    qint64 id = 0;
    QString keperluan;
    QString dari;
    QString alamat;
    QString kategori;
    Money nilai; // whole rupiah
    QDate tanggal;
};

// Writes the row in one transaction with its central copy and returns its id: a new row
// takes the book's next id; a loaded one is changed under its id. Throws DbError, or
// DocumentRefused when the loaded row is gone.
qint64 saveCashEntry(const StockContext &ctx, CashBook book, const CashEntry &entry);
// Deletes the row in one transaction with its central copy; DocumentRefused when it is gone.
void deleteCashEntry(const StockContext &ctx, CashBook book, qint64 id);
// The stored row; none when there is no row of that id.
std::optional<CashEntry> loadCashEntry(Database &db, CashBook book, qint64 id);
// The categories the book holds, sorted.
QStringList cashCategories(Database &db, CashBook book);

// The listed rows of a book: period (every day from the first to the last, both whole),
// category ("Semua": any) and the text searched for in the purpose or the payer.
class CashList {
public:
    explicit CashList(CashBook book);

    void setPeriod(const Dialect &dialect, const QDate &from, const QDate &to);
    void setCategory(const QString &category);
    void setSearch(const QString &typed);

    QString sql() const;
    Binds binds() const;
    // The count and sum of the listed rows, in one statement.
    QString totalsSql() const;
    Binds totalsBinds() const;

private:
    CashBook m_book;
    QueryLines m_lines;
    Binds m_period;
};
