/*
 * Defines the one table of ribbon buttons. Each entry holds its tab, group, object name, caption
 * and access rule, and for Right buttons the name of the takses right it follows. The table is
 * built on the first call to ribbonButtons() and never changes afterwards, so references and
 * pointers into it, such as those findRibbonButton returns, stay valid for the rest of the run.
 * Lookups go by exact object name.
 */
#include "RibbonButtons.h"

namespace {

using enum ButtonAccess;

// The right defaults to "" for buttons whose rule is not Right, such as Open, LoggedIn, LevelOne
// and the database tools.
RibbonButton button(const char *tab, const char *group, const char *name, const char *caption,
                    ButtonAccess access, const char *right = "")
{
    return {QString::fromUtf8(tab),
            QString::fromUtf8(group),
            QString::fromUtf8(name),
            QString::fromUtf8(caption),
            access,
            QString::fromUtf8(right)};
}

// Returns the whole table by value; only ribbonButtons() calls it, and only once.
std::vector<RibbonButton> allButtons()
{
    // Several buttons name the same right. "Return Jual" appears on four (BtnDataRJ,
    // BtnDatamanualRj, BtnRJ, BtnManualrj) and "Pembelian" on three (BtnDataBeli, BtnDataPelBeli,
    // BtnPembelian). Sale buttons differ: the data and payment lists follow "Data Jual", while the
    // sale entry and BtnPecah follow "Penjualan". Payroll is split the same way: BtnDataPenggajian
    // carries LevelOne with no right name, while BtnPenggajian follows "Penggajian".
    return {
        button("&File", "Security", "BtnLogin", "Login", Open),
        button("&File", "Security", "BtnLogout", "Logout", Open),
        button("&File", "Database", "BtnConn", "Connection", SetupTool),
        button("&File", "Database", "BtnRestore", "Restore", DatabaseTool),
        button("&File", "Database", "BtnBackup", "Backup", DatabaseDump),

        button("&Data", "Data Transaksi", "BtnDataBeli", "Pembelian", Right, "Pembelian"),
        button("&Data", "Data Transaksi", "BtndataJual", "Penjualan", Right, "Data Jual"),
        button("&Data", "Data Transaksi", "BtnDataPB", "Pemindahan", Right, "Pindah"),
        button("&Data", "Data Return", "BtnDataRB", "Return Beli", Right, "Return Beli"),
        button("&Data", "Data Return", "BtnDataRJ", "Return Jual", Right, "Return Jual"),
        button("&Data", "Data Return", "BtnDatamanualRj", "Manual RJ", Right, "Return Jual"),
        button("&Data", "Data Utama", "BtndataBarang", "Barang", Right, "Data Barang"),
        button("&Data", "Data Utama", "btnDataSupplier", "Supplier", Right, "Data Supplier"),
        button("&Data", "Data Utama", "BtnDataSales", "Sales M.", Right, "Data Sales"),
        button("&Data", "Data Utama", "BtnDatamember", "Member", Right, "Data Member"),
        button("&Data", "Data Utama", "BtnDataPegawai", "Pegawai", Right, "Data Pegawai"),
        button("&Data", "Data Utama", "BtnOngkir", "Ongkir", Right, "Ongkir"),
        button("&Data", "Data Utama", "BtnDataSN", "DATA SN", Right, "Data SN"),
        button("&Data", "Lain-lain", "BtnDataBuang", "Pembuangan", Right, "Pembuangan"),
        button("&Data", "Lain-lain", "BtnDataSO", "Stock Opname", Right, "Opname"),
        button("&Data", "Lain-lain", "BtnDataPenggajian", "Penggajian", LevelOne),
        button("&Data", "Data Pembayaran", "BtnDataPelBeli", "Pembelian", Right, "Pembelian"),
        button("&Data", "Data Pembayaran", "BtnDataPelJual", "Penjualan", Right, "Data Jual"),

        button("T&ransaksi", "Return", "BtnRB", "Return Beli", Right, "Return Beli"),
        button("T&ransaksi", "Return", "BtnRJ", "Return Jual", Right, "Return Jual"),
        button("T&ransaksi", "Return", "BtnManualrj", "Manual RJ", Right, "Return Jual"),
        button("T&ransaksi", "Transaksi", "BtnPembelian", "Pembelian", Right, "Pembelian"),
        button("T&ransaksi", "Transaksi", "Btnpenjualan", "Penjualan", Right, "Penjualan"),
        button("T&ransaksi", "Transaksi", "BtnPb", "Pemindahan", Right, "Pindah"),
        button("T&ransaksi", "Transaksi", "BtnBuang", "Pembuangan", Right, "Pembuangan"),
        button("T&ransaksi", "Transaksi", "BtnSO", "Stock Opname", Right, "Opname"),
        button("T&ransaksi", "Lain-lain", "BtnPenggajian", "Penggajian", Right, "Penggajian"),

        button("&Laporan", "Laporan Global", "BtnLabaRugi", "Laba/Rugi", Right, "Laba Rugi"),
        button("&Laporan", "Laporan Global", "BtnKartustok", "Kartu Stock", Right, "Kartu Stok"),
        button("&Laporan", "Laporan Global", "BtnFastMoving", "Fast Moving", Right, "Fast Moving"),
        button("&Laporan", "Laporan Global", "BtnRM", "Rating Member", Right, "Rating Member"),
        button("&Laporan", "Laporan Transaksi", "BtnLapJual", "Penjualan", Right, "Lap Jual"),
        button("&Laporan", "Laporan Transaksi", "BtnlapBeli", "Pembelian", Right, "Lap Beli"),
        button("&Laporan", "Laporan Transaksi", "BtnLapPb", "Pemindahan", Right, "Lap Pindah"),
        button("&Laporan", "Laporan Transaksi", "BtnLapBuang", "Pembuangan", Right, "Lap Buang"),
        button("&Laporan", "Laporan Transaksi", "BtnLapSo", "Stock Opname", Right, "Lap Opname"),
        button("&Laporan", "Laporan Return", "BtnLapRB", "Return Beli", Right, "Lap Return Beli"),
        button("&Laporan", "Laporan Return", "BtnLapRJ", "Return Jual", Right, "Lap Return Jual"),
        button("&Laporan", "Laporan Return", "BtnLapManualRJ", "Manual RJ", Right,
               "Lap Return Jual"),
        button("&Laporan", "Laporan Lain-lain", "BtnLapPengeluaran", "Pengeluaran", Right,
               "Lap Pengeluaran"),
        button("&Laporan", "Laporan Lain-lain", "BtnOmsetSales", "Omset", Right, "Omset"),
        button("&Laporan", "Laporan Lain-lain", "BtnUtang", "Utang Piutang", Right, "Lap Utang"),
        button("&Laporan", "Laporan Lain-lain", "BtnPecah", "Pecah Barang", Right, "Penjualan"),
        button("&Laporan", "Laporan Lain-lain", "btnlapdp", "Deposit", Right, "Data Deposit"),

        button("&Tool", "Utility", "BtnOpsi", "Option", Right, "Opsi"),
        button("&Tool", "Utility", "BtnPotong", "Potong Data", Right, "Potong Data"),
        button("&Tool", "Utility", "BtnOpsi1", "Cetak Harga", Open),
        button("&Tool", "Utility", "BtnOpsi3", "Cigarette", LoggedIn),
        button("&Tool", "Utility", "BtnOpsi2", "Cek Harga", Open),
        button("&Tool", "Utility", "BitBtn1", "Outbox WA", LoggedIn),
        button("&Tool", "Setting User", "BtnDataUser", "Data User", LevelOne),
        button("&Tool", "Setting User", "BtnHakAkses", "Hak Akses", LevelOne),
        button("&Tool", "Setting User", "BtnGantiPass", "Ganti Password", Open),

        button("&Help", "Info", "BtnAbout", "About", Open),
    };
}

} // namespace

const std::vector<RibbonButton> &ribbonButtons()
{
    // A function-local static is initialised once, on first use, even if the first calls come from
    // several threads at the same time.
    static const std::vector<RibbonButton> buttons = allButtons();
    return buttons;
}

// A linear scan of the 59 entries, returning the first whose name matches.
const RibbonButton *findRibbonButton(const QString &name)
{
    // Names are compared exactly and case-sensitively. The table mixes "Btn" and "btn" and uses
    // odd casing such as BtndataJual, so a caller must spell the name as it is listed here.
    for (const RibbonButton &b : ribbonButtons()) {
        if (b.name == name)
            return &b;
    }
    // Gives nullptr for a name not in the table, so callers must check the result before they use
    // it.
    return nullptr;
}
