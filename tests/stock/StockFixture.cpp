/*
 * Builds the stock test station on top of the master-data setup and offers small helpers that
 * store an item with a PCS unit and read back stock, money and counts. The helpers run on db() and
 * are only usable after SetUp has returned without skipping.
 */
#include "StockFixture.h"

void StockFixture::SetUp()
{
    MasterDataFixture::SetUp();
    // A skipped or failed base setup leaves no database to configure, so the state is left
    // untouched.
    if (IsSkipped() || HasFatalFailure())
        return;
    state().UserId = QStringLiteral("kasir1");
    state().UserName = QStringLiteral("Kasir Satu");
    state().HostId = QStringLiteral("10.0.0.5-v1.0.0");
    state().NoStockCategories = {QStringLiteral("JASA")};
    state().CanEditDisposal = true;
}

void StockFixture::storeItem(const QString &code, const QString &name, Money cost, Money stock,
                             const QString &category)
{
    db().execute(QStringLiteral("insert into tm_barang(kodebrg,namabrg,kategori,satuan,hargabeli,"
                                "stokakhir) values(:k,:n,:c,'PCS',:b,:s)"),
                 {{QStringLiteral(":k"), code},
                  {QStringLiteral(":n"), name},
                  {QStringLiteral(":c"), category},
                  {QStringLiteral(":b"), cost.toVariant()},
                  {QStringLiteral(":s"), stock.toVariant()}});
}

Money StockFixture::stockOf(const QString &code)
{
    return moneyOf(QStringLiteral("select stokakhir from tm_barang where kodebrg=:k"),
                   {{QStringLiteral(":k"), code}});
}

Money StockFixture::moneyOf(const QString &sql, const Binds &binds)
{
    // The first column of the first row is read as Money.
    return Money::fromVariant(db().scalar(sql, binds));
}

qlonglong StockFixture::countOf(const QString &sql)
{
    return db().scalar(sql).toLongLong();
}
