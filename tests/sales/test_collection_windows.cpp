/*
 * Drives the two collection windows over credit sales from CreditFixture. TFPembayaranJual takes
 * one payment on one sale; TFListPenjualan settles the ticked sales of a member. SetUp grants the
 * payment right, sets the late fee option and chooses no printer. The tests cover the checks
 * before opening, typed and pasted amounts, the Indonesian number form, and the list's ticks,
 * limits, sorting and save.
 */
#include "CreditFixture.h"

#include "BusyMachine.h"
#include "IndonesianDesktop.h"
#include "SettlementModel.h"
#include "ulistpenjualan.h"
#include "upembayaranjual.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

class CollectionWindows : public CreditFixture {
protected:
    void SetUp() override
    {
        CreditFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state().CanTakeSalePayment = true;
        // With 10 here, the overdue sale of 100000 below shows a 10,000 fee.
        state().OptLateFee = 10;
        state().PrinterKind = u"Tidak Ada"_qs;
    }
    QString text(QWidget *w, const char *name)
    {
        // Looks an edit up by object name, so tests can read fields the window does not expose as
        // members.
        return w->findChild<QLineEdit *>(QLatin1StringView(name))->text();
    }
};

TEST_P(CollectionWindows, TakingAPaymentNeedsItsRightAndAnOpenSale)
{
    addCreditSale(1, 50000, 50000, QDate(2026, 3, 20));
    addCreditSale(2, 50000, 0, QDate(2026, 3, 20));
    state().CanTakeSalePayment = false;
    // The right is checked before the sale: sale 2 is open but still refused.
    EXPECT_EQ(openSalePayment(2), nullptr);
    EXPECT_EQ(dialog().last(), u"warning: Anda tidak punya hak akses Bayar Piutang!"_qs);
    state().CanTakeSalePayment = true;
    EXPECT_EQ(openSalePayment(1), nullptr);
    EXPECT_EQ(dialog().last(), u"info: Pembayaran Nomor Jual \"1\" Sudah Lunas!"_qs);
    EXPECT_EQ(openSalePayment(9), nullptr);
    EXPECT_EQ(dialog().last(), u"warning: Nomor Jual 9 tidak ditemukan!"_qs);
}

// An overdue sale shows its fee; the amount is grouped while typed, a pasted amount counts
// as typed, and Enter in the amount saves the amount shown.
TEST_P(CollectionWindows, ThePaymentWindowSavesTheAmountShown)
{
    // 100000 with 20000 paid. The fee is 10,000, the total with fee is 110,000, and 110000 − 20000
    // leaves 90,000.
    addCreditSale(3, 100000, 20000, QDate(2026, 3, 10));
    std::unique_ptr<TFPembayaranJual> window(openSalePayment(3));
    ASSERT_TRUE(window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(text(window.get(), "Erpdenda"), u"10,000"_qs);
    EXPECT_EQ(text(window.get(), "EtDenda"), u"110,000"_qs);
    EXPECT_EQ(text(window.get(), "ETerbayar"), u"20,000"_qs);
    EXPECT_EQ(text(window.get(), "ESisa"), u"90,000"_qs);
    // The focus check needs the window active; BusyMachineMs leaves time for a slow machine.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), BusyMachineMs));
    ASSERT_TRUE(window->EBayar->hasFocus());
    // Typed digits are grouped as they come.
    window->EBayar->selectAll();
    QTest::keyClicks(window->EBayar, u"75000"_qs);
    EXPECT_EQ(window->EBayar->text(), u"75,000"_qs);
    // 90000 − 75000 = 15,000 left.
    EXPECT_EQ(text(window.get(), "ESisa"), u"15,000"_qs);
    QApplication::clipboard()->setText(u"40,000"_qs);
    window->EBayar->selectAll();
    window->EBayar->paste();
    // The pasted 40,000 leaves 90000 − 40000 = 50,000.
    EXPECT_EQ(text(window.get(), "ESisa"), u"50,000"_qs);
    bool saved = false;
    QObject::connect(window.get(), &TFPembayaranJual::paymentSaved, [&] { saved = true; });
    // Answers are used in order: yes to saving, no to printing the note.
    dialog().answerYes();
    dialog().answerNo();
    QTest::keyClick(window->EBayar, Qt::Key_Return);
    EXPECT_TRUE(saved);
    EXPECT_EQ(
        dialog().shown().mid(dialog().shown().size() - 2),
        (QStringList{u"confirm: Yakin Simpan Pembayaran Penjualan dengan Nomor Jual \"3\" ?"_qs,
                     u"confirm: Cetak Nota Pembayaran?"_qs}));
    // nilaibayar grows by the 40000 shown, to 60000. The 10000 fee goes into denda, and the sale
    // stays "Tempo" with 50000 still owed.
    EXPECT_EQ(saleFigures(3), u"60000|Tempo|10000"_qs);
    EXPECT_TRUE(state().SalesChanged);
}

// On an Indonesian desktop the fee's percentage shows "2,5", and an owed amount with a
// fraction, offered to the editor in the form it reads, comes back unchanged; typed, an
// amount takes no decimals the cell does not show.
TEST_P(CollectionWindows, FractionsShowInTheDesktopsForm)
{
    // While desktop lives, numbers read and show with a comma as the decimal mark, as "2,5" shows.
    IndonesianDesktop desktop;
    state().OptLateFee = Money::parse(u"2.5").value();
    addCreditSale(3, 100000, 20000, QDate(2026, 3, 10));
    addCreditSale(4, Money::parse(u"1500.5").value(), 0, QDate(2026, 3, 20));
    {
        std::unique_ptr<TFPembayaranJual> window(openSalePayment(3));
        ASSERT_TRUE(window);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(text(window.get(), "Epdenda"), u"2,5"_qs);
    }
    TFListPenjualan list(u"M01"_qs, u"Ani"_qs);
    QAbstractItemModel *model = list.DBGrid1->model();
    int row = 0;
    // Column 1 holds the sale number, so sale 4's row is found whatever the order.
    while (row < model->rowCount() && model->index(row, 1).data().toString() != u"4"_qs)
        ++row;
    ASSERT_LT(row, model->rowCount());
    model->setData(model->index(row, SettlementModel::TickColumn), Qt::Checked, Qt::CheckStateRole);
    const QModelIndex amount = model->index(row, SettlementModel::AmountColumn);
    EXPECT_EQ(amount.data(Qt::EditRole).toString(), u"1500,5"_qs);
    dialog().clear();
    // Writing the edit value back unchanged is accepted without a message.
    EXPECT_TRUE(model->setData(amount, amount.data(Qt::EditRole), Qt::EditRole));
    EXPECT_TRUE(dialog().shown().isEmpty()) << dialog().last().toStdString();
    // A typed amount with a fraction is refused with a warning, and the cell keeps its value.
    EXPECT_FALSE(model->setData(amount, u"1.000,5"_qs, Qt::EditRole));
    EXPECT_EQ(dialog().last(), u"warning: Nilai Bayar harus berupa bilangan bulat!"_qs);
    EXPECT_EQ(amount.data(Qt::EditRole).toString(), u"1500,5"_qs);
}

// Ticking pays the whole owed amount, a typed amount stays at most that, an unticked sale
// pays nothing; the save settles the ticked sales and the list starts again.
TEST_P(CollectionWindows, TheListSettlesTheTickedSales)
{
    // Sale 3 is fully paid, so the list holds two sales owing 10000 + 15000 = 25,000.
    addCreditSale(1, 10000, 0, QDate(2026, 3, 20));
    addCreditSale(2, 20000, 5000, QDate(2026, 3, 20));
    addCreditSale(3, 30000, 30000, QDate(2026, 3, 20));
    TFListPenjualan list(u"M01"_qs, u"Ani"_qs);
    EXPECT_EQ(list.Label7->text(), u"Jumlah Data = 2"_qs);
    EXPECT_EQ(text(&list, "Etotal"), u"25,000"_qs);
    QAbstractItemModel *model = list.DBGrid1->model();
    const auto cell = [&](int row, int column) { return model->index(row, column); };
    QStringList lastColumns;
    for (int c = SettlementModel::EditedColumn; c <= SettlementModel::HostColumn; ++c)
        lastColumns << model->headerData(c, Qt::Horizontal).toString() + u'='
                           + cell(0, c).data().toString();
    EXPECT_EQ(lastColumns,
              (QStringList{u"Tgl Edit=01/03/2026 10:00:00"_qs, u"Jatuh Tempo=20/03/2026"_qs,
                           u"User ID=kasir1"_qs, u"Host=PC1"_qs}));
    model->setData(cell(0, SettlementModel::TickColumn), Qt::Checked, Qt::CheckStateRole);
    model->setData(cell(1, SettlementModel::TickColumn), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(text(&list, "EBayar"), u"25,000"_qs);
    // An amount above the 15000 owed is cut down to it.
    model->setData(cell(1, SettlementModel::AmountColumn), u"99,000"_qs, Qt::EditRole);
    EXPECT_EQ(cell(1, SettlementModel::AmountColumn).data().toString(), u"15,000"_qs);
    model->setData(cell(1, SettlementModel::AmountColumn), u"-5"_qs, Qt::EditRole);
    EXPECT_TRUE(dialog().last().startsWith(u"warning: "_qs)) << dialog().last().toStdString();
    model->setData(cell(1, SettlementModel::AmountColumn), u"6,000"_qs, Qt::EditRole);
    // 10000 + 6000 = 16,000.
    EXPECT_EQ(text(&list, "EBayar"), u"16,000"_qs);
    // A title sorts the list; ticks and amounts stay with their sales.
    model->sort(SettlementModel::AmountColumn, Qt::DescendingOrder);
    // By amount, descending, sale 1 (10000) comes above sale 2 (6000).
    EXPECT_EQ(cell(0, 1).data().toString(), u"1"_qs);
    model->sort(1, Qt::DescendingOrder);
    EXPECT_EQ(cell(0, 1).data().toString(), u"2"_qs);
    EXPECT_EQ(cell(0, SettlementModel::AmountColumn).data().toString(), u"6,000"_qs);
    // 25000 owed − 16000 paid = 9,000.
    EXPECT_EQ(text(&list, "ESisa"), u"9,000"_qs);
    list.ediskon->setText(u"1,000"_qs);
    // 16000 paid − 1000 discount = 15,000.
    EXPECT_EQ(text(&list, "Esb"), u"15,000"_qs);
    list.CBVIA->setCurrentText(u"TUNAI"_qs);

    state().CanTakeSalePayment = false;
    list.BtnSimpanClick();
    EXPECT_EQ(dialog().last(), u"warning: Anda tidak punya hak akses Bayar Piutang!"_qs);
    state().CanTakeSalePayment = true;
    dialog().answerYes();
    list.BtnSimpanClick();
    // Sale 1 is paid whole. Sale 2 has 5000 + 6000 = 11000 and stays "Tempo". The 1000 discount
    // lands in tpengeluaran, and the list reloads with one sale and its amounts and ticks cleared.
    EXPECT_EQ(saleFigures(1), u"10000|Lunas|0"_qs);
    EXPECT_EQ(saleFigures(2), u"11000|Tempo|0"_qs);
    EXPECT_EQ(money(u"select nilai from tpengeluaran"_qs), Money(1000));
    EXPECT_EQ(list.Label7->text(), u"Jumlah Data = 1"_qs);
    EXPECT_EQ(text(&list, "EBayar"), u"0"_qs);
    EXPECT_EQ(text(&list, "ediskon"), u"0"_qs);
    EXPECT_FALSE(list.List.isTicked(0));
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(CollectionWindows);

} // namespace
