/*
 * Describes tsupplier once, as a function-local static built on the first call: its table name and
 * caption, its four columns with captions and edit names, and the statements that write it.
 */
#include "SupplierTable.h"

const MasterTable &supplierTable()
{
    // The statements bind by column name. Update and delete find the row by :oldkey, so an update
    // can also change kodesupplier. The second insert and update also write kodecabang, which none
    // of the four fields holds.
    static const MasterTable table{
        QStringLiteral("tsupplier"),
        QStringLiteral("Supplier"),
        {
            {QStringLiteral("kodesupplier"), QStringLiteral("Kode Supplier"),
             QStringLiteral("EKode"), true, true},
            {QStringLiteral("namasupplier"), QStringLiteral("Nama Supplier"),
             QStringLiteral("eNama"), true},
            {QStringLiteral("alamat"), QStringLiteral("Alamat"), QStringLiteral("Ealamat"), true},
            {QStringLiteral("telp"), QStringLiteral("Telp."), QStringLiteral("Etelp")},
        },
        QStringLiteral("insert into tsupplier(kodesupplier,namasupplier,alamat,telp) "
                       "values(:kodesupplier,:namasupplier,:alamat,:telp)"),
        QStringLiteral("update tsupplier set kodesupplier=:kodesupplier,namasupplier=:namasupplier,"
                       "alamat=:alamat,telp=:telp where kodesupplier=:oldkey"),
        QStringLiteral("delete from tsupplier where kodesupplier=:oldkey"),
        QStringLiteral("insert into tsupplier(kodesupplier,namasupplier,alamat,kodecabang,telp) "
                       "values(:kodesupplier,:namasupplier,:alamat,:kodecabang,:telp)"),
        QStringLiteral(
            "update tsupplier set kodesupplier=:kodesupplier,namasupplier=:namasupplier,"
            "alamat=:alamat,telp=:telp,kodecabang=:kodecabang where kodesupplier=:oldkey"),
        QStringLiteral("delete from tsupplier where kodesupplier=:oldkey"),
    };
    return table;
}
