/*
 * Keeps the access right names in a fixed order, and a lookup from some rights to the other rights
 * whose holders should also get them. Both tables are built once, on the first call, and the same
 * instances are returned afterwards.
 */
#include "AccessRightNames.h"

#include <QHash>

const QStringList &accessRightNames()
{
    // The order is the order a new database lists the rights in, so new names go at the end.
    static const QStringList names{
        u"Data Supplier"_qs,
        u"Data Barang"_qs,
        u"Data SN"_qs,
        u"Data Sales"_qs,
        u"Data Member"_qs,
        u"Data Pegawai"_qs,
        u"Ongkir"_qs,
        u"Rating Member"_qs,
        u"Pembelian"_qs,
        u"Edit Pembelian"_qs,
        u"Penjualan"_qs,
        u"Edit Penjualan"_qs,
        u"Return Beli"_qs,
        u"Edit Return Beli"_qs,
        u"Return Jual"_qs,
        u"Edit Return Jual"_qs,
        u"Pembuangan"_qs,
        u"Edit Pembuangan"_qs,
        u"Opname"_qs,
        u"Edit Opname"_qs,
        u"Penggajian"_qs,
        u"Lap Beli"_qs,
        u"Lap Jual"_qs,
        u"Lap Utang"_qs,
        u"Lap Return Beli"_qs,
        u"Lap Return Jual"_qs,
        u"Lap Buang"_qs,
        u"Lap Opname"_qs,
        u"Lap Pengeluaran"_qs,
        u"Laba Rugi"_qs,
        u"Kartu Stok"_qs,
        u"Fast Moving"_qs,
        u"Omset"_qs,
        u"Opsi"_qs,
        u"Potong Data"_qs,
        u"Edit PO"_qs,
        u"Edit Stok Data Barang"_qs,
        u"Tampil HPP"_qs,
        u"Pindah"_qs,
        u"Edit Pindah"_qs,
        u"Data Deposit"_qs,
        u"Lap Pindah"_qs,
        u"Data Jual"_qs,
        u"Edit Penggajian"_qs,
        u"Edit Pengeluaran"_qs,
        u"Edit Saldo Awal"_qs,
        u"Hitung Ulang Saldo"_qs,
        u"Bayar Piutang"_qs,
        u"Reset Poin"_qs,
        u"Tukar Poin"_qs,
        u"Edit Nilai Poin"_qs,
        u"Hapus Tukar Poin"_qs,
        u"Hadiah Member"_qs,
        u"Ubah Saldo"_qs,
        u"Desain Faktur"_qs,
    };
    return names;
}

QStringList rightCarvedFrom(const QString &right)
{
    // Each key is a right from the list above; its value holds the right or rights it was split
    // from. Reset Poin, for example, maps to Penjualan and Data Member, so a level holding either
    // one gets it.
    static const QHash<QString, QStringList> sources{
        {u"Edit Pengeluaran"_qs, {u"Lap Pengeluaran"_qs}},
        {u"Edit Saldo Awal"_qs, {u"Omset"_qs}},
        {u"Hitung Ulang Saldo"_qs, {u"Omset"_qs}},
        {u"Bayar Piutang"_qs, {u"Penjualan"_qs}},
        {u"Reset Poin"_qs, {u"Penjualan"_qs, u"Data Member"_qs}},
        {u"Tukar Poin"_qs, {u"Penjualan"_qs, u"Data Member"_qs}},
        {u"Edit Nilai Poin"_qs, {u"Data Member"_qs}},
        {u"Hapus Tukar Poin"_qs, {u"Data Member"_qs}},
        {u"Hadiah Member"_qs, {u"Penjualan"_qs, u"Data Member"_qs}},
        {u"Ubah Saldo"_qs, {u"Data Member"_qs}},
        {u"Desain Faktur"_qs, {u"Penjualan"_qs}},
    };
    // A right that is not a key, such as Penjualan, gets an empty list.
    return sources.value(right);
}
