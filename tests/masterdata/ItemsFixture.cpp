/*
 * Supports the items-window tests. SetUp lets the user see cost, storeItem writes a tm_barang row
 * directly, and select and shownCodes read the open window's grid model by its kodebrg column.
 */
#include "ItemsFixture.h"

#include "DropDownComboBox.h"
#include "SqlGridModel.h"

#include <QLineEdit>
#include <QTableView>

void ItemsFixture::SetUp()
{
    MasterDataFixture::SetUp();
    // When the base SetUp has skipped or failed, the state is not touched further.
    if (IsSkipped() || HasFatalFailure())
        return;
    state().CanSeeCost = true;
}

void ItemsFixture::TearDown()
{
    // The window is destroyed before the base teardown runs.
    window.reset();
    MasterDataFixture::TearDown();
}

void ItemsFixture::storeItem(const Item &item)
{
    // item.cost is bound to both hargabeli and ht, and the unit is fixed to 'PCS'. The expiry and
    // edit dates are fixed and go through the dialect, so each protocol gets its own stored
    // format.
    db().execute(u"insert into tm_barang(kodebrg,namabrg,kategori,subkat,hargabeli,ht,hargajual,"
                 "stokakhir,satuan,pkp,expired,tgledit) values(:k,:n,:c,:s,:b,:b2,:j,:st,'PCS',"
                 ":p,:e,:t)"_qs,
                 {{u":k"_qs, item.code},
                  {u":n"_qs, item.name},
                  {u":c"_qs, item.category},
                  {u":s"_qs, item.subcategory},
                  {u":b"_qs, item.cost.toVariant()},
                  {u":b2"_qs, item.cost.toVariant()},
                  {u":j"_qs, item.price.toVariant()},
                  {u":st"_qs, item.stock.toVariant()},
                  {u":p"_qs, item.vat},
                  {u":e"_qs, db().dialect().date(QDate(2030, 1, 31))},
                  {u":t"_qs, db().dialect().dateTime(QDateTime(QDate(2026, 1, 2), QTime(8, 30)))}});
}

void ItemsFixture::openWindow()
{
    window = std::make_unique<TFDataBarang>();
}

void ItemsFixture::select(const QString &code)
{
    const SqlGridModel *model = window->gridModel();
    // Scans the rows in order and selects the first row whose kodebrg text equals code, using
    // column 1 of that row as the current index.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->text(row, u"kodebrg"_qs) == code) {
            window->DBGrid1->setCurrentIndex(model->index(row, 1));
            return;
        }
    }
    // With no matching row, a non-fatal failure is recorded and the current row is left unchanged.
    ADD_FAILURE() << "no row " << code.toStdString();
}

QStringList ItemsFixture::shownCodes() const
{
    QStringList codes;
    for (int r = 0; r < window->gridModel()->rowCount(); ++r)
        codes << window->gridModel()->text(r, u"kodebrg"_qs);
    return codes;
}

void ItemsFixture::typeItem(const QString &code, const QString &name, const QString &cost,
                            const QString &price)
{
    window->EKode->setText(code);
    window->eNama->setText(name);
    // The category and the level-1 unit are always typed the same way. Only the code, name, cost
    // and price vary between calls.
    window->cbKategori->setEditText(u"sabun"_qs);
    window->cbSatuan[0]->setEditText(u"PCS"_qs);
    window->eBeli->setText(cost);
    window->EJual[0]->setText(price);
}

Money ItemsFixture::moneyOf(const QString &sql)
{
    return Money::fromVariant(db().scalar(sql));
}
