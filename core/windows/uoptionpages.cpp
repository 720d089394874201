// The pages of the options window.
#include "uoption.h"

#include "FolderField.h"
#include "NamedWidgets.h"
#include "PrinterList.h"
#include "RefreshingComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLineEdit *lineEdit(const char *name)
{
    // Wraps a new QLineEdit with named() and passes the name through. The page builders below also
    // keep the returned pointer in a member.
    return named(new QLineEdit, name);
}

// Pasted text passes a validator too, unlike a filter of typed keys.
QLineEdit *numberEdit(const char *name, int maxDigits)
{
    QLineEdit *edit = lineEdit(name);
    // The pattern \d{0,N} allows digits only, none up to maxDigits. With 3, "120" passes, a fourth
    // digit is refused and "12a" is refused. An empty field also passes, so callers must accept
    // empty text. The validator is parented to the edit and goes with it.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(maxDigits)), edit));
    return edit;
}

QComboBox *choiceBox(const char *name, const QStringList &choices)
{
    QComboBox *box = named(new QComboBox, name);
    // Items keep the list's order, and a non-editable box that gets items while empty makes index
    // 0 current.
    box->addItems(choices);
    return box;
}

QWidget *withSuffix(QWidget *field, const QString &suffix)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    // Zero margins keep this row level with plain fields in the same form. The trailing stretch
    // stops the field from spreading across the row, so the unit label sits right after it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(new QLabel(suffix));
    layout->addStretch();
    return row;
}

} // namespace

// Creates the printer and folder fields and stores each one in its TFOption member before laying
// them out, so those members are valid only after this method has run.
QWidget *TFOption::printerPage()
{
    cbPrinter = named(new RefreshingComboBox(systemPrinterNames), "cbPrinter");
    cbPaper = named(new QComboBox, "cbPaper");
    // Editable with no items, so the paper size is whatever text is typed or set later.
    cbPaper->setEditable(true);
    cbJenis = choiceBox("cbJenis", printerKinds());
    EMC = numberEdit("EMC", 3);
    CbFName = named(new QComboBox, "CbFName");
    CbFName->setEditable(true);
    // Lists every family the font database reports. Because the box is editable, a name that is
    // not listed can still be entered.
    CbFName->addItems(QFontDatabase::families());
    cbFSize = named(new QComboBox, "cbFSize");
    cbFSize->setEditable(true);
    // Offers sizes 5 to 14, ten entries. Typed text is limited below to two digits, so 0 or 15 to
    // 99 can still be entered by hand.
    for (int size = 5; size <= 14; ++size)
        cbFSize->addItem(QString::number(size));
    // This must follow setEditable(true): QComboBox only applies a validator to its line edit,
    // which exists once the box is editable.
    cbFSize->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"\\d{0,2}"_qs), cbFSize));
    ELM = numberEdit("ELM", 3);
    ETM = numberEdit("ETM", 3);
    DirectoryEdit1 = lineEdit("DirectoryEdit1");
    DirectoryEdit2 = lineEdit("DirectoryEdit2");
    DirectoryEdit3 = lineEdit("DirectoryEdit3");

    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Printer Name"), cbPrinter);
    form->addRow(QStringLiteral("Paper Size"), cbPaper);
    form->addRow(QStringLiteral("Jenis Printer"), cbJenis);
    form->addRow(QStringLiteral("Max Char"), EMC);
    form->addRow(QStringLiteral("Font Name"), CbFName);
    form->addRow(QStringLiteral("Font Size"), cbFSize);
    form->addRow(QStringLiteral("Left Margin"), ELM);
    form->addRow(QStringLiteral("Top Margin"), ETM);
    form->addRow(QStringLiteral("Folder Backup"),
                 folderField(DirectoryEdit1, QStringLiteral("Folder Backup")));
    form->addRow(QStringLiteral("Folder Gambar"),
                 folderField(DirectoryEdit2, QStringLiteral("Folder Gambar")));
    form->addRow(QStringLiteral("Folder DB"),
                 folderField(DirectoryEdit3, QStringLiteral("Folder DB")));
    return page;
}

QWidget *TFOption::companyPage()
{
    ENama = lineEdit("ENama");
    EInfo1 = lineEdit("EInfo1");
    EInfo2 = lineEdit("EInfo2");
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Nama"), ENama);
    form->addRow(QStringLiteral("Info 1"), EInfo1);
    form->addRow(QStringLiteral("Info 2"), EInfo2);
    // The five footer fields are also appended to footerEdits in order, so footerEdits[0] is "ef1"
    // and footerEdits[4] is "ef5". Each call appends five more.
    for (int i = 1; i <= 5; ++i) {
        // The name is built at run time; i = 3 gives "ef3". toLatin1() makes a temporary, so the
        // constData() pointer is valid only for this full expression.
        QLineEdit *edit = lineEdit(QStringLiteral("ef%1").arg(i).toLatin1().constData());
        footerEdits << edit;
        form->addRow(QStringLiteral("Footer %1").arg(i), edit);
    }
    return page;
}

QWidget *TFOption::transactionPage()
{
    // Builds the four sub-pages in tab order. Each builder fills its own members, so this call is
    // what creates every transaction field.
    auto *pages = named(new QTabWidget, "PageControl2");
    pages->addTab(generalPage(), QStringLiteral("Umum"));
    pages->addTab(purchasePage(), QStringLiteral("Pembelian"));
    pages->addTab(salesPage(), QStringLiteral("Penjualan"));
    pages->addTab(noStockPage(), QStringLiteral("Kategori Tanpa Stok"));
    return pages;
}

QWidget *TFOption::generalPage()
{
    ctgl = checkBox("ctgl", QStringLiteral("Aktifkan Tanggal Transaksi"));
    // Due days accept up to four digits (0 to 9999) and are shown with a day suffix. Esaldo below
    // accepts up to fifteen digits.
    ejatuh = numberEdit("ejatuh", 4);
    Chj1 = checkBox("Chj1", QStringLiteral("Tampilkan Harga Jual 1 List Barang"));
    Chj2 = checkBox("Chj2", QStringLiteral("Tampilkan Harga Jual 2 List Barang"));
    Chj3 = checkBox("Chj3", QStringLiteral("Tampilkan Harga Jual 3 List Barang"));
    ccair = checkBox("ccair", QStringLiteral("Penambahan Saldo Otomatis"));
    cbtglcair = choiceBox("cbtglcair", depositPayoutDays());
    Esaldo = numberEdit("Esaldo", 15);
    csatuan = checkBox("csatuan", QStringLiteral("Tampilkan isi satuan di pembelian/penjualan"));
    centerkode = checkBox("centerkode",
                          QStringLiteral("Tekan Enter di Kode Barang langsung ke list barang"));

    // cbtglcair, the currency label and Esaldo share one form row; zero margins keep that row
    // level with single-field rows.
    auto *payout = new QWidget;
    auto *payoutRow = new QHBoxLayout(payout);
    payoutRow->setContentsMargins(0, 0, 0, 0);
    payoutRow->addWidget(cbtglcair);
    payoutRow->addWidget(new QLabel(QStringLiteral("Rp")));
    payoutRow->addWidget(Esaldo);

    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    // addRow(widget) with no label lets each check box span the whole form row.
    form->addRow(ctgl);
    form->addRow(QStringLiteral("Std Jatuh Tempo"), withSuffix(ejatuh, QStringLiteral("hari")));
    form->addRow(Chj1);
    form->addRow(Chj2);
    form->addRow(Chj3);
    form->addRow(ccair);
    form->addRow(QStringLiteral("All Member setiap tgl"), payout);
    form->addRow(csatuan);
    form->addRow(centerkode);
    return page;
}

QWidget *TFOption::purchasePage()
{
    // Both boxes take their items from the given lists, so a stored index refers to that list's
    // order.
    cbupdatehb = choiceBox("cbupdatehb", purchasePriceUpdateChoices());
    cbsm = choiceBox("cbsm", purchaseStockTargetChoices());
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Update harga beli dari "), cbupdatehb);
    form->addRow(QStringLiteral("Stok masuk ke "), cbsm);
    return page;
}

QWidget *TFOption::salesPage()
{
    cDiskon = checkBox("cDiskon", QStringLiteral("Aktifkan Diskon"));
    CHargajual = checkBox("CHargajual", QStringLiteral("Aktifkan Edit Harga Jual "));
    cgojml = checkBox("cgojml", QStringLiteral("Fokus ke Jumlah setelah input barang"));
    cth = checkBox("cth", QStringLiteral("Wajib Lunas"));
    Edenda = lineEdit("Edenda");
    // Allows up to three digits, then optionally a point or comma and up to four decimals: "2,5"
    // and "100.1250" pass, while "1000" and "2.12345" do not. A trailing separator such as "5."
    // also matches, as do "." and empty text.
    Edenda->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"\\d{0,3}([.,]\\d{0,4})?"_qs), Edenda));
    cbsistempoin = choiceBox("cbsistempoin", pointSystemChoices());
    cspoin = choiceBox("cspoin", pointConditionChoices());
    cbcekpoin = choiceBox("cbcekpoin", pointSourceChoices());
    estandar = lineEdit("estandar");
    epromo = lineEdit("epromo");
    // Amounts allow up to twenty characters made of digits, points and commas. The pattern checks
    // only the character set and the length, not where the separators fall.
    for (QLineEdit *amount : {estandar, epromo})
        amount->setValidator(
            new QRegularExpressionValidator(QRegularExpression(u"[\\d.,]{0,20}"_qs), amount));
    // Epitem accepts up to six digits and Enpoin up to twelve.
    Epitem = numberEdit("Epitem", 6);
    Enpoin = numberEdit("Enpoin", 12);

    // This layout has no parent until columns->addLayout adopts it below. The form then sits on
    // the left and the check-box column on the right.
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Denda "), withSuffix(Edenda, QStringLiteral("%")));
    fields->addRow(QStringLiteral("Sistem Poin"), cbsistempoin);
    fields->addRow(QStringLiteral("Syarat Poin"), cspoin);
    fields->addRow(QStringLiteral("Poin diambil dari"), cbcekpoin);
    fields->addRow(QStringLiteral("Standar Rp"), estandar);
    fields->addRow(QStringLiteral("Promo Rp"), epromo);
    fields->addRow(QStringLiteral("Kelipatan Poin"),
                   withSuffix(Epitem, QStringLiteral("Item Barang")));
    fields->addRow(QStringLiteral("Nilai 1 Poin"), Enpoin);

    ccetakpoin = checkBox("ccetakpoin", QStringLiteral("Cetak Poin"));
    cprev = checkBox("cprev", QStringLiteral("Cetak tanpa preview"));
    ctag = checkBox("ctag", QStringLiteral("Cetak Tagihan"));
    ccalamat = checkBox("ccalamat", QStringLiteral("Cetak Alamat"));
    clangsungcari =
        checkBox("clangsungcari",
                 QStringLiteral("Jika kode barang tidak ditemukan langsung menuju pencarian nama"));
    ccnik = checkBox("ccnik", QStringLiteral("Cetak NIK"));
    cnokosong = checkBox("cnokosong", QStringLiteral("Tidak diizinkan Jual jika stok kosong"));
    csurat = checkBox("csurat", QStringLiteral("Cetak Surat Jalan"));
    cdisc = checkBox("cdisc", QStringLiteral("Kode Sama Berkumpul"));
    ctidakrugi = checkBox("ctidakrugi", QStringLiteral("Tidak diizinkan menjual barang rugi"));
    ccetakdisk = checkBox("ccetakdisk", QStringLiteral("Cetak Diskon"));
    cnoitem = checkBox("cnoitem", QStringLiteral("Cetak nomor urut item nota"));

    auto *ticks = new QVBoxLayout;
    // The boxes stack in this list's order, not in the order they were created. The stretch after
    // them pushes them to the top.
    for (QCheckBox *box :
         {cDiskon, CHargajual, cgojml, cth, ccetakpoin, cprev, ctag, ccalamat, clangsungcari, ccnik,
          cnokosong, csurat, cdisc, ctidakrugi, ccetakdisk, cnoitem})
        ticks->addWidget(box);
    ticks->addStretch();

    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    columns->addLayout(fields);
    columns->addLayout(ticks);
    return page;
}

QWidget *TFOption::noStockPage()
{
    ComboBox1 = named(new QComboBox, "ComboBox1");
    ListBox2 = named(new QListWidget, "ListBox2");
    BitBtn5 = button("BitBtn5", QStringLiteral("Tambah"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Hapus"));
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // The combo and "Tambah" sit on row 0 and the label on row 1. The list and "Hapus" share row
    // 2, with the button aligned to the top so it stays level with the list's upper edge.
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(BitBtn5, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kategori Barang")), 1, 0);
    grid->addWidget(ListBox2, 2, 0);
    grid->addWidget(BitBtn6, 2, 1, Qt::AlignTop);
    return page;
}

QWidget *TFOption::displayPage()
{
    ListBox1 = named(new QListWidget, "ListBox1");
    BitBtn3 = button("BitBtn3", QStringLiteral("Tambah"));
    BitBtn4 = button("BitBtn4", QStringLiteral(" Hapus "));
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("List Com Port")), 0, 0);
    // The list spans rows 1 to 3 of column 0, so the buttons in rows 1 and 2 sit beside its upper
    // part.
    grid->addWidget(ListBox1, 1, 0, 3, 1);
    grid->addWidget(BitBtn3, 1, 1);
    grid->addWidget(BitBtn4, 2, 1);
    return page;
}

QWidget *TFOption::vatPage()
{
    ComboBox2 = named(new QComboBox, "ComboBox2");
    ComboBox2->setEditable(true);
    // VAT per category accepts at most two digits (0 to 99), while the global VAT below accepts
    // three (0 to 999).
    Edit3 = numberEdit("Edit3", 2);
    BitBtn9 = button("BitBtn9", QStringLiteral("Tambah"));
    BitBtn10 = button("BitBtn10", QStringLiteral("Hapus"));
    // The table starts with zero rows and two columns. Rows are read-only and selected whole, one
    // at a time, so a selection always names exactly one category row.
    DBGrid3 = named(new QTableWidget(0, 2), "DBGrid3");
    DBGrid3->setHorizontalHeaderLabels({QStringLiteral("Kategori"), QStringLiteral("PPN (%)")});
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid3->horizontalHeader()->setStretchLastSection(true);

    auto *byCategory = new QWidget;
    auto *grid = new QGridLayout(byCategory);
    grid->addWidget(new QLabel(QStringLiteral("Kategori")), 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("PPN")), 1, 0);
    grid->addWidget(withSuffix(Edit3, QStringLiteral("%")), 1, 1);
    grid->addWidget(BitBtn9, 0, 2);
    grid->addWidget(BitBtn10, 1, 2);
    // The table spans all three columns of row 2, below the inputs and their buttons.
    grid->addWidget(DBGrid3, 2, 0, 1, 3);

    eppng = numberEdit("eppng", 3);
    auto *global = new QWidget;
    auto *form = new QFormLayout(global);
    form->addRow(QStringLiteral("PPN Global (%)"), eppng);

    auto *pages = named(new QTabWidget, "PageControl3");
    pages->addTab(byCategory, QStringLiteral("PPN Kategori"));
    pages->addTab(global, QStringLiteral("PPN Global"));
    return pages;
}
