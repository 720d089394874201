/*
 * Builds the five-tab options dialog and loads it from the main state: fill puts optionFormOf(s,
 * s) into the controls, then the product categories and the VAT grid are read from the database.
 * The handlers are connected only after loading, so filling the controls triggers none of them.
 * The VAT Tambah and Hapus buttons write to the database at once. Everything else waits for Apply,
 * which collects the controls into an OptionForm and hands it to saveOptions with the connection,
 * the settings file and the main state.
 */
#include "uoption.h"

#include "CategoryVat.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "IniFile.h"
#include "MainState.h"
#include "PrinterList.h"
#include "RefreshingComboBox.h"
#include "StationRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

TFOption::TFOption(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      PageControl1(new QTabWidget), BitBtn1(new QPushButton(QStringLiteral("&Apply"))),
      BitBtn2(new QPushButton(QStringLiteral("&Tutup")))
{
    setObjectName(QStringLiteral("FOption"));
    setWindowTitle(QStringLiteral("Option"));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    PageControl1->addTab(printerPage(), QStringLiteral("Printer && Utilitas"));
    PageControl1->addTab(companyPage(), QStringLiteral("Info Perusahaan"));
    PageControl1->addTab(transactionPage(), QStringLiteral("Transaksi"));
    PageControl1->addTab(displayPage(), QStringLiteral("Customer Display"));
    PageControl1->addTab(vatPage(), QStringLiteral("PPN"));

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(BitBtn1, QDialogButtonBox::ApplyRole);
    buttons->addButton(BitBtn2, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(buttons);

    // Must come before connectHandlers so that filling the controls raises no handler.
    FormCreate();
    connectHandlers();
    EnterOrder::followingTabOrder(this);
}

void TFOption::connectHandlers()
{
    // activated fires only on a user's choice, so fill's setCurrentIndex does not reload the
    // papers.
    connect(cbPrinter, &QComboBox::activated, this, &TFOption::cbPrinterSelect);
    connect(cbJenis, &QComboBox::currentTextChanged, this, &TFOption::cbJenisChange);
    connect(ccair, &QCheckBox::toggled, this, &TFOption::ccairChange);
    for (QLineEdit *amount : {estandar, epromo}) {
        connect(amount, &QLineEdit::textChanged, this,
                [amount] { mainState().FormatThousandsEdit(amount); });
        // The handler only covers later edits; this call formats the values that fill already put
        // in.
        mainState().FormatThousandsEdit(amount);
    }
    connect(BitBtn3, &QPushButton::clicked, this, &TFOption::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFOption::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFOption::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFOption::BitBtn6Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TFOption::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TFOption::BitBtn10Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFOption::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFOption::FormCreate()
{
    const MainState &s = mainState();
    fill(optionFormOf(s, s));
    ccairChange(ccair->isChecked());
    loadCategories();
    refreshVatGrid();
    PageControl1->setCurrentIndex(0);
}

void TFOption::loadPapers(int printerIndex)
{
    // Cleared first, so an index outside the system printer list leaves an empty paper list rather
    // than the old printer's papers.
    cbPaper->clear();
    const QStringList printers = systemPrinterNames();
    if (printerIndex < 0 || printerIndex >= printers.size())
        return;
    // The index is taken to be a position in systemPrinterNames; the paper sizes come from that
    // printer's QPrinterInfo.
    for (const QPageSize &size :
         QPrinterInfo::printerInfo(printers[printerIndex]).supportedPageSizes())
        cbPaper->addItem(size.name());
}

void TFOption::loadCategories()
{
    QSqlQuery q = mainState().CN1.exec(
        QStringLiteral("select kategori from tm_barang group by kategori order by kategori"));
    while (q.next()) {
        const QString category = q.value(0).toString();
        // Items with no category are skipped. The VAT combo gets each name as stored, while the
        // no-stock combo gets it upper-cased. Both are appended to, so this runs once, from
        // FormCreate.
        if (category.isEmpty())
            continue;
        ComboBox2->addItem(category);
        ComboBox1->addItem(category.toUpper());
    }
}

void TFOption::refreshVatGrid()
{
    // Rebuilt from scratch after each VAT change, so the grid always matches the table's sorted
    // rows.
    DBGrid3->setRowCount(0);
    QSqlQuery q = mainState().CN1.exec(
        QStringLiteral("select kategori, ppn from tppnkategori order by kategori"));
    while (q.next()) {
        const int row = DBGrid3->rowCount();
        DBGrid3->insertRow(row);
        DBGrid3->setItem(row, 0, new QTableWidgetItem(q.value(0).toString()));
        DBGrid3->setItem(row, 1, new QTableWidgetItem(q.value(1).toString()));
    }
    // Selecting the first row gives Hapus a target; with an empty table currentRow stays -1.
    if (DBGrid3->rowCount() > 0)
        DBGrid3->setCurrentCell(0, 0);
}

void TFOption::cbPrinterSelect(int index)
{
    loadPapers(index);
    // Clears the paper text so a paper name typed for the previous printer does not stay.
    cbPaper->clearEditText();
}

void TFOption::cbJenisChange(const QString &kind)
{
    // Inkjet disables the font, size and margin fields and EMC. Dot Matrix disables the same four
    // but keeps EMC. Any other kind enables all five.
    const bool inkjet = kind == u"Inkjet";
    const bool dotMatrix = kind == u"Dot Matrix";
    for (QWidget *w : std::initializer_list<QWidget *>{CbFName, cbFSize, ELM, ETM})
        w->setEnabled(!inkjet && !dotMatrix);
    EMC->setEnabled(!inkjet);
}

void TFOption::ccairChange(bool ticked)
{
    cbtglcair->setEnabled(ticked);
    Esaldo->setEnabled(ticked);
}

void TFOption::BitBtn3Click()
{
    const auto &choosePort = stationRegistry().choosePort;
    // choosePort may be unset, and an empty result means nothing was chosen; in both cases the
    // list is left as it is.
    if (!choosePort)
        return;
    if (const QString port = choosePort(this); !port.isEmpty())
        ListBox1->addItem(port);
}

void TFOption::BitBtn4Click()
{
    // Deleting the item takes it out of the list; with no current item this deletes nullptr and
    // does nothing.
    delete ListBox1->currentItem();
}

void TFOption::BitBtn5Click()
{
    const QString category = ComboBox1->currentText();
    // Empty names and names already in the list (exact match) are not added.
    if (!category.isEmpty() && ListBox2->findItems(category, Qt::MatchExactly).isEmpty())
        ListBox2->addItem(category);
}

void TFOption::BitBtn6Click()
{
    delete ListBox2->currentItem();
}

void TFOption::BitBtn9Click()
{
    MainState &s = mainState();
    const QString category = ComboBox2->currentText();
    try {
        // Writes straight to the database; only the Added outcome reaches the grid refresh below.
        switch (addCategoryVat(s.CN1, category, Edit3->text(), s.CategoryVat)) {
        case CategoryVatAdd::NotAPercent:
            dialogs().information(QStringLiteral("PPN Harus lebih dari 0%!"));
            return;
        case CategoryVatAdd::AlreadyThere:
            dialogs().information(QStringLiteral("Kategori: ") + category
                                  + QStringLiteral(" sudah ada!"));
            return;
        case CategoryVatAdd::Added:
            break;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    refreshVatGrid();
}

void TFOption::BitBtn10Click()
{
    const int row = DBGrid3->currentRow();
    // -1 means no row is selected, as with an empty grid.
    if (row < 0)
        return;
    const QString category = DBGrid3->item(row, 0)->text();
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Ppn Kategori : ") + category
                           + QStringLiteral("?")))
        return;
    MainState &s = mainState();
    try {
        removeCategoryVat(s.CN1, category, s.CategoryVat);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    refreshVatGrid();
}

void TFOption::BitBtn1Click()
{
    MainState &s = mainState();
    try {
        IniFile ini(IniFile::pathIn(s.WorkFolder));
        // A non-empty problem text means saveOptions refused; the warning is shown and the dialog
        // stays open so the entry can be corrected.
        const QString problem = saveOptions(s.CN1, ini, collect(), s, s);
        if (!problem.isEmpty()) {
            dialogs().warning(problem);
            return;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    } catch (const std::exception &e) {
        // Same message as the connection window's: a save that throws leaves the earlier settings
        // in effect.
        dialogs().error(QStringLiteral("Setting tidak tersimpan, yang lama tetap berlaku. ")
                        + QString::fromUtf8(e.what()));
        return;
    }
    dialogs().information(QStringLiteral("Update Setting berhasil disimpan!"));
}
