/*
 * Turns one spreadsheet row into a supplier or a member and reports it as a log message with an
 * end flag. Each function first looks its key up through stored, so a key that is already kept is
 * reported and nothing is written. A member row may also be refused by a throw when its spend
 * column does not read.
 */
#include "PartnerImport.h"

#include "Database.h"
#include "MemberWrites.h"
#include "NumberText.h"
#include "SupplierTable.h"

namespace {

bool stored(Database &db, const QString &sql, const QString &key)
{
    // A key counts as stored when the lookup yields any value; the SQL passed in must bind :k.
    return db.scalar(sql, {{QStringLiteral(":k"), key}}).isValid();
}

} // namespace

RowOutcome importSupplierRow(Database &db, const Workbook &book, int row)
{
    RowValues values;
    values.insert(QStringLiteral("kodesupplier"), book.cell(row, 1));
    values.insert(QStringLiteral("namasupplier"), book.cell(row, 2));
    values.insert(QStringLiteral("alamat"), book.cell(row, 3));
    values.insert(QStringLiteral("telp"), book.cell(row, 4));
    const QString code = values.value(QStringLiteral("kodesupplier"));
    const QString name = values.value(QStringLiteral("namasupplier"));
    // The end flag follows the name, not the code: a row with a code but no name is still imported
    // and then ends the run.
    const bool last = name.isEmpty();
    if (code.isEmpty())
        return {{}, last};
    if (stored(db, QStringLiteral("select kodesupplier from tsupplier where kodesupplier=:k"),
               code))
        return {QStringLiteral("Kode Supplier : ") + code + QStringLiteral(" Sudah ada!"), last};
    insertRow(db, supplierTable(), values);
    return {QStringLiteral("Nama Supplier : ") + name + QStringLiteral(" berhasil diimport!"),
            last};
}

RowOutcome importMemberRow(Database &db, const Workbook &book, int row)
{
    MemberRecord member;
    member.idmember = book.cell(row, 1);
    if (member.idmember.isEmpty())
        return {{}, true};
    member.namamember = book.cell(row, 2);
    const QString namePart = QStringLiteral("Nama Member : ") + member.namamember;
    if (stored(db, QStringLiteral("select idmember from tmember where idmember=:k"),
               member.idmember))
        return {namePart + QStringLiteral(" sudah ada!")};
    member.alamat = book.cell(row, 3);
    member.kota = book.cell(row, 4);
    member.note = QStringList{book.cell(row, 5)};
    member.telp = book.cell(row, 7);
    member.kategori = book.cell(row, 8);
    member.kodesales = book.cell(row, 9);
    // A blank spend column leaves kelpoin as the record already holds it.
    const QString spend = book.cell(row, 10).trimmed();
    if (!spend.isEmpty()) {
        const NumberReading reading = readNumber(spend, {NumberForm::Stored});
        // An unreadable spend throws RowRefused naming the member and column 10, so the row is not
        // inserted.
        if (!reading.value)
            throw RowRefused(namePart + QStringLiteral(", ")
                             + numberRefusal(reading.problem, QStringLiteral("Kolom 10")));
        member.kelpoin = *reading.value;
    }
    insertMember(db, member);
    return {namePart + QStringLiteral(" berhasil diimport!")};
}
