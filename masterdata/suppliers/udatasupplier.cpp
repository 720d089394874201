/*
 * Builds the supplier master window from the shared tsupplier description and a layout of list
 * query, two search edits and grid columns. It then adds an Excel import button beside the
 * existing BitBtn3. A supplier saved without a code gets one taken from the clock.
 */
#include "udatasupplier.h"

#include "Clock.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "PartnerImport.h"
#include "SheetImportRun.h"
#include "SupplierTable.h"

#include <QLayout>
#include <QLineEdit>

namespace {

MasterWindowLayout supplierLayout()
{
    // The query lines keep "1=1" placeholders so that conditions can follow them. Edit1 searches
    // kodesupplier, eCari searches namasupplier, and the list is ordered by name.
    return {
        QStringLiteral("FDataSupplier"),
        QStringLiteral("Data Supplier"),
        {QStringLiteral("Select * from tsupplier where 1=1"), QStringLiteral("and 1=1"),
         QStringLiteral("and 1=1"), QStringLiteral("order by namasupplier")},
        {{QStringLiteral("Kode/Nama"), QStringLiteral("Edit1"), QStringLiteral("kodesupplier"), 2},
         {QStringLiteral("/"), QStringLiteral("eCari"), QStringLiteral("namasupplier"), 1}},
        3,
        false,
        {{QStringLiteral(" Kode Supplier"), QStringLiteral("KodeSupplier"), 90},
         {QStringLiteral("Nama Supplier"), QStringLiteral("NamaSupplier"), 150},
         {QStringLiteral("Alamat"), QStringLiteral("Alamat"), 250},
         {QStringLiteral("Telp"), QStringLiteral("Telp")}},
    };
}

} // namespace

TFDataSupplier::TFDataSupplier(QWidget *parent)
    : MasterDataWindow(supplierTable(), supplierLayout(), parent),
      EKode(edit(QStringLiteral("kodesupplier"))), eNama(edit(QStringLiteral("namasupplier"))),
      Ealamat(edit(QStringLiteral("alamat"))), Etelp(edit(QStringLiteral("telp"))),
      Edit1(searchEdit(0)), eCari(searchEdit(1)),
      BitBtn5(button("BitBtn5", QStringLiteral("Import From Excel")))
{
    BitBtn5->setAutoDefault(false);
    // The import button goes into the layout that holds BitBtn3, so it sits beside the window's
    // own buttons.
    BitBtn3->parentWidget()->layout()->addWidget(BitBtn5);
    connect(BitBtn5, &QPushButton::clicked, this, &TFDataSupplier::BitBtn5Click);
}

void TFDataSupplier::BitBtn5Click()
{
    // After the workbook's rows go through importSupplierRow, the name edit is cleared and then
    // BitBtn3Click runs.
    importFromWorkbook(this, importSupplierRow, [this] {
        eNama->clear();
        BitBtn3Click();
    });
}

void TFDataSupplier::fillEmptyKey(QLineEdit *key)
{
    key->setText(QString::number(mainState().ToUnixTime(Clock::now())));
}
