/*
 * Builds on the master-data fixture to set up a selling station. SetUp puts the user, the host and
 * the categories that keep no stock into the shared state. storeItem writes an item row from the
 * Item defaults, stockOf reads its stokakhir back, and scan feeds a code into the fixture's cart
 * with the context and options a test has set.
 */
#include "SalesFixture.h"

void SalesFixture::SetUp()
{
    MasterDataFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    state().UserId = QStringLiteral("kasir1");
    state().HostId = QStringLiteral("10.0.0.5-v1.0.0");
    // Items of this category, such as ONGKIR in the save fixture, keep no stock.
    state().NoStockCategories = {QStringLiteral("JASA")};
}

void SalesFixture::storeItem(const Item &item)
{
    db().execute(QStringLiteral("insert into tm_barang(kodebrg,namabrg,kategori,satuan,hargabeli,"
                                "hargajual,stokakhir,kodemaster,pecahan) "
                                "values(:k,:n,:c,'PCS',:b,:j,:s,:m,:p)"),
                 {{QStringLiteral(":k"), item.code},
                  {QStringLiteral(":n"), QStringLiteral("Barang ") + item.code},
                  {QStringLiteral(":c"), item.category},
                  {QStringLiteral(":b"), item.cost.toVariant()},
                  {QStringLiteral(":j"), item.price.toVariant()},
                  {QStringLiteral(":s"), item.stock.toVariant()},
                  {QStringLiteral(":m"), item.pack},
                  {QStringLiteral(":p"), item.yield.toVariant()}});
}

Money SalesFixture::stockOf(const QString &code)
{
    return Money::fromVariant(
        db().scalar(QStringLiteral("select stokakhir from tm_barang where kodebrg=:k"),
                    {{QStringLiteral(":k"), code}}));
}

ScanResult SalesFixture::scan(const QString &code, const QString &quantity)
{
    return scanCode(cart, context(), options, code, quantity);
}
