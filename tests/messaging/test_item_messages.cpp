/*
 * Checks how store messages that add or change an item land in tm_barang. newItem builds a tb
 * message, apply hands it to ApplyStoreMessage as if toko2 had sent it, and column reads one field
 * of one item back, while queuedStatements shows what the intake queued onward. Swapping the kind
 * to eb and appending the old code as a last field turns the message into a change of that item. A
 * refused message throws StoreMessageRefused and must leave both the table and the queue as they
 * were.
 */
#include "MasterDataFixture.h"
#include "StoreIntake.h"
#include "StoreMessageRefused.h"

#include <gtest/gtest.h>

namespace {

class ItemMessages : public MasterDataFixture {
protected:
    // "tb" with the 27 item fields, the code and the name first: a piece and a pack of 12.
    static QString newItem(const QString &code, const QString &name,
                           const QString &cost = u"1000"_qs, const QString &price = u"1500"_qs)
    {
        // Only code, name, cost and price vary; the 15000, PAK, 12 and last entries are the values
        // the first test reads back as hargajual2, satuan2, isi2 and keterangan.
        return QStringList{
            u"tb"_qs,  code,      name,     cost,    price,       u"15000"_qs, u"0"_qs,
            u"0"_qs,   u"0"_qs,   u"0"_qs,  u"5"_qs, u"PCS"_qs,   u"PAK"_qs,   QString(),
            QString(), QString(), u"12"_qs, u"0"_qs, u"0"_qs,     u"0"_qs,     u"6"_qs,
            u"0"_qs,   u"0"_qs,   u"0"_qs,  u"1"_qs, u"sabun"_qs, u"MANDI"_qs, u"it's new"_qs}
            .join(u'#');
    }

    // Every call reuses the id msg00001, and the tests still see each body applied, so
    // ApplyStoreMessage does not turn away a repeated id.
    void apply(const QString &body)
    {
        // As the chat tab queues it: the line and one blank.
        ApplyStoreMessage(MessageStation::of(state()),
                          {body + u' ', u"toko2@localhost"_qs, u"msg00001"_qs});
    }

    QVariant column(const QString &code, const QString &name)
    {
        // The column name is pasted into the SQL text while the code is bound; a code without a
        // row gives an invalid QVariant, which the rename test checks for X1.
        return db().scalar(u"select "_qs + name + u" from tm_barang where kodebrg=:k"_qs,
                           {{u":k"_qs, code}});
    }
};

TEST_P(ItemMessages, ANewItemIsWrittenWithItsCentralCopy)
{
    ASSERT_NO_THROW(apply(newItem(u"X1"_qs, u"SABUN CAIR"_qs)));
    EXPECT_EQ(column(u"X1"_qs, u"namabrg"_qs).toString(), u"SABUN CAIR"_qs);
    EXPECT_EQ(Money::fromVariant(column(u"X1"_qs, u"hargajual2"_qs)), Money(15000));
    EXPECT_EQ(Money::fromVariant(column(u"X1"_qs, u"isi2"_qs)), Money(12));
    EXPECT_EQ(column(u"X1"_qs, u"satuan2"_qs).toString(), u"PAK"_qs);
    EXPECT_EQ(column(u"X1"_qs, u"keterangan"_qs).toString(), u"it's new"_qs);
    EXPECT_EQ(column(u"X1"_qs, u"stsjual"_qs).toString(), u"Standar"_qs);
    EXPECT_EQ(column(u"X1"_qs, u"kategori"_qs).toString(), u"SABUN"_qs);
    // One statement goes out for a new item; the doubled quote in 'it''s new' shows values are
    // written as SQL literals, and the code appears as B1-X1.
    const QStringList queued = queuedStatements();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued.first().contains(u"'B1-X1'"_qs)) << queued.first().toStdString();
    EXPECT_TRUE(queued.first().contains(u"'it''s new'"_qs));
}

TEST_P(ItemMessages, AChangedItemKeepsWhatTheMessageDoesNotCarry)
{
    ASSERT_NO_THROW(apply(newItem(u"X1"_qs, u"SABUN CAIR"_qs)));
    // stokakhir is set outside any message so the rename can show it survives, since the eb
    // message carries no stock.
    db().execute(u"update tm_barang set stokakhir=7 where kodebrg='X1'"_qs);
    QString changed = newItem(u"X2"_qs, u"SABUN BATANG"_qs, u"900"_qs) + u"#X1"_qs;
    // Replacing the first two characters turns tb into eb; the appended #X1 is the old code, an
    // extra field after the 27.
    changed.replace(0, 2, u"eb"_qs);
    ASSERT_NO_THROW(apply(changed));
    EXPECT_FALSE(column(u"X1"_qs, u"namabrg"_qs).isValid());
    EXPECT_EQ(column(u"X2"_qs, u"namabrg"_qs).toString(), u"SABUN BATANG"_qs);
    EXPECT_EQ(Money::fromVariant(column(u"X2"_qs, u"hargabeli"_qs)), Money(900));
    EXPECT_EQ(Money::fromVariant(column(u"X2"_qs, u"stokakhir"_qs)), Money(7));
    EXPECT_TRUE(queuedStatements().join(u'\n').contains(u"'B1-X2'"_qs));
}

TEST_P(ItemMessages, ALowerCaseCodeIsStoredInCapitalsAndFoundInAnyCase)
{
    ASSERT_NO_THROW(apply(newItem(u"x1"_qs, u"sabun cair"_qs)));
    EXPECT_EQ(column(u"X1"_qs, u"namabrg"_qs).toString(), u"SABUN CAIR"_qs);
    // The old code is sent in lower case as well and still finds X1, and the count of 1 afterwards
    // shows no second row was added.
    QString changed = newItem(u"x1"_qs, u"sabun cair"_qs, u"1000"_qs, u"1750"_qs) + u"#x1"_qs;
    changed.replace(0, 2, u"eb"_qs);
    ASSERT_NO_THROW(apply(changed));
    EXPECT_EQ(Money::fromVariant(column(u"X1"_qs, u"hargajual"_qs)), Money(1750));
    EXPECT_EQ(db().scalar(u"select count(*) from tm_barang"_qs).toInt(), 1);
}

TEST_P(ItemMessages, MessagesThatCannotBeAppliedWriteNothing)
{
    ASSERT_NO_THROW(apply(newItem(u"X1"_qs, u"SABUN CAIR"_qs)));
    ASSERT_NO_THROW(apply(newItem(u"X2"_qs, u"SABUN BATANG"_qs)));
    const qsizetype queuedBefore = queuedStatements().size();
    db().execute(u"insert into tbarcode(barcode,kodebrg) values('8991001','X1')"_qs);
    db().execute(u"insert into tbarcode(barcode,kodebrg,xpr,nobeli) values"
                 "('SN-77','X1','2027/01/01',3)"_qs);
    QString missingField = newItem(u"X5"_qs, u"KURANG"_qs);
    // Chopping the nine characters of #it's new drops the last field, leaving 26 after the kind.
    missingField.chop(QStringLiteral("#it's new").size());
    const auto changed = [](QString body, const QString &oldCode) {
        return body.replace(0, 2, u"eb"_qs) + u'#' + oldCode;
    };
    QString noName = newItem(u"X9"_qs, QString());
    // All cases run against one database holding only X1 and X2, so each relies on every earlier
    // case writing nothing. The duplicate-code reason echoes x1 as sent, while the serial reason
    // shows SN-77 in capitals. TB#X8 has one field after its kind, yet its reason is the unknown
    // kind, so the kind is checked before the field count.
    const std::vector<std::tuple<const char *, QString, QString>> cases = {
        {"a code that is already an item", newItem(u"x1"_qs, u"LAGI"_qs),
         u"Kode Barang : x1 sudah ada!"_qs},
        {"a code that is an extra barcode", newItem(u"8991001"_qs, u"BARCODE"_qs),
         u"Kode Barang : 8991001 sudah dipakai sebagai barcode atau SN barang X1!"_qs},
        {"a code that is a serial", newItem(u"sn-77"_qs, u"SERIAL"_qs),
         u"Kode Barang : SN-77 sudah dipakai sebagai barcode atau SN barang X1!"_qs},
        {"a name that is already an item's", newItem(u"X6"_qs, u"sabun cair"_qs),
         u"Nama Barang : sabun cair sudah ada!"_qs},
        {"a rename to another item's barcode",
         changed(newItem(u"8991001"_qs, u"SABUN BATANG"_qs), u"X2"_qs),
         u"Kode Barang : 8991001 sudah dipakai sebagai barcode atau SN barang X1!"_qs},
        {"a rename to another item's code",
         changed(newItem(u"X1"_qs, u"SABUN BATANG"_qs), u"X2"_qs),
         u"Kode Barang : X1 sudah ada!"_qs},
        {"too few fields", missingField, u"Pesan tidak lengkap"_qs},
        {"a required field left empty", noName, u"Data Anda Belum Lengkap!"_qs},
        {"a cost that is no number", newItem(u"X7"_qs, u"ANEH"_qs, u"12a"_qs),
         u"Harga Beli harus berupa angka!"_qs},
        {"a negative price", newItem(u"X7"_qs, u"ANEH"_qs, u"1000"_qs, u"-2500"_qs),
         u"Harga Jual 1 tidak boleh kurang dari 0!"_qs},
        {"a price beyond the largest amount",
         newItem(u"X7"_qs, u"ANEH"_qs, u"1000"_qs, u"900000000000000"_qs),
         u"Harga Jual 1 tidak boleh lebih dari 99.999.999.999,9999!"_qs},
        {"a price below the cost", newItem(u"X7"_qs, u"ANEH"_qs, u"1000"_qs, u"900"_qs),
         u"Harga Jual harus lebih tinggi dari HPP!"_qs},
        {"a changed item that does not exist", changed(newItem(u"X6"_qs, u"BARU"_qs), u"NOPE"_qs),
         u"Kode Barang : NOPE tidak ditemukan!"_qs},
        {"a kind written in capitals", u"TB#X8"_qs, u"Jenis pesan tidak dikenal"_qs},
    };
    // An exception other than StoreMessageRefused is not caught here and ends the test as an
    // error.
    for (const auto &[what, body, reason] : cases) {
        try {
            apply(body);
            ADD_FAILURE() << what << " was applied";
        } catch (const StoreMessageRefused &refused) {
            EXPECT_EQ(refused.reason(), reason) << what;
        }
    }
    EXPECT_EQ(db().scalar(u"select count(*) from tm_barang"_qs).toInt(), 2);
    EXPECT_EQ(column(u"X1"_qs, u"namabrg"_qs).toString(), u"SABUN CAIR"_qs);
    EXPECT_EQ(column(u"X2"_qs, u"namabrg"_qs).toString(), u"SABUN BATANG"_qs);
    // The unchanged queue size shows no refused message queued any statement.
    EXPECT_EQ(queuedStatements().size(), queuedBefore);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ItemMessages);

} // namespace
