/*
 * Checks the text lines of the two collection receipts, laid out 40 columns wide. One is the
 * instalment note with its fee and balance; the other is the settlement note listing each paid
 * sale. The notes are built by hand, use no database, and fixed slices of the lines are compared.
 */
#include "CollectionNotes.h"
#include "MasterDataFixture.h" // PrintTo of texts

#include <gtest/gtest.h>

namespace {

ReceiptLayout layout()
{
    ReceiptLayout l;
    // Every line must fit in these 40 characters, as the first test checks.
    l.width = 40;
    l.company = u"TOKO MAJU"_qs;
    l.info1 = u"Jl. Merdeka 1"_qs;
    l.info2 = u"0812"_qs;
    return l;
}

TEST(CollectionNotes, TheInstalmentNoteShowsTheFeeAndTheBalance)
{
    InstalmentNote note;
    note.number = 12;
    note.cashier = u"Kasir"_qs;
    note.paidOn = QDate(2026, 3, 10);
    note.customer = u"M01 (Ani)"_qs;
    note.dueDate = QDate(2026, 3, 1);
    note.total = 100000;
    note.fine = 10000;
    note.totalWithFine = 110000;
    note.paid = 40000;
    note.owed = 70000;
    // The name and its note print as "Sabun (wangi)", and 2 × 50000 makes the 100000 total.
    note.items = {{u"SBN"_qs, u"Sabun"_qs, u"wangi"_qs, u"PCS"_qs, 2, 50000, 0, 0, 0, 100000}};
    const QStringList lines = instalmentNoteLines(layout(), note);
    const QString rule(40, u'-');
    // The title, the company block between two rules, and the number joined to the cashier by "/".
    EXPECT_EQ(lines.mid(0, 7),
              (QStringList{u"NOTA PEMBAYARAN/PELUNASAN"_qs, rule, u"TOKO MAJU"_qs,
                           u"Jl. Merdeka 1"_qs, u"0812"_qs, rule, u"Nomor      : 12/Kasir"_qs}));
    // Totals are right-aligned to the width: 100000 plus the 10000 fee is 110000, and less 40000
    // paid leaves 70000.
    EXPECT_EQ(
        lines.mid(11, 12),
        (QStringList{u"BARANG JML   HARGA   DISC PPN      TOTAL"_qs, rule, u"Sabun (wangi)"_qs,
                     u"2 PCS    50,000      0  0%    100,000"_qs.rightJustified(40), rule,
                     u"   Total + Ongkir + PPN Rp    100,000"_qs.rightJustified(40),
                     u"Denda Rp     10,000"_qs.rightJustified(40),
                     u"Total + Denda Rp    110,000"_qs.rightJustified(40),
                     u"Bayar Rp     40,000"_qs.rightJustified(40),
                     u"Sisa Rp     70,000"_qs.rightJustified(40), u" "_qs, u" "_qs}));
    EXPECT_EQ(lines.last(), u"."_qs);
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 40) << line.toStdString();
}

TEST(CollectionNotes, TheSettlementNoteListsThePaidSales)
{
    SettlementNote note;
    note.paidOn = QDate(2026, 3, 10);
    note.memberId = u"M01"_qs;
    note.memberName = u"Ani"_qs;
    note.cashier = u"Kasir"_qs;
    // Rows list sale, day, total, owed and paid. The totals set below match their sums: 50000
    // listed, 40000 owed, 25000 paid, and 25000 − 5000 discount = 20000 to pay.
    note.rows = {{1, {}, 10000, 10000, 10000}, {23, {}, 40000, 30000, 15000}};
    note.listTotal = 50000;
    note.owedTotal = 40000;
    note.paid = 25000;
    note.discount = 5000;
    note.toPay = 20000;
    const QStringList lines = settlementNoteLines(layout(), note);
    EXPECT_TRUE(lines[6].startsWith(u"Tgl Bayar  : "_qs));
    EXPECT_EQ(lines.mid(7, 2), (QStringList{u"Pelanggan  : M01/Ani"_qs, u"Kasir      : Kasir"_qs}));
    EXPECT_EQ(lines.mid(10, 9),
              (QStringList{u"No.Jual      Total    Piutang      Bayar"_qs, QString(40, u'-'),
                           u"1           10,000     10,000     10,000"_qs,
                           u"23          40,000     30,000     15,000"_qs, QString(40, u'-'),
                           u"TOTAL       50,000-    40,000     25,000"_qs,
                           u"                 DISKON Rp       5,000"_qs.rightJustified(40),
                           u"SISA BAYAR Rp      20,000"_qs.rightJustified(40), u" "_qs}));
}

} // namespace
