/*
 * Reads one member out of a grid row by column name, and builds the table of columns that refer to
 * a member ID.
 */
#include "MemberRecord.h"

#include "CommaText.h"
#include "SqlGridModel.h"

MemberRecord memberAt(const SqlGridModel &grid, int row)
{
    MemberRecord m;
    m.idmember = grid.text(row, QStringLiteral("idmember"));
    m.urut = grid.value(row, QStringLiteral("urut")).toLongLong();
    m.namamember = grid.text(row, QStringLiteral("namamember"));
    m.alamat = grid.text(row, QStringLiteral("alamat"));
    m.kota = grid.text(row, QStringLiteral("kota"));
    // The kodepos column stores the note lines as comma text, so they are split back into a list
    // here.
    m.note = fromCommaText(grid.text(row, QStringLiteral("kodepos")));
    m.telp = grid.text(row, QStringLiteral("telp"));
    m.kategori = grid.text(row, QStringLiteral("kategori"));
    m.kelpoin = Money::fromVariant(grid.value(row, QStringLiteral("kelpoin")));
    m.tgllahir = grid.value(row, QStringLiteral("tgllahir")).toDate();
    // Any stored value of 1 or more counts as having a gift; 0 or NULL counts as none.
    m.hadiah = grid.value(row, QStringLiteral("hadiah")).toLongLong() >= 1;
    m.nik = grid.text(row, QStringLiteral("nik"));
    m.kodesales = grid.text(row, QStringLiteral("kodesales"));
    return m;
}

const QList<CodeReference> &memberReferences()
{
    // Built once on the first call from the schema and shared by every later call.
    static const QList<CodeReference> references =
        schemaReferences("tmember", "idmember", {"idmember"});
    return references;
}
