/*
 * Checks that fractional quantities appear in the desktop's decimal-comma form in the disposal,
 * transfer, pole display, stock move and member order windows, while the exported .xls keeps a
 * decimal point. SetUp adds a March sale of 2.5 of item B to member M2 on top of TransferFixture's
 * data. Each helper builds one window, drives it through its public widgets and returns the text
 * it shows. The single test runs every helper under one IndonesianDesktop and compares each result
 * with the expected string.
 */
#include "IndonesianDesktop.h"
#include "TransferFixture.h"
#include "ulaprokok.h"
#include "upembuangan.h"
#include "upindah.h"
#include "upindahstok.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

namespace {

// The text of the LABEL record at (row, column), from 0, of an .xls the grids write.
QString xlsLabel(const QString &path, int row, int column)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"<no file>"_qs;
    const QByteArray bytes = file.readAll();
    // Reads a little-endian 16-bit value, so the bytes 0x04, 0x02 give 0x0204.
    const auto word = [&bytes](qsizetype at) {
        return int(quint8(bytes.at(at))) | int(quint8(bytes.at(at + 1))) << 8;
    };
    // Each record is a 2-byte type and a 2-byte body size followed by the body; the loop stops
    // once a full 4-byte header no longer fits.
    for (qsizetype at = 0; at + 4 <= bytes.size();) {
        const int type = word(at);
        const int size = word(at + 2);
        // The LABEL body holds the row at offset 4 and the column at offset 6, then the text
        // length at offset 10 and the text from offset 12; size >= 8 guards the row and column
        // reads.
        if (type == 0x0204 && size >= 8 && word(at + 4) == row && word(at + 6) == column)
            return QString::fromLatin1(bytes.mid(at + 12, word(at + 10)));
        // Skips the header and the body to reach the next record.
        at += 4 + size;
    }
    return u"<no label>"_qs;
}

// Fractional quantities on an Indonesian desktop: the screen writes them "2,5", the files
// other programs read keep "2.5".
class ShownQuantities : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // Seeding is skipped when the base fixture skipped or failed, so no inserts run against a
        // missing database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // M2 bought two and a half of "Sabun B" in March.
        db().execute(
            u"insert into tjual_m(nojual,sts,idmember,tgljual) values(1,'Asli','M2',:t)"_qs,
            {{u":t"_qs, db().dialect().dateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 0)))}});
        // The 2.5 stored here is the value the member order list must later show as "2,5" on
        // screen and "2.5" in the export.
        db().execute(u"insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali) "
                     "values(1,'B',2.5,0,1)"_qs);
    }

    static QString disposalTotal()
    {
        TFPembuangan window;
        // Entering A and then B gives the grid two lines before the first line's quantity is
        // edited.
        for (const char *code : {"A", "B"}) {
            window.eKodebrg->setText(QString::fromLatin1(code));
            window.eKodebrgEnter();
        }
        LinesModel<DisposalLine> &model = window.linesModel();
        // The quantity is typed in comma form; with the other line at 1, the expected total is
        // 1.25 + 1 = "2,25".
        model.setData(model.index(0, model.columnOf(u"Jumlah"_qs)), u"1,25"_qs, Qt::EditRole);
        return window.ETBarang->text();
    }

    static QString transferContents()
    {
        TFPindah window;
        TransferLine line = TransferFixture::line(u"B"_qs, 2, 2000);
        // Parsing "2.5" in point form keeps the stored value independent of the desktop locale, so
        // only the display of @isi is tested.
        line.kali = Money::parse(u"2.5").value();
        window.linesModel().append(line);
        return window.linesModel()
            .index(0, window.linesModel().columnOf(u"@isi"_qs))
            .data()
            .toString();
    }

    // The pole display's first line after two and a half of "Sabun B" at 2,000.
    QString transferPole()
    {
        TFPindah window;
        // The quantity is typed in comma form before the item is entered, so 2.5 × 2,000 appears
        // on the pole as "5.000", with the point as the Indonesian thousands separator.
        window.ejml->setText(u"2,5"_qs);
        window.eKodebrg->setText(u"B"_qs);
        window.eKodebrgEnter();
        return state().LastPoleText().left(20);
    }

    // The move dialog for a total of 10.5, 4 of it in the warehouse.
    static QString moveLabels()
    {
        TFPindahStok window;
        // Of 10.5 in total, 4 are in the warehouse, so the shop label is expected to show 10.5 − 4
        // = "6,5".
        window.setItem(u"A"_qs, u"Sabun A"_qs, Money::parse(u"10.5").value(), 4);
        return window.lt->text() + u'|' + window.lg->text() + u'|' + window.Lts->text();
    }

    QString moveRefusal()
    {
        TFPindahStok window;
        window.setItem(u"A"_qs, u"Sabun A"_qs, Money::parse(u"10.5").value(), 4);
        // With the second cbpindah choice, 7 exceeds the 6.5 available, so the button should raise
        // the warning carrying that limit.
        window.cbpindah->setCurrentIndex(1);
        window.ejml->setText(u"7"_qs);
        window.BitBtn1->click();
        return dialog().last();
    }

    // The March order list of "SABUN", shown; the cell of M2 and "Sabun B" as the grid shows
    // it, or as the exported file holds it.
    QString memberOrder(bool exported)
    {
        TFLapRokok window;
        window.show();
        window.tgl01->setDate(QDate(2026, 3, 1));
        window.tgl02->setDate(QDate(2026, 3, 31));
        window.cbkatorder->setCurrentText(u"SABUN"_qs);
        window.btntampilorder->click();
        QTableWidget *grid = window.StringGrid1;
        int column = -1;
        // Finds the column by its header text; if several headers match, the last one wins.
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->horizontalHeaderItem(c)->text() == u"Sabun B"_qs)
                column = c;
        }
        // Only M2 bought in March, so any other row count means the filter or the grid went wrong.
        if (column < 0 || grid->rowCount() != 1)
            return u"<no cell>"_qs;
        if (!exported)
            return grid->item(0, column)->text();
        const QString file = workFolder() + u"/orders.xls"_qs;
        // The scripted dialog answers the save prompt with this path, so the export writes where
        // xlsLabel reads.
        dialog().answerFile(file);
        window.btnexport2->click();
        // The exported label is looked up at row 1 and at the same column index the grid uses.
        return xlsLabel(file, 1, column);
    }
};

TEST_P(ShownQuantities, TheScreenShowsTheDesktopsFormAndTheExportKeepsCForm)
{
    // The desktop object lives for the whole loop, so every case runs under the same locale.
    IndonesianDesktop desktop;
    struct Case {
        const char *figure;
        std::function<QString()> shown;
        QString expected;
    };
    // std::function lets static helpers and lambdas that capture this share one table.
    const Case cases[] = {
        {"disposal Total Barang", disposalTotal, u"2,25"_qs},
        {"transfer @isi", transferContents, u"2,5"_qs},
        {"transfer pole display", [this] { return transferPole(); }, u"2,5 Sabun B    5.000"_qs},
        {"move dialog shop|warehouse|total", moveLabels, u"6,5|4|10,5"_qs},
        {"move dialog refusal", [this] { return moveRefusal(); }, u"warning: Jumlah max 6,5!"_qs},
        {"member order list", [this] { return memberOrder(false); }, u"2,5"_qs},
        {"member order list exported", [this] { return memberOrder(true); }, u"2.5"_qs},
    };
    for (const Case &c : cases) {
        // The trace names the case in any failure reported inside the loop.
        SCOPED_TRACE(c.figure);
        EXPECT_EQ(c.shown(), c.expected);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ShownQuantities);

} // namespace
