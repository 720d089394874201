/*
 * Describes tsales for the master-data pattern in the same shape as the employee table, and
 * decides when a salesperson may not be deleted. Updates and deletes find the row by :oldkey, so
 * the code can be renamed. salesDeleteRefusal counts the members that still name the code.
 */
#include "SalesTable.h"

#include "Database.h"

const MasterTable &salesTable()
{
    // The first insert sets komisi to 0, a column no edit holds; the second insert leaves komisi
    // out and adds kodecabang.
    static const MasterTable table{
        QStringLiteral("tsales"),
        QStringLiteral("Sales"),
        {
            {QStringLiteral("kodesales"), QStringLiteral("Kode Sales"), QStringLiteral("EKode"),
             true, true},
            {QStringLiteral("namasales"), QStringLiteral("Nama Sales"), QStringLiteral("eNama"),
             true},
            {QStringLiteral("alamat"), QStringLiteral("Alamat"), QStringLiteral("Ealamat"), true},
            {QStringLiteral("telp"), QStringLiteral("Telp."), QStringLiteral("Etelp")},
        },
        QStringLiteral("insert into tsales(komisi,kodesales,namasales,alamat,telp) "
                       "values(0,:kodesales,:namasales,:alamat,:telp)"),
        QStringLiteral("update tsales set kodesales=:kodesales,namasales=:namasales,"
                       "alamat=:alamat,telp=:telp where kodesales=:oldkey"),
        QStringLiteral("delete from tsales where kodesales=:oldkey"),
        QStringLiteral("insert into tsales(kodesales,namasales,alamat,kodecabang,telp) "
                       "values(:kodesales,:namasales,:alamat,:kodecabang,:telp)"),
        QStringLiteral("update tsales set kodesales=:kodesales,namasales=:namasales,"
                       "alamat=:alamat,telp=:telp where kodesales=:oldkey"),
        QStringLiteral("delete from tsales where kodesales=:oldkey"),
        schemaReferences("tsales", "kodesales", {"kodesales"}),
    };
    return table;
}

std::optional<QString> salesDeleteRefusal(Database &db, const QString &code, const QString &name)
{
    const qlonglong members =
        db.scalar(QStringLiteral("select count(*) from tmember where kodesales=:k"),
                  {{QStringLiteral(":k"), code}})
            .toLongLong();
    // Zero members lets the delete go on; 3 give "Sales : <name> masih dipakai oleh 3 member,
    // tidak dapat dihapus!".
    if (members == 0)
        return std::nullopt;
    return QStringLiteral("Sales : ") + name + QStringLiteral(" masih dipakai oleh ")
           + QString::number(members) + QStringLiteral(" member, tidak dapat dihapus!");
}
