/*
 * Lists sales for a period through DocumentBrowser: a master query over tjual_m joined to the
 * member and their sales person, each sale's lines from tjual_d, and beside them a payments grid
 * read from tjualbayar for the selected sale. It adds a sales-person filter on one query line and
 * footer sums that always exclude replaced and cancelled sales. It also handles the actions on one
 * chosen sale number: editing in a new TFPenjualan window after editRefusal, cancelling through
 * cancelSale inside runWrite, reprinting, the payment window and re-queueing the WA receipt.
 */
#include "udatapenjualan.h"

#include "DbError.h"
#include "DialogService.h"
#include "FooterFigures.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RunWrite.h"
#include "SaleMember.h"
#include "SaleReprint.h"
#include "SaleReversal.h"
#include "SaveCheck.h"
#include "upembayaranjual.h"
#include "upenjualan.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Appended to the footer sums so that replaced and cancelled sales never count, whatever filters
// the list has.
const QString LiveOnly = u"and "_qs + notReplacedOrCancelled(u"a.sts"_qs);
// Sales without a member or sales person are kept by the left joins; "where 1=1" lets every filter
// line start with "and".
const QString Joins = QStringLiteral(" from tjual_m a left join tmember b on "
                                     "a.idmember=b.idmember left join tsales c on "
                                     "b.kodesales=c.kodesales where 1=1");
// A member and a sales person are joined by their keys: no sale is listed twice or left out.
const QString Lean = QStringLiteral(" from tjual_m a where 1=1");
// Total owed for a sale: nilaijual 100,000, ppng 11,000, ongkir 5,000, donasi 1,000, denda 0 and
// diskon 2,000 give 115,000.
const QString Total =
    QStringLiteral("(a.nilaijual+a.ppng+a.nilaiongkir+a.nilaidonasi+a.denda-a.diskon)");
// Index of the query line holding the sales-person condition; setFilter replaces that line.
constexpr int SalesPersonLine = 2;

DocumentBrowser::Setup setup()
{
    // "sisa" is the negated owed amount for each sale.
    const QString sisa = u"-"_qs + owedExpression(u"a"_qs);
    DocumentBrowser::Setup s{
        QStringLiteral("FDataPenjualan"),
        QStringLiteral("Data Penjualan"),
        QStringLiteral("Master Data Penjualan"),
        QStringLiteral("Detail Data Penjualan"),
        {u"select a.nojual,a.noasal,a.sts,a.tgljual,a.idmember,a.alias,b.namamember,"
         "a.nilaijual,a.ppng,a.nilaiongkir,a.nilaidonasi,a.nilaibayar,a.nilaisaldo,"
         "a.bayarnett,a.diskon,"_qs
             + Total + u" as total,"_qs + sisa
             + u" as sisa,a.tgledit,a.userid,a.host,a.tipebayar,a.jatuhtempo,a.denda,"
               "a.epoin,a.berat,b.kodesales,c.namasales"_qs
             + Joins,
         5, QStringLiteral("order by a.tgljual,a.nojual")},
        4,
        QStringLiteral("a.tgljual"),
        3,
        6,
        {{QStringLiteral("Nomor Jual"), QStringLiteral("a.nojual")},
         {QStringLiteral("ID Member"), QStringLiteral("a.idmember")},
         {QStringLiteral("Nama Member"), QStringLiteral("b.namamember")},
         {QStringLiteral("User ID"), QStringLiteral("a.userid")}},
        {{QStringLiteral("No. Jual"), QStringLiteral("nojual"), 70},
         {QStringLiteral("No. Asal"), QStringLiteral("noasal"), 70},
         {QStringLiteral("Status"), QStringLiteral("sts"), 75},
         {QStringLiteral("Tgl Jual"), QStringLiteral("tgljual"), 85, CellFormat::Date},
         {QStringLiteral("ID Member"), QStringLiteral("idmember"), 80},
         {QStringLiteral("Nama Member"), QStringLiteral("namamember"), 150},
         {QStringLiteral("Alias"), QStringLiteral("alias"), 100},
         {QStringLiteral("Nilai Jual"), QStringLiteral("nilaijual"), 95, CellFormat::Amount},
         {QStringLiteral("PPN Global"), QStringLiteral("ppng"), 80, CellFormat::Amount},
         {QStringLiteral("Ongkir"), QStringLiteral("nilaiongkir"), 80, CellFormat::Amount},
         {QStringLiteral("Nilai Donasi"), QStringLiteral("nilaidonasi"), 80, CellFormat::Amount},
         {QStringLiteral("Denda"), QStringLiteral("denda"), 70, CellFormat::Amount},
         {QStringLiteral("Diskon"), QStringLiteral("diskon"), 80, CellFormat::Amount},
         {QStringLiteral("Total Nilai"), QStringLiteral("total"), 95, CellFormat::Amount},
         {QStringLiteral("Bayar Cash"), QStringLiteral("bayarnett"), 95, CellFormat::Amount},
         {QStringLiteral("Bayar Saldo"), QStringLiteral("nilaisaldo"), 85, CellFormat::Amount},
         {QStringLiteral("Total Bayar"), QStringLiteral("nilaibayar"), 95, CellFormat::Amount},
         {QStringLiteral("Sisa"), QStringLiteral("sisa"), 90, CellFormat::Amount},
         {QStringLiteral("Poin"), QStringLiteral("epoin"), 60, CellFormat::Amount},
         {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
         {QStringLiteral("Tipe Bayar"), QStringLiteral("tipebayar"), 70},
         {QStringLiteral("Jatuh Tempo"), QStringLiteral("jatuhtempo"), 85, CellFormat::Date},
         {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
         {QStringLiteral("Host"), QStringLiteral("host"), 110},
         {QStringLiteral("Kode Sales"), QStringLiteral("kodesales"), 80},
         {QStringLiteral("Nama Sales"), QStringLiteral("namasales"), 130}},
        QStringLiteral("nojual"),
        QStringLiteral("nilaijual"),
        QStringLiteral("select a.kodebrg,b.namabrg,a.jumlah,a.direturn,a.sat as satuan,a.kali,"
                       "a.hargajual,a.disc as totaldisc,a.disk,a.hargaakhir,a.ppn,a.total,"
                       "a.keterangan,b.idbrg from tjual_d a left join tm_barang b on "
                       "a.kodebrg=b.kodebrg where 1=1"),
        QStringLiteral("nojual"),
        {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 110},
         {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 220},
         {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 70, CellFormat::Quantity},
         {QStringLiteral("Direturn"), QStringLiteral("direturn"), 70, CellFormat::Quantity},
         {QStringLiteral("Satuan"), QStringLiteral("satuan"), 60},
         {QStringLiteral("Harga Jual"), QStringLiteral("hargajual"), 90, CellFormat::Amount},
         {QStringLiteral("Disc (Rp)"), QStringLiteral("totaldisc"), 80, CellFormat::Amount},
         {QStringLiteral("Disc (%)"), QStringLiteral("disk"), 60, CellFormat::Number},
         {QStringLiteral("PPN(%)"), QStringLiteral("ppn"), 60, CellFormat::Number},
         {QStringLiteral("Total"), QStringLiteral("total"), 100, CellFormat::Amount},
         {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 200}},
        QStringLiteral("Data Penjualan"),
        &mainState().SalesChanged,
    };
    s.totalLabel = QStringLiteral("Total Penjualan = Rp ");
    s.ownFooter = true;
    s.choiceFilter = DocumentBrowser::payTypeFilter(1);
    s.versionsLine = 5;
    s.listTemplate = QStringLiteral("DataPenjualan");
    s.noSelection = QStringLiteral("Nomor Jual Belum dipilih!");
    s.pageOrderField = QStringLiteral("tgljual");
    s.leanFrom = Lean;
    return s;
}

QLabel *footerLabel(const char *name, const QString &text)
{
    return named(new QLabel(text), name);
}

} // namespace

TFDataPenjualan::TFDataPenjualan(QWidget *parent)
    : DocumentBrowser(setup(), parent), ComboBox1(named(new QComboBox, "ComboBox1")),
      DBGrid3(named(new QTableView, "DBGrid3")),
      BitBtn3(named(new QPushButton(QStringLiteral("Pembayaran")), "BitBtn3")),
      Button1(named(new QPushButton(QStringLiteral("Kirim Ulang WA")), "Button1")),
      Ldiskon(footerLabel("Ldiskon", u"TTL Diskon = Rp 0"_qs)),
      Label12(footerLabel("Label12", u"Total Cash = Rp 0"_qs)),
      Label9(footerLabel("Label9", u"Total Donasi = Rp 0"_qs)),
      Label10(footerLabel("Label10", u"Total Bon = Rp 0"_qs)),
      Label11(footerLabel("Label11", u"PPN Global = Rp 0"_qs)),
      m_payments(new SqlGridModel(
          {{QStringLiteral("Metode"), QStringLiteral("ket"), 120},
           {QStringLiteral("Nilai"), QStringLiteral("nilai"), 100, CellFormat::Amount}},
          this))
{
    for (QPushButton *b : {BtnEdit, BtnHapus, BtnCetak, BtnExport})
        offer(b);
    addButton(BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, &TFDataPenjualan::BitBtn3Click);
    addButton(Button1);
    connect(Button1, &QPushButton::clicked, this, &TFDataPenjualan::Button1Click);

    ComboBox1->setMinimumWidth(140);
    fillSalesPersons();
    // "Semua" (index 0) and an empty combo (-1) set the line to "and 1=1", which keeps it present
    // without narrowing; any other choice binds the chosen name to that line's placeholder.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int choice) {
        if (choice <= 0)
            setFilter(SalesPersonLine, u"and 1=1"_qs);
        else
            setFilter(SalesPersonLine,
                      u"and c.namasales="_qs + QueryLines::placeholder(SalesPersonLine),
                      ComboBox1->itemText(choice));
    });
    addFilter(QStringLiteral("Nama Sales"), ComboBox1);
    for (QLabel *label : {Label11, Label10, Label9, Label12, Ldiskon})
        addFooter(label);

    useCompactRows(DBGrid3);
    DBGrid3->setModel(m_payments);
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_payments->applyWidths(DBGrid3);
    DBGrid3->setMaximumWidth(260);
    auto *payments = new QVBoxLayout;
    payments->addWidget(new QLabel(QStringLiteral("Metode Pembayaran")));
    payments->addWidget(DBGrid3);
    // The payments grid sits beside the lines, limited to 260 pixels so the lines keep most of the
    // width.
    addBesideDetail(payments);
    // Read once: a failed read on every row change would leave the previous sale's payments.
    try {
        // If the read fails, m_categoryVat keeps its default and the error is shown once.
        m_categoryVat = hasCategoryVat(mainState().CN1);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    try {
        showListTotals();
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
    // Called once here so that the payments grid and line columns match the first selected sale.
    documentSelected();
}

// The lines' "Disc (%)" follows the option "disc", "PPN(%)" a category with VAT.
void TFDataPenjualan::showLineColumns()
{
    DBGrid2->setColumnHidden(7, !mainState().OptMergeSameCode);
    DBGrid2->setColumnHidden(8, !m_categoryVat);
}

// Keeps the previous choice across a refill; the signal blocker stops clear() and the refill from
// firing the filter handler. If the chosen name is gone, findText returns -1 and max selects
// "Semua".
void TFDataPenjualan::fillSalesPersons()
{
    const QString chosen = ComboBox1->currentText();
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItem(QStringLiteral("Semua"));
    QSqlQuery q = mainState().CN1.exec(u"select namasales from tsales order by namasales"_qs);
    while (q.next())
        ComboBox1->addItem(q.value(0).toString());
    ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findText(chosen)));
}

bool TFDataPenjualan::mayChange() const
{
    return rightHeldOrSaid(mainState().CanEditSale, QStringLiteral("Edit Penjualan"));
}

void TFDataPenjualan::documentSelected()
{
    showLineColumns(); // the lines were opened again
    const QString number = selectedNumber();
    try {
        // With no sale selected, -1 is bound in place of an empty number.
        m_payments->open(mainState().CN1,
                         u"select ket,nilai from tjualbayar where nojual=:n order by id"_qs,
                         {{u":n"_qs, number.isEmpty() ? QVariant(-1) : QVariant(number)}});
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

namespace {

// Replaced and cancelled sales never count, whatever the list shows.
QString footerHead(const QString &from)
{
    // The sums are in the order of footer(): sales, cash, donation, global VAT, discount and, for
    // "Tempo" sales only, the negated owed amount, which is shown as "Total Bon".
    return u"select sum(a.nilaijual),sum(a.bayarnett),sum(a.nilaidonasi),sum(a.ppng),"
           "sum(a.diskon),sum(case when a.tipebayar='Tempo' then -"_qs
           + owedExpression(u"a"_qs) + u" else 0 end)"_qs + from + u' ' + LiveOnly;
}

} // namespace

QString TFDataPenjualan::footerSql() const
{
    // The footer uses the list's current filters, with LiveOnly already inside the select.
    return filteredStatement(footerSelect());
}

FooterFigures TFDataPenjualan::footer() const
{
    // In the order of the footer's sums.
    return FooterFigures({{Label7, u"Total Penjualan = Rp "_qs},
                          {Label12, u"Total Cash = Rp "_qs},
                          {Label9, u"Total Donasi = Rp "_qs},
                          {Label11, u"PPN Global = Rp "_qs},
                          {Ldiskon, u"TTL Diskon = Rp "_qs},
                          {Label10, u"Total Bon = Rp "_qs}});
}

QString TFDataPenjualan::footerSelect() const
{
    return footerHead(sumsFrom(Joins));
}

void TFDataPenjualan::editDocument(qint64 number)
{
    try {
        // A refusal is shown as a warning and no window opens; a database error from the check or
        // from opening the window is shown as an error.
        if (const auto refusal = editRefusal(mainState().CN1, number)) {
            dialogs().warning(*refusal);
            return;
        }
        editInNewWindow<TFPenjualan>(number, u"Edit Penjualan"_qs);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFDataPenjualan::deleteDocument(qint64 number)
{
    // Cancelling needs the cashier's confirmation naming the sale number.
    if (!dialogs().confirm(QStringLiteral("Yakin Batalkan Penjualan dengan Nomor Jual \"")
                           + QString::number(number) + QStringLiteral("\" ?")))
        return;
    // cancelSale runs inside runWrite with the stock context taken from the main state.
    runWrite([&] { cancelSale(StockContext::of(mainState()), number); });
}

void TFDataPenjualan::printDocument(qint64 number)
{
    reprintSale(mainState(), number, this);
}

void TFDataPenjualan::BitBtn3Click()
{
    const QString number = selectedNumber();
    if (number.isEmpty()) {
        dialogs().warning(QStringLiteral("Nomor Jual Belum dipilih!"));
        return;
    }
    try {
        // No window means nothing is connected; when the window saves a payment, the list is
        // refreshed using the number it reports.
        if (TFPembayaranJual *payment = openSalePayment(number.toLongLong(), this))
            connect(payment, &TFPembayaranJual::paymentSaved, this,
                    [this](qint64 paid) { Refresh(QString::number(paid)); });
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFDataPenjualan::Button1Click()
{
    const QString number = selectedNumber();
    if (number.isEmpty()) {
        dialogs().warning(QStringLiteral("Nomor Jual Belum dipilih!"));
        return;
    }
    try {
        // A false result means the sale has no WA message in the outbox; that case is reported and
        // nothing is sent.
        if (!requeueReceiptMessage(mainState().CN1, number.toLongLong()))
            dialogs().information(
                QStringLiteral("Penjualan %1 tidak punya pesan WA di outbox.").arg(number));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}
