/*
 * Builds a disposal note and a stock-count note from a fixed heading at a given receipt width, and
 * checks them line by line. A note is made of the heading lines, a dash rule, number and date,
 * column titles, then for each item a name line and a figures line, and finally a right-aligned
 * total.
 */
#include "Disposal.h"
#include "StockCount.h"
#include "StockNote.h"

#include <gtest/gtest.h>

namespace {

const NoteHeading Heading{u"TOKO MAJU"_qs, u"Jl. Pasar 1"_qs, u"Telp 123"_qs, 12, u"Kasir Satu"_qs,
                          QDate(2026, 3, 10)};

TEST(StockNote, DisposalNoteLinesUpItsColumnsInTheReceiptWidth)
{
    const Disposal disposal{12, {}, {{u"A"_qs, u"Sabun A"_qs, u"PCS"_qs, 2, 1500, u"pecah"_qs}}};
    const QStringList note = disposalNote(Heading, disposal, 40);
    const QString rule(40, u'-');
    // Sixteen lines at width 40: three heading lines, a rule, number and date, a rule, the titles,
    // a rule, the two item lines, a rule, the total and three closing lines.
    ASSERT_EQ(note.size(), 16);
    EXPECT_EQ(note.mid(0, 4), (QStringList{u"TOKO MAJU"_qs, u"Jl. Pasar 1"_qs, u"Telp 123"_qs, rule}));
    EXPECT_EQ(note[4], u"Nomor      : 12/Kasir Satu"_qs);
    EXPECT_TRUE(note[5].startsWith(u"Tanggal    : "_qs));
    EXPECT_EQ(note.mid(6, 3), (QStringList{rule, u"NAMA BARANG JUMLAH      HARGA      TOTAL"_qs, rule}));
    EXPECT_EQ(note[9], u"Sabun A pecah"_qs);
    // At width 40 the columns are 18, 11 and 11 characters wide. "2 PCS" plus 13 spaces fills the
    // 18, and the total is 2 × 1,500 = 3,000.
    EXPECT_EQ(note[10], u"2 PCS"_qs + QString(13, u' ') + u"      1,500      3,000"_qs);
    EXPECT_EQ(note[11], rule);
    EXPECT_EQ(note[12], QString(21, u' ') + u"Total Rp      3,000"_qs);
    EXPECT_EQ(note.mid(13), (QStringList{u" "_qs, u" "_qs, u"."_qs}));
}

TEST(StockNote, ATotalWiderThanTheReceiptIsKeptWhole)
{
    const Disposal disposal{12, {}, {{u"A"_qs, u"A"_qs, u"PCS"_qs, 1000, 1000000, {}}}};
    const QStringList note = disposalNote(Heading, disposal, 20);
    // 1000 × 1,000,000 = 1,000,000,000 needs 21 characters with "Total Rp", one more than the
    // width of 20. The line drops its padding rather than cutting digits, while the rule stays 20
    // wide.
    EXPECT_TRUE(note.contains(u"Total Rp1,000,000,000"_qs));
    EXPECT_EQ(note[3], QString(20, u'-'));
}

TEST(StockNote, StockCountNoteShowsRecordedCountedAndDifference)
{
    const StockCount count{{}, {{u"A"_qs, u"Sabun A"_qs, u"PCS"_qs, 10, 8, 1000}}};
    const QStringList note = stockCountNote(Heading, count, 40);
    EXPECT_EQ(note[7], u"BARANG STOKPC STOKNYATA SELISIH HRG  TTL"_qs);
    EXPECT_EQ(note[9], u"Sabun A"_qs);
    // Recorded 10, counted 8, difference 8 − 10 = −2, price 1,000 and total −2 × 1,000 = −2,000,
    // in fields 6, 6, 6, 11 and 11 wide.
    EXPECT_EQ(note[10], u"    10     8    -2      1,000     -2,000"_qs);
    EXPECT_EQ(note.last(), QString(21, u' ') + u"Total Rp     -2,000"_qs);
}

} // namespace
