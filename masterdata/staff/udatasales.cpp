/*
 * Builds "Data Sales Marketing" on the shared master-data window from salesTable and its layout,
 * and adds the two checks the base asks for before a save and before a delete. Both checks read
 * the main database connection, CN1.
 */
#include "udatasales.h"

#include "MainState.h"
#include "SalesTable.h"

namespace {

MasterWindowLayout salesLayout()
{
    return {
        QStringLiteral("FDataSales"),
        QStringLiteral("Data Sales Marketing"),
        {QStringLiteral("Select * from tsales where 1=1"), QStringLiteral("and 1=1"),
         QStringLiteral("order by namasales"), QString()},
        {{QStringLiteral("Nama Sales"), QStringLiteral("eCari"), QStringLiteral("namasales"), 1}},
        2,
        true,
        {{QStringLiteral(" Kode Sales"), QStringLiteral("KodeSales"), 75},
         {QStringLiteral("Nama Sales"), QStringLiteral("NamaSales"), 100},
         {QStringLiteral("Alamat"), QStringLiteral("Alamat"), 250},
         {QStringLiteral("Telp"), QStringLiteral("Telp")}},
    };
}

} // namespace

TFDataSales::TFDataSales(QWidget *parent)
    : MasterDataWindow(salesTable(), salesLayout(), parent),
      EKode(edit(QStringLiteral("kodesales"))), eNama(edit(QStringLiteral("namasales"))),
      Ealamat(edit(QStringLiteral("alamat"))), Etelp(edit(QStringLiteral("telp"))),
      eCari(searchEdit(0))
{
}

std::optional<QString> TFDataSales::saveRefusal(const RowValues &row, bool inserting)
{
    // A new row needs no rename check; an edit is checked against the code "Edit" loaded, through
    // renameRefusal.
    if (inserting)
        return std::nullopt;
    return renameRefusal(mainState().CN1, salesTable(), row, editedKey());
}

std::optional<QString> TFDataSales::deleteRefusal(const QString &key, const QString &name)
{
    // Refused while any member still names the code.
    return salesDeleteRefusal(mainState().CN1, key, name);
}
