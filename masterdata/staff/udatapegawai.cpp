/*
 * Builds "Data Pegawai" on the shared master-data window from employeeTable and a layout of query
 * lines, one name search and five grid columns. The constructor only looks up, by column name, the
 * widgets the base made and keeps them in the public members.
 */
#include "udatapegawai.h"

#include "EmployeeTable.h"

namespace {

MasterWindowLayout employeeLayout()
{
    return {
        QStringLiteral("FDataPegawai"),
        QStringLiteral("Data Pegawai"),
        {QStringLiteral("Select * from tpegawai where 1=1"), QStringLiteral("and 1=1"),
         QStringLiteral("order by namapegawai")},
        {{QStringLiteral("Nama Pegawai"), QStringLiteral("eCari"), QStringLiteral("namapegawai"),
          1}},
        2,
        true,
        {{QStringLiteral("Kode Pegawai"), QStringLiteral("kodepegawai"), 75},
         {QStringLiteral("Nama Pegawai"), QStringLiteral("namapegawai"), 100},
         {QStringLiteral("Alamat"), QStringLiteral("alamat"), 250},
         {QStringLiteral("Telp"), QStringLiteral("telp")},
         {QStringLiteral("Jabatan"), QStringLiteral("jabatan"), 100}},
    };
}

} // namespace

// cbJabatan is looked up as a list rather than an edit, matching the jabatan column's extra flag
// in employeeTable.
TFDataPegawai::TFDataPegawai(QWidget *parent)
    : MasterDataWindow(employeeTable(), employeeLayout(), parent),
      EKode(edit(QStringLiteral("kodepegawai"))), eNama(edit(QStringLiteral("namapegawai"))),
      Ealamat(edit(QStringLiteral("alamat"))), Etelp(edit(QStringLiteral("telp"))),
      cbJabatan(list(QStringLiteral("jabatan"))), eCari(searchEdit(0))
{
}
