/*
 * Tests how a saved transfer is printed. readTransferNote loads the header and lines, and
 * transferNoteLines lays them out for a NoteShop width and a NoteStyle. transferMemoLines prints
 * from lines on screen, and transferReportData feeds the report templates. SetUp saves transfer 1
 * with 15 of A noted "bonus" and 1 of J.
 */
#include "Report.h"
#include "ReportExport.h"
#include "TransferFixture.h"
#include "TransferNote.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

class TransferNotes : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(u"insert into tuser(userid,username) values('kasir1','Kasir Satu')"_qs);
        Transfer saved = transfer({line(u"A"_qs, 15, 1000), line(u"J"_qs, 1, 500)});
        saved.lines[0].keterangan = u"bonus"_qs;
        saveTransfer(context(), saved);
    }

    static NoteShop shop(int width = 40)
    {
        // The fields are shop name, address, phone, footer lines, the cashier name printed after
        // the number, width and two flags.
        return {u"Toko Maju"_qs, u"Jl. Raya 1"_qs, u"Telp 021"_qs,
                {u"Terima kasih"_qs, u"Barang titipan"_qs}, u"Kasir Dua"_qs, width, true, true};
    }
    // The expected date follows the test process's default locale, as the note's does.
    static QString date() { return QLocale().toString(QDate(2026, 3, 10), QLocale::ShortFormat); }
    static QString blanks(int n) { return QString(n, u' '); }
};

TEST_P(TransferNotes, TheReprintsOfTheWindowAndTheBrowser)
{
    const TransferNote note = readTransferNote(db(), 1);
    const QString rule(40, u'-');
    // The number shows the shop's cashier name, not the saved user kasir1.
    const QStringList head{u"Toko Maju"_qs, u"Jl. Raya 1"_qs, u"Telp 021"_qs, rule,
                           u"Nomor      : 1/Kasir Dua"_qs, u"Tanggal    : "_qs + date(),
                           u"Pelanggan  : M2/Toko Cabang"_qs, u"Alias      : Gudang 2"_qs,
                           u"Alamat     : Jl. Mawar 2, Bogor"_qs};
    // Each item prints as its name, with the note in parentheses, on one line, then quantity,
    // unit, price and total on a right-aligned line.
    const QStringList items{u"1. Sabun A (bonus)"_qs,
                            blanks(13) + u"15 PCS     1,000     15,000"_qs,
                            u"2. Jasa Kirim "_qs,
                            blanks(14) + u"1 PCS       500        500"_qs,
                            rule,
                            blanks(21) + u"Total Rp     15,500"_qs};

    const QStringList reprint = head
                                + QStringList{u"NIK        : 3201"_qs, rule,
                                              u"BARANG JML"_qs + blanks(6) + u" HARGA      TOTAL"_qs,
                                              rule}
                                + items;
    EXPECT_EQ(transferNoteLines(shop(), NoteStyle{.columnHeading = true}, note), reprint);
    const QStringList browser =
        head + QStringList{rule} + items + QStringList{u"Terima kasih"_qs, u"Barang titipan"_qs};
    EXPECT_EQ(transferNoteLines(shop(), NoteStyle{.nik = false, .footer = true}, note), browser);

    // Too narrow for the unit: the "x" form, kept whole.
    const QStringList narrow = transferNoteLines(shop(24), {}, note);
    EXPECT_TRUE(narrow.contains(u"15 x      1,000     15,000"_qs));
    EXPECT_TRUE(narrow.contains(u"1. Sabun A (bonus)"_qs)) << "a name is never cut";
    // A number that was never saved prints the empty heading.
    EXPECT_EQ(transferNoteLines(shop(), {}, readTransferNote(db(), 9)).at(4),
              u"Nomor      : 0/Kasir Dua"_qs);
}

TEST_P(TransferNotes, TheNoteAfterASaveShowsTheTimeAndTheMemoTheLinesOnScreen)
{
    const QStringList note = transferNoteLines(
        shop(), {.timeNow = true, .now = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 7))},
        readTransferNote(db(), 1));
    // With timeNow the date line gains the given time in the long format.
    EXPECT_EQ(note.at(5), u"Tanggal    : "_qs + date() + u' '
                              + QLocale().toString(QTime(14, 5, 7), QLocale::LongFormat));

    // The memo uses header fields and on-screen lines instead of the database, so 1.5 × 2,000 =
    // 3,000 comes straight from the line.
    const QStringList memo = transferMemoLines(
        shop(), {QDate(2026, 3, 10), u"M2"_qs, u"Toko Cabang"_qs, u"Jl. Mawar 2"_qs, u"Bogor"_qs,
                 u"0251"_qs, u"3,000"_qs},
        {line(u"B"_qs, Money::parse(u"1.5").value(), 2000)});
    // The first four lines are skipped, so the comparison starts at the date.
    EXPECT_EQ(memo.mid(4), (QStringList{u"Tanggal : "_qs + date(), u"Pelanggan : M2/Toko Cabang"_qs,
                                        u"Alamat : Jl. Mawar 2"_qs, u" Bogor"_qs, u"Telp : 0251"_qs,
                                        QString(40, u'-'), u"B (Barang B)"_qs,
                                        u"1.5 x 2,000 = 3,000"_qs, QString(40, u'-'),
                                        u"Total : Rp 3,000"_qs, QString(40, u'-'),
                                        u"Terima kasih"_qs, u"Barang titipan"_qs}));
}

TEST_P(TransferNotes, TheDeliveryNoteAndTheNoteTemplateReadTheSavedTransfer)
{
    // Both .lrf templates are copied into the work folder's Report directory before any report is
    // prepared.
    const QString folder = workFolder() + u"/Report"_qs;
    QDir().mkpath(folder);
    for (const QString &name : {u"SuratJalan"_qs, u"FakturPindah"_qs})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/") + name + u".lrf"_qs,
                                folder + u"/"_qs + name + u".lrf"_qs));
    const TransferNote note = readTransferNote(db(), 1);

    const auto text = [](const QString &name, const ReportData &data) {
        const std::optional<PreparedReport> report = Report::prepare(name, data);
        // A failed prepare yields empty text, so every contains check fails and prints the text.
        return report ? QString::fromUtf8(reportToText(*report)) : QString();
    };
    const QString delivery =
        text(u"SuratJalan"_qs, transferReportData(note, u"tjual_m"_qs, u"tjual_d"_qs, shop()));
    for (const QString &expected : {u"SURAT JALAN"_qs, u"No. : 1"_qs, u"Toko Cabang"_qs,
                                    u"Jl. Mawar 2, Bogor"_qs, u"Sabun A"_qs, u"Jasa Kirim"_qs,
                                    u"bonus"_qs})
        EXPECT_TRUE(delivery.contains(expected)) << expected.toStdString() << "\n"
                                                 << delivery.toStdString();
    // The browser names the note template in other letter case.
    const QString faktur =
        text(u"Fakturpindah"_qs, transferReportData(note, u"tpindah_m"_qs, u"tpindah_d"_qs, shop()));
    for (const QString &expected : {u"NOTA PINDAH BARANG"_qs, u"M2 / Toko Cabang"_qs, u"15,000"_qs,
                                    u"15,500"_qs})
        EXPECT_TRUE(faktur.contains(expected)) << expected.toStdString() << "\n"
                                               << faktur.toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(TransferNotes);

} // namespace
