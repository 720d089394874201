/*
 * Describes tpegawai for the master-data pattern: its columns with captions and edit names, its
 * insert, update and delete statements, and the references a changed code is carried to. Two sets
 * of statements are given; the second insert adds kodecabang, while its update and delete match
 * the first. Updates and deletes find the row by :oldkey, the code before editing, so the code
 * itself can be changed. The table is built once and shared by every caller.
 */
#include "EmployeeTable.h"

#include "CodeReferences.h"

const MasterTable &employeeTable()
{
    static const MasterTable table{
        QStringLiteral("tpegawai"),
        QStringLiteral("Pegawai"),
        {
            {QStringLiteral("kodepegawai"), QStringLiteral("Kode Pegawai"),
             QStringLiteral("EKode"), true, true},
            {QStringLiteral("namapegawai"), QStringLiteral("Nama Pegawai"),
             QStringLiteral("eNama"), true},
            {QStringLiteral("alamat"), QStringLiteral("Alamat"), QStringLiteral("Ealamat"), true},
            {QStringLiteral("telp"), QStringLiteral("Telp."), QStringLiteral("Etelp")},
            {QStringLiteral("jabatan"), QStringLiteral("Jabatan"), QStringLiteral("cbJabatan"),
             false, false, true},
        },
        QStringLiteral("insert into tpegawai(kodepegawai,namapegawai,alamat,jabatan,telp) "
                       "values(:kodepegawai,:namapegawai,:alamat,:jabatan,:telp)"),
        QStringLiteral("update tpegawai set kodepegawai=:kodepegawai,namapegawai=:namapegawai,"
                       "alamat=:alamat,telp=:telp,jabatan=:jabatan where kodepegawai=:oldkey"),
        QStringLiteral("delete from tpegawai where kodepegawai=:oldkey"),
        QStringLiteral("insert into tpegawai(kodepegawai,namapegawai,alamat,kodecabang,jabatan,"
                       "telp) values(:kodepegawai,:namapegawai,:alamat,:kodecabang,:jabatan,"
                       ":telp)"),
        QStringLiteral("update tpegawai set kodepegawai=:kodepegawai,namapegawai=:namapegawai,"
                       "alamat=:alamat,telp=:telp,jabatan=:jabatan where kodepegawai=:oldkey"),
        QStringLiteral("delete from tpegawai where kodepegawai=:oldkey"),
        // Payroll lines join their employee by code, so a renamed code goes with them.
        schemaReferences("tpegawai", "kodepegawai", {"kodepegawai"}),
    };
    // A function-local static, so the same table object is returned on every call.
    return table;
}
