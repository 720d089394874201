/*
 * Checks every way a sale leaves the till as text: receiptLines against golden files per paper
 * width, the outbox and raw printer forms with control characters removed, the message with or
 * without dot-matrix feed lines, the date line under two locales, a reprint read back from the
 * database, outbox rows, PDF invoice and delivery-note templates, and the bytes a CUPS queue
 * receives. sampleSale and layoutOf are the shared fixture; golden files under the test directory
 * hold the expected text. The database tests run once per protocol.
 */
#include "SaveFixture.h"

#include "FileReadBack.h"
#include "MainState.h"
#include "PrinterList.h"
#include "PrinterPort.h"
#include "ReceiptPrint.h"
#include "ReceiptSources.h"
#include "Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

ReceiptLayout layoutOf(int width)
{
    // Every optional print switch is on so the golden receipts cover each optional line; the empty
    // footer entries test that blank footer lines are handled.
    ReceiptLayout l;
    l.width = width;
    l.company = u"TOKO MAJU"_qs;
    l.info1 = u"Jl. Merdeka 1"_qs;
    l.info2 = u"Telp 021-555"_qs;
    l.footer = {u"Terima kasih"_qs, {}, u"Barang tidak dapat ditukar"_qs, {}, {}};
    l.printAddress = true;
    l.printNik = true;
    l.printBill = true;
    l.printDiscount = true;
    l.printLineNumbers = true;
    l.printPoints = true;
    l.vatPercent = 11;
    l.categoryVat = true;
    return l;
}

// A credit sale with every optional line: alias, address, bill, a serial, discounts of
// both kinds, shipping, donation, a deposit payment and points.
ReceiptSale sampleSale()
{
    // The totals agree with one another: 1,252,000 + 24,300 + 6,000 = 1,282,300 sale value, +
    // 10,000 shipping − 2,300 discount = 1,290,000 due, and 40,000 + 1,000,000 paid − 1,290,000 −
    // 2,000 donation = −252,000 remainder.
    ReceiptSale s;
    s.number = 507;
    s.cashier = u"ADMIN"_qs;
    s.dateText = u"10/03/2026 09:30:00"_qs;
    s.memberId = u"M01"_qs;
    s.memberName = u"Ani"_qs;
    s.alias = u"Bu Ani"_qs;
    s.address = u"Jl. Mawar 1"_qs;
    s.city = u"Bogor"_qs;
    s.nik = u"3201"_qs;
    s.paymentType = u"Tempo"_qs;
    s.dueText = u"17/03/2026"_qs;
    s.dueDay = QDate(2026, 3, 17);
    s.bill = 25000;
    s.items = {
        {u"HP"_qs, u"PONSEL A1"_qs, u"garansi"_qs, u"UNIT"_qs, 1, 1200000, 1500, 5, 11, 1252000},
        {u"GULA"_qs, u"GULA PASIR"_qs, {}, u"KG"_qs, Money::fromRaw(15000), 18000, 0, 10, 0, 24300},
        {u"AIR"_qs, u"AIR MINERAL"_qs, {}, u"PCS"_qs, 2, 3000, 0, 0, 0, 6000}};
    // The second serial names a code with no item row on this sale.
    s.serials = {u"IMEI77=HP"_qs, u"IMEI78=HPX"_qs};
    s.saleValue = 1282300;
    s.vat = 0;
    s.shipping = 10000;
    s.donation = 2000;
    s.discount = 2300;
    s.amountDue = 1290000;
    s.payments = {{u"SALDO"_qs, 40000}, {u"TUNAI"_qs, 1000000}};
    s.depositAfter = 10000;
    s.remainder = -252000;
    s.lineDiscounts = 1500;
    s.points = 128;
    s.totalPoints = 138;
    return s;
}

QString golden(const QString &path)
{
    QFile file(path);
    // A file that will not open is recorded as a failure and compared as empty text, so the loop
    // goes on to the other widths.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Golden receipts: receipts/<width>.txt is the sample sale's receipt at that width.
TEST(SaleReceipt, TextReceiptMatchesTheGoldenFiles)
{
    const QDir folder(QStringLiteral(VERDAN_TEST_DIR "/receipts"));
    const QStringList files = folder.entryList({u"*.txt"_qs});
    // Exactly three widths are expected, so a golden file added or lost shows up here.
    ASSERT_EQ(files.size(), 3);
    for (const QString &name : files) {
        // The width comes from the file's base name, for example 40 from 40.txt; the trailing
        // newline matches how the file ends.
        const int width = QFileInfo(name).baseName().toInt();
        EXPECT_EQ(receiptLines(layoutOf(width), sampleSale()).join(u'\n') + u'\n',
                  golden(folder.filePath(name)))
            << name.toStdString();
    }
}

TEST(SaleReceipt, OutboxAndRawTextsDropControlCharacters)
{
    const QStringList lines{u"  TOKO\x1b@ MAJU "_qs, u"Nomor : 1\r"_qs, {}};
    // The outbox form trims each line, removes ESC and CR, and ends every line, the empty one too,
    // with "<>".
    EXPECT_EQ(outboxText(lines), u"TOKO@ MAJU<>Nomor : 1<><>"_qs);
    // The raw form keeps each line's spaces, removes the control characters, and appends five
    // lines holding a single space as paper feed.
    EXPECT_EQ(rawReceiptText(lines), u"  TOKO@ MAJU \nNomor : 1\n\n \n \n \n \n "_qs);
}

// A receipt printed on "Dot Matrix" sends its paper feed along in the message.
TEST(SaleReceipt, TheMessageOfADotMatrixReceiptKeepsItsFeedLines)
{
    MainState state;
    const QStringList lines{u"TOKO"_qs};
    struct Case {
        const char16_t *printer;
        bool printed;
        const char16_t *message;
    };
    for (const Case &c :
         {Case{u"Dot Matrix", true, u"TOKO<><><><><><>"}, Case{u"Dot Matrix", false, u"TOKO<>"},
          Case{u"Thermal", true, u"TOKO<>"}}) {
        state.PrinterKind = QString::fromUtf16(c.printer);
        // Only a printed dot-matrix receipt gets five extra "<>" feed markers, the same five feed
        // lines rawReceiptText adds.
        EXPECT_EQ(receiptMessage(state, lines, c.printed), QString::fromUtf16(c.message))
            << state.PrinterKind.toStdString() << c.printed;
    }
}

// The receipt prints the system's long time without the time zone Qt adds, so the line
// fits a 32-column receipt.
TEST(SaleReceipt, TheDateLineHasNoTimeZone)
{
    // The default locale is saved here and restored after the loop so later tests do not run under
    // the last case's locale.
    const QLocale previous;
    const struct {
        QLocale locale;
        QTime printed;
        const char16_t *line;
    } cases[] = {
        {QLocale(QLocale::Indonesian, QLocale::Indonesia), QTime(9, 30, 5),
         u"Tanggal    : 10/03/26 09.30.05"},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(14, 7, 5),
         u"Tanggal    : 3/10/26 2:07:05 PM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        SaleDocument sale;
        sale.memberId = u"1"_qs;
        sale.saleDate = QDateTime(QDate(2026, 3, 10), QTime(8, 0));
        // The print time passed last, not the sale's 08:00, is what appears on the line, with the
        // locale's short date and long time.
        const ReceiptSale receipt =
            receiptOfSave(sale, SavedSale{}, {}, Money(), u"ADMIN"_qs,
                          QDateTime(QDate(2026, 3, 10), c.printed));
        const QStringList lines = receiptLines(layoutOf(32), receipt);
        EXPECT_TRUE(lines.contains(QString::fromUtf16(c.line))) << lines.join(u'\n').toStdString();
    }
    QLocale::setDefault(previous);
}

using ReceiptOfSale = SaveFixture;

// The reprint reads the stored sale: reprints/<width>.txt is a saved sale printed again.
TEST_P(ReceiptOfSale, ReprintMatchesTheGoldenFiles)
{
    // The member's address, city and nik are set to those of sampleSale so the reprint can share
    // the golden layout.
    db().execute(u"update tmember set alamat='Jl. Mawar 1',kota='Bogor',nik='3201' "
                 "where idmember='M01'"_qs);
    SaleLine soap = line(u"SBN"_qs, 2);
    soap.note = u"wangi"_qs;
    SaleDocument doc =
        sale({soap, line(u"AIR"_qs, 1)}, {{u"SALDO"_qs, 6000}, {u"TUNAI"_qs, 10000}});
    doc.alias = u"Bu Ani"_qs;
    doc.shipping = 1000;
    // sale() has already computed the totals, so shipping added afterwards must be added to the
    // amount due by hand.
    doc.totals.amountDue += doc.shipping;
    const SavedSale saved = save(doc);
    const std::optional<ReceiptSale> stored = readStoredSale(db(), saved.number, u"ADMIN"_qs);
    ASSERT_TRUE(stored.has_value());
    const QDir folder(QStringLiteral(VERDAN_TEST_DIR "/reprints"));
    const QStringList files = folder.entryList({u"*.txt"_qs});
    ASSERT_FALSE(files.isEmpty());
    // The golden files hold the "mysql" date line: the edit time; "sqlite-3" prints the
    // sale's own time in its shorter form.
    const QString mysqlDate = u"Tanggal    : 10/03/2026 03:00:00"_qs;
    // Only the date line differs by protocol, so the golden text is rewritten for "sqlite-3"
    // before comparing.
    const QString dateLine =
        db().dialect().isMySql() ? mysqlDate : u"Tanggal    : 10-03-26 09:30:00"_qs;
    for (const QString &name : files) {
        const int width = QFileInfo(name).baseName().toInt();
        EXPECT_EQ(receiptLines(layoutOf(width), *stored).join(u'\n') + u'\n',
                  golden(folder.filePath(name)).replace(mysqlDate, dateLine))
            << name.toStdString();
    }

    // With no payments the sale stays on credit, so the reprint must show a due date, in a form
    // that depends on the protocol.
    SaleDocument credit = sale({line(u"SBN"_qs, 1)}, {});
    const std::optional<ReceiptSale> owed = readStoredSale(db(), save(credit).number, u"ADMIN"_qs);
    ASSERT_TRUE(owed.has_value());
    EXPECT_TRUE(receiptLines(layoutOf(40), *owed)
                    .contains(db().dialect().isMySql() ? u"Jatuh Tempo: 17-03-26"_qs
                                                       : u"Jatuh Tempo: 17-03-26 00:00:00"_qs));
    // A sale number that was never stored gives no receipt rather than an empty one.
    EXPECT_FALSE(readStoredSale(db(), 99, u"ADMIN"_qs).has_value());
}

// The outbox takes a receipt message for a number of ten characters or more only.
TEST_P(ReceiptOfSale, OutboxRowsForLongEnoughNumbers)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 30));
    EXPECT_FALSE(queueReceiptMessage(db(), 1, u"0"_qs, u"x<>"_qs, now));
    // Nine characters are too few; the ten-character number below is the shortest accepted.
    EXPECT_FALSE(queueReceiptMessage(db(), 1, u"081234567"_qs, u"x<>"_qs, now));
    EXPECT_TRUE(queueReceiptMessage(db(), 2, u"0812345678"_qs, u"TOKO<>"_qs, now));
    EXPECT_EQ(column(db(), u"select tujuan from toutbox"_qs), QStringList{u"0812345678"_qs});
    // Fields in order: message, terminal, sale number, description and status.
    EXPECT_EQ(figures(db(), u"select isi,terminal,nomor,ket,sts from toutbox"_qs),
              QStringList{u"TOKO<>|WA|2|Penjualan|antrian"_qs});
    EXPECT_EQ(db().dialect().readDateTime(db().scalar(u"select tgl from toutbox"_qs)), now);
    EXPECT_EQ(money(u"select count(*) from tantrian"_qs), Money()) << "no central copy";
}

TEST_P(ReceiptOfSale, InvoiceTemplatePrintsTheSale)
{
    // Both templates are copied into the work folder's Report folder before either export.
    QDir(workFolder()).mkdir(u"Report"_qs);
    for (const QString &name : {SaleInvoiceTemplate, DeliveryNoteTemplate})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/") + name + u".lrf"_qs,
                                workFolder() + u"/Report/"_qs + name + u".lrf"_qs));
    const QString invoice = workFolder() + u"/faktur.pdf"_qs;
    const QString note = workFolder() + u"/sj.pdf"_qs;
    const ReportData data = saleReportData(sampleSale(), u"0812"_qs, layoutOf(40));
    ASSERT_TRUE(Report::exportTo(SaleInvoiceTemplate, data, ExportFormat::Pdf, invoice));
    ASSERT_TRUE(Report::exportTo(DeliveryNoteTemplate, data, ExportFormat::Pdf, note));
    const QString text = pdfPages(invoice).join(u'\f').simplified();
    // 1,292,000 is the 1,290,000 due plus the 2,000 donation.
    for (const QString &part : {u"TOKO MAJU"_qs, u"507"_qs, u"M01 / Ani"_qs, u"PONSEL A1"_qs,
                                u"1,252,000"_qs, u"1,292,000"_qs, u"-252,000"_qs})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(u"Pembayaran : Tempo, Jatuh Tempo : 17/03/2026"_qs))
        << text.toStdString();

    // Paid in full: no terms on the paper.
    ReceiptSale paid = sampleSale();
    paid.paymentType = u"Lunas"_qs;
    paid.remainder = 0;
    ASSERT_TRUE(Report::exportTo(SaleInvoiceTemplate, saleReportData(paid, {}, layoutOf(40)),
                                 ExportFormat::Pdf, invoice));
    const QString paidText = pdfPages(invoice).join(u'\f').simplified();
    EXPECT_TRUE(paidText.contains(u"PONSEL A1"_qs)) << paidText.toStdString();
    EXPECT_FALSE(paidText.contains(u"Jatuh Tempo"_qs)) << paidText.toStdString();
    const QString delivery = pdfPages(note).join(u'\f').simplified();
    for (const QString &part : {u"Jl. Mawar 1"_qs, u"GULA PASIR"_qs, u"0812"_qs})
        EXPECT_TRUE(delivery.contains(part)) << part.toStdString() << "\n"
                                             << delivery.toStdString();
}

// "Dot Matrix" sends the receipt's text to the printer as it stands, with the feed lines and
// without the control characters a note could carry.
TEST_P(ReceiptOfSale, DotMatrixBytesReachThePrinter)
{
    // Without the port variable the test skips, unless VERDAN_REQUIRE_CUPS makes a missing server
    // a failure.
    if (!qEnvironmentVariableIsSet("VERDAN_TEST_RECEIPT_PORT")) {
        if (qEnvironmentVariableIsSet("VERDAN_REQUIRE_CUPS"))
            FAIL() << "the test CUPS server is not configured";
        GTEST_SKIP() << "no test CUPS server; run scripts/test.sh";
    }
    // Jobs left in the "receipt" queue are cancelled first so nextJob returns this receipt's
    // bytes.
    cupsCancelJob("receipt", CUPS_JOBID_ALL);
    PrinterPort port(quint16(qEnvironmentVariableIntValue("VERDAN_TEST_RECEIPT_PORT")));
    ASSERT_TRUE(port.listening());
    state().PrinterKind = u"Dot Matrix"_qs;
    state().PrinterIndex = int(systemPrinterNames().indexOf(u"receipt"_qs));
    ReceiptSale sale = sampleSale();
    // The literal is split so that the hex escape stops at \x1b instead of taking the "a" as a
    // further hex digit; with the ESC removed the note reads "garansi" again, which is why the
    // bytes can be compared with the unchanged sampleSale.
    sale.items[0].note = u"gar\x1b"
                         "ansi"_qs;
    const QStringList lines = printSaleReceipt(state(), layoutOf(40), sale, {}, nullptr);
    const QByteArray bytes = port.nextJob();
    EXPECT_EQ(bytes, rawReceiptText(receiptLines(layoutOf(40), sampleSale())).toUtf8());
    EXPECT_FALSE(bytes.contains('\x1b'));
    EXPECT_EQ(lines.size(), receiptLines(layoutOf(40), sampleSale()).size());
}

} // namespace

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReceiptOfSale);
