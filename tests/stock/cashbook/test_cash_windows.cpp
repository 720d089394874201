/*
 * Drives the expense window, and the income window held in its second tab as FPemasukan, through
 * their widgets. Covered are keyboard entry, missing-field warnings, column limits,
 * edit-then-update, the cash-book right, list filters and CSV export of the list reports. SetUp
 * grants the edit right, and the helpers seed expense rows directly, read the grid model by field,
 * move the grid's current row and read tpengeluaran back. Confirmations are scripted by answering
 * yes before the action that asks. dialog().last() and shown() record each message as "kind:
 * text".
 */
#include "CashBook.h"
#include "Keyboard.h"
#include "RefreshingComboBox.h"
#include "Report.h"
#include "ReportExport.h"
#include "Schema.h"
#include "StockFixture.h"
#include "udatapemasukan.h"
#include "udatapengeluaran.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Rows saved on this day fall in the month the window lists by default.
const QDate CashToday(2026, 3, 10); // the fixture's clock

class CashWindows : public StockFixture {
protected:
    // Returns early when the base setup skipped or failed. Otherwise it grants the right, so every
    // test starts with writing allowed.
    void SetUp() override
    {
        StockFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state().CanEditCashBook = true;
    }

    // Bypasses the window; the category is always "Umum".
    void addExpense(const QString &purpose, qint64 amount, const QDate &day)
    {
        CashEntry entry;
        entry.keperluan = purpose;
        entry.kategori = u"Umum"_qs;
        entry.nilai = Money::fromWhole(amount);
        entry.tanggal = day;
        saveCashEntry(context(), CashBook::Expenses, entry);
    }
    // Reads the named field of every grid row in display order.
    static QStringList listed(const CashBookWindow &book, const QString &field)
    {
        QStringList result;
        for (int row = 0; row < book.gridModel()->rowCount(); ++row)
            result << book.gridModel()->text(row, field);
        return result;
    }
    // The window acts on the grid's current index, so column 0 of the row is enough.
    static void select(CashBookWindow &book, int row)
    {
        book.DBGrid1->setCurrentIndex(book.gridModel()->index(row, 0));
    }
    // Rows are "id|keperluan|kategori|nilai" in id order. The amount goes through Money so that
    // both protocols print it alike.
    QStringList expenses()
    {
        QStringList result;
        QSqlQuery q =
            db().exec(u"select id,keperluan,kategori,nilai from tpengeluaran order by id"_qs);
        while (q.next())
            result << q.value(0).toString() + u'|' + q.value(1).toString() + u'|'
                          + q.value(2).toString() + u'|'
                          + Money::fromVariant(q.value(3)).toSqlText();
        return result;
    }
};

TEST_P(CashWindows, AnExpenseTypedWithTheKeyboardIsSavedAndListedForTheMonth)
{
    addExpense(u"Lama"_qs, 5, QDate(2026, 2, 28));
    addExpense(u"Akhir Bulan"_qs, 700, QDate(2026, 3, 31));
    TFPengeluaran book;
    // The window must be shown and active, because the key helpers type into whatever has focus.
    showActive(&book);
    EXPECT_EQ(book.PageControl1->count(), 2);
    EXPECT_EQ(book.PageControl1->tabText(1), u"Laporan Pemasukan"_qs);
    // The default period runs from the first to the last day of the clock's month.
    EXPECT_EQ(book.Tgl1->date(), QDate(2026, 3, 1));
    EXPECT_EQ(book.Tgl2->date(), QDate(2026, 3, 31));
    // Only the row on the last day is listed; the row from the month before is not.
    EXPECT_EQ(listed(book, u"keperluan"_qs), QStringList{u"Akhir Bulan"_qs})
        << "the last day counts";

    book.Eperlu->setFocus();
    typeKeys(u"Listrik"_qs);
    // Enter moves focus field by field: purpose, category, amount, then the date edit.
    pressEnter();
    ASSERT_EQ(focused(), book.cbKategori);
    typeKeys(u"Tagihan"_qs);
    pressEnter();
    ASSERT_EQ(focused(), book.Enilai);
    typeKeys(u"12500"_qs);
    // The amount edit inserts thousands separators while typing.
    EXPECT_EQ(book.Enilai->text(), u"12,500"_qs);
    pressEnter();
    // Focus may sit in a child of the date edit rather than the edit itself.
    ASSERT_TRUE(book.Tanggal->isAncestorOf(focused()) || focused() == book.Tanggal);
    // The yes is queued before the Enter that asks for confirmation.
    dialog().answerYes();
    pressEnter();

    EXPECT_EQ(dialog().last(),
              u"confirm: Yakin Simpan Data Pengeluaran untuk keperluan : Listrik?"_qs);
    EXPECT_EQ(expenses().last(), u"3|Listrik|Tagihan|12500"_qs);
    // The new row 3 is listed before row 2, which was saved earlier but dated later, so the list
    // follows the day, not the id. The total is 12500 + 700 = 13200.
    EXPECT_EQ(listed(book, u"id"_qs), (QStringList{u"3"_qs, u"2"_qs})) << "by day";
    EXPECT_EQ(book.lblJumlah->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(book.lblTotal->text(), u"Total Pengeluaran = Rp 13,200"_qs);
    // After a save the purpose is cleared and the amount is reset to "0", ready for the next
    // entry.
    EXPECT_TRUE(book.Eperlu->text().isEmpty());
    EXPECT_EQ(book.Enilai->text(), u"0"_qs);

    // Saving the now empty form is refused with the first missing field named.
    book.btnSimpanClick();
    EXPECT_EQ(dialog().last(), u"warning: Data Anda belum lengkap!\nKeperluan belum diisi."_qs);
}

TEST_P(CashWindows, AnIncompleteEntryNamesTheFieldLeftEmpty)
{
    TFPengeluaran spending;
    TFPemasukan &incomes = *spending.FPemasukan;
    struct Case {
        CashBookWindow *book;
        QLineEdit *own;
        QString ownText;
        QString category;
        QString amount;
        QString missing;
    };
    // Each case leaves one field blank. A single space counts as blank, and the last case checks
    // the income window's own field.
    const Case cases[] = {
        {&spending, spending.Eperlu, u" "_qs, u"Tagihan"_qs, u"100"_qs, u"Keperluan"_qs},
        {&spending, spending.Eperlu, u"Listrik"_qs, u" "_qs, u"100"_qs, u"Kategori"_qs},
        {&spending, spending.Eperlu, u"Listrik"_qs, u"Tagihan"_qs, QString(), u"Nilai"_qs},
        {&incomes, incomes.EDari, QString(), u"Sewa"_qs, u"100"_qs, u"Dari"_qs},
    };
    for (const Case &c : cases) {
        // Labels any failure with the field that should be named.
        SCOPED_TRACE(c.missing.toStdString());
        c.own->setText(c.ownText);
        c.book->cbKategori->setCurrentText(c.category);
        c.book->Enilai->setText(c.amount);
        c.book->btnSimpanClick();
        EXPECT_EQ(dialog().last(),
                  u"warning: Data Anda belum lengkap!\n"_qs + c.missing + u" belum diisi."_qs);
    }
    // None of the incomplete forms may write a row.
    EXPECT_TRUE(expenses().isEmpty());
}

// "Edit" loads a row; the update writes that row even when the list moved meanwhile.
// A text takes no more than its column holds, so a long one cannot fail the save here
// or centrally.
TEST_P(CashWindows, TextsTakeNoMoreThanTheirColumnsHold)
{
    TFPengeluaran expenses;
    const struct {
        QLineEdit *edit;
        const char16_t *table, *column;
    } edits[] = {
        {expenses.Eperlu, u"tpengeluaran", u"keperluan"},
        {expenses.cbKategori->lineEdit(), u"tpengeluaran", u"kategori"},
        {expenses.FPemasukan->EDari, u"tpemasukan", u"dari"},
        {expenses.FPemasukan->Ealamat, u"tpemasukan", u"alamat"},
        {expenses.FPemasukan->cbKategori->lineEdit(), u"tpemasukan", u"kategori"},
    };
    for (const auto &e : edits) {
        // The column's size comes from the schema, and it must be known.
        const int length = columnLength(e.table, e.column);
        ASSERT_GT(length, 0);
        // Five more characters than the column holds are cut to its size by the edit itself.
        e.edit->setText(QString(length + 5, u'x'));
        EXPECT_EQ(e.edit->text().size(), length) << QString::fromUtf16(e.column).toStdString();
    }
}

TEST_P(CashWindows, TheUpdateWritesTheRowThatEditLoaded)
{
    addExpense(u"Air"_qs, 100, CashToday);
    addExpense(u"Bensin"_qs, 200, CashToday);
    TFPengeluaran book;
    select(book, 0);
    // BitBtn2Click loads the current row and turns Simpan and Hapus into Update and Batal.
    book.BitBtn2Click();
    EXPECT_EQ(book.Eperlu->text(), u"Air"_qs);
    EXPECT_EQ(book.btnSimpan->text(), u"Update"_qs);
    EXPECT_EQ(book.btnHapus->text(), u"Batal"_qs);
    // Moving the selection after loading must not change which row the update writes.
    select(book, 1);
    book.Enilai->setText(u"150"_qs);
    dialog().answerYes();
    book.btnSimpanClick();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Update Data Pengeluaran untuk keperluan : Air?"_qs);
    // Only "Air" changes, to 150; "Bensin" keeps its 200.
    EXPECT_EQ(expenses(), (QStringList{u"1|Air|Umum|150"_qs, u"2|Bensin|Umum|200"_qs}));
    EXPECT_EQ(book.btnSimpan->text(), u"Simpan"_qs);

    // Esc while editing cancels; Esc otherwise deletes the selected row.
    showActive(&book);
    select(book, 1);
    book.BitBtn2Click();
    // While editing, Esc cancels: the buttons return and the fields clear.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(book.btnHapus->text(), u"Hapus"_qs);
    EXPECT_TRUE(book.Eperlu->text().isEmpty());
    dialog().answerYes();
    // Not editing, Esc asks to delete the selected row and does so on yes.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(dialog().last(),
              u"confirm: Yakin Hapus Data Pengeluaran untuk keperluan : Bensin?"_qs);
    EXPECT_EQ(expenses(), QStringList{u"1|Air|Umum|150"_qs});
    EXPECT_EQ(listed(book, u"id"_qs), QStringList{u"1"_qs});
}

TEST_P(CashWindows, WritingNeedsTheCashBookRight)
{
    addExpense(u"Air"_qs, 100, CashToday);
    // The right is withdrawn after the seed row, so that row exists for the delete and edit
    // attempts.
    state().CanEditCashBook = false;
    TFPengeluaran book;
    book.Eperlu->setText(u"Listrik"_qs);
    book.cbKategori->setCurrentText(u"Tagihan"_qs);
    book.Enilai->setText(u"5"_qs);
    book.btnSimpanClick();
    select(book, 0);
    book.btnHapusClick();
    book.BitBtn2Click();
    // Save, delete and edit each show the same warning, three in all, and none of them writes or
    // enters edit mode.
    EXPECT_EQ(dialog().shown(),
              QStringList(3, u"warning: Anda tidak berhak mengubah Laporan Pengeluaran!"_qs));
    EXPECT_EQ(expenses(), QStringList{u"1|Air|Umum|100"_qs});
    EXPECT_FALSE(book.editing());
}

TEST_P(CashWindows, TheIncomeBookInTheSecondTab)
{
    TFPengeluaran expensesBook;
    TFPemasukan &book = *expensesBook.FPemasukan;
    // Deleting from an empty list warns instead of asking.
    book.btnHapusClick();
    EXPECT_EQ(dialog().last(), u"warning: Data Kosong!"_qs);

    book.EDari->setText(u"Toko 'Maju'"_qs);
    book.Ealamat->setText(u"Jl. Mawar"_qs);
    book.cbKategori->setCurrentText(u"Sewa"_qs);
    // The typed "1.000" is stored as one thousand, as the total below shows.
    book.Enilai->setText(u"1.000"_qs);
    book.Tanggal->setDate(QDate(2026, 3, 31));
    dialog().answerYes();
    book.btnSimpanClick();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Simpan Data Pemasukan dari : Toko 'Maju'?"_qs);
    EXPECT_EQ(book.Ealamat->text(), u"Jl. Mawar"_qs) << "the address stays for the next row";
    // The stored date is listed as a day in ISO form, whatever the protocol stores.
    EXPECT_EQ(listed(book, u"tanggal"_qs), QStringList{u"2026-03-31"_qs}) << "read as a day";
    EXPECT_EQ(book.lblTotal->text(), u"Total Pemasukan = Rp 1,000"_qs);

    book.EDari->setText(u"Sari"_qs);
    book.cbKategori->setCurrentText(u"Titip"_qs);
    book.Enilai->setText(u"50"_qs);
    dialog().answerYes();
    book.btnSimpanClick();
    // The filter combo is reloaded so it offers the category just saved.
    book.cbCari->refresh();
    book.cbCari->setCurrentText(u"Sewa"_qs);
    EXPECT_EQ(listed(book, u"dari"_qs), QStringList{u"Toko 'Maju'"_qs});
    // "Semua" lifts the category; the search "sar" then finds "Sari" regardless of case.
    book.cbCari->setCurrentText(u"Semua"_qs);
    book.eCari->setText(u"sar"_qs);
    EXPECT_EQ(listed(book, u"dari"_qs), QStringList{u"Sari"_qs});
    book.eCari->clear();

    // Sari, saved today, comes first.
    ASSERT_EQ(listed(book, u"dari"_qs), (QStringList{u"Sari"_qs, u"Toko 'Maju'"_qs}));
    // Row 1 is "Toko 'Maju'". Its date loads as stored, not as today.
    select(book, 1);
    book.BitBtn2Click();
    EXPECT_EQ(book.Tanggal->date(), QDate(2026, 3, 31));
    // The selection moves to "Sari" before the update, yet the loaded row is the one that takes
    // 2000.
    select(book, 0);
    book.Enilai->setText(u"2000"_qs);
    dialog().answerYes();
    book.btnSimpanClick();
    QSqlQuery q = db().exec(u"select dari,nilai from tpemasukan order by id"_qs);
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u'|' + Money::fromVariant(q.value(1)).toSqlText();
    EXPECT_EQ(rows, (QStringList{u"Toko 'Maju'|2000"_qs, u"Sari|50"_qs}));
}

TEST_P(CashWindows, TheListReportsPrintTheListedRowsAndThePeriod)
{
    // The two list report templates are copied into a Report folder under the work folder before
    // either export runs.
    QDir(workFolder()).mkpath(u"Report"_qs);
    for (const QString &name : {u"LaporanPengeluaran"_qs, u"LaporanPemasukan"_qs})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/") + name + u".lrf"_qs,
                                workFolder() + u"/Report/"_qs + name + u".lrf"_qs));
    addExpense(u"Listrik"_qs, 12500, QDate(2026, 3, 31));
    CashEntry income;
    income.dari = u"Sari"_qs;
    income.kategori = u"Titip"_qs;
    income.nilai = 40;
    income.tanggal = QDate(2026, 3, 31);
    saveCashEntry(context(), CashBook::Income, income);

    TFPengeluaran book;
    // Exports the window's listed rows to CSV and reads the file back as UTF-8.
    const auto csv = [&](const QString &name, CashBookWindow &from) {
        const QString path = workFolder() + u"/"_qs + name + u".csv"_qs;
        EXPECT_TRUE(Report::exportTo(name, *from.listData(), ExportFormat::Csv, path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    };
    const QString expenses = csv(u"LaporanPengeluaran"_qs, book);
    // The period header uses day/month/year, and fields are separated by semicolons.
    EXPECT_TRUE(expenses.contains(u"Periode 01/03/2026 s/d 31/03/2026"_qs))
        << expenses.toStdString();
    // The expense line has date, purpose, category, the bare user and the amount with a thousands
    // comma.
    EXPECT_TRUE(expenses.contains(u"31/03/2026;Listrik;Umum;kasir1;12,500"_qs))
        << expenses.toStdString();
    const QString incomes = csv(u"LaporanPemasukan"_qs, *book.FPemasukan);
    // The empty address leaves an empty field between the name and the category.
    EXPECT_TRUE(incomes.contains(u"31/03/2026;Sari;;Titip;40"_qs)) << incomes.toStdString();
    // Neither export may show any message.
    EXPECT_TRUE(dialog().shown().isEmpty());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(CashWindows);

} // namespace
