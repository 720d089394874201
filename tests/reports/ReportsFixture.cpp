#include "ReportsFixture.h"

#include "Clock.h"
#include "Money.h"

#include <QDir>
#include <QFile>

void ReportsFixture::SetUp()
{
    SchemaDatabase::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    m_state = std::make_unique<MainState>();
    m_state->CN1.open(settings());
    m_state->Protocol = db().dialect().name();
    if (db().dialect().isMySql())
        m_state->CN1.execute(
            QStringLiteral("set session sql_mode=concat(@@sql_mode,',ONLY_FULL_GROUP_BY')"));
    DialogService::install(&m_dialogs);
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder.path());
    QDir().mkdir(QStringLiteral("Report"));
    for (const char *name : {"LaporanPenjualan", "LapJualGlobal", "LaporanPindah", "LapPindahGlobal"}) {
        const QString file = QStringLiteral("/%1.lrf").arg(QLatin1StringView(name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR) + file,
                                QStringLiteral("Report") + file));
    }
    Clock::setFixed(at(10, 9));
    addItems();
    addMembers();
    addSales();
    addTransfers();
}

void ReportsFixture::TearDown()
{
    Clock::reset();
    DialogService::install(nullptr);
    if (!m_previousFolder.isEmpty())
        QDir::setCurrent(m_previousFolder);
    m_state.reset();
    SchemaDatabase::TearDown();
}

QDateTime ReportsFixture::at(int day, int hour, int minute) const
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

void ReportsFixture::addItems()
{
    struct Item {
        const char *code, *name, *category, *sub, *unit, *pkp;
    };
    for (const Item &item : {Item{"A1", "AQUA 600", "MINUMAN", "AIR", "BTL", "YA"},
                             Item{"B1", "BISKUIT O'NEIL", "MAKANAN\\", "KERING", "PCS", "TIDAK"},
                             Item{"C1", "CABE", "SAYUR", "SEGAR", "KG", "LAIN"}}) {
        db().execute(QStringLiteral("insert into tm_barang(kodebrg,namabrg,kategori,subkat,satuan,pkp) "
                                    "values(:k,:n,:c,:s,:u,:p)"),
                     {{QStringLiteral(":k"), QString::fromUtf8(item.code)},
                      {QStringLiteral(":n"), QString::fromUtf8(item.name)},
                      {QStringLiteral(":c"), QString::fromUtf8(item.category)},
                      {QStringLiteral(":s"), QString::fromUtf8(item.sub)},
                      {QStringLiteral(":u"), QString::fromUtf8(item.unit)},
                      {QStringLiteral(":p"), QString::fromUtf8(item.pkp)}});
    }
}

void ReportsFixture::addMembers()
{
    for (const auto &[code, name, sales] : {std::tuple{"M1", "O'Neil", "S1"},
                                           std::tuple{"M2", "Budi", "S2"}}) {
        db().execute(QStringLiteral("insert into tmember(idmember,namamember,kodesales) values(:i,:n,:s)"),
                     {{QStringLiteral(":i"), QString::fromUtf8(code)},
                      {QStringLiteral(":n"), QString::fromUtf8(name)},
                      {QStringLiteral(":s"), QString::fromUtf8(sales)}});
    }
    for (const auto &[code, name] : {std::pair{"S1", "Sari"}, std::pair{"S2", "Tono"}}) {
        db().execute(QStringLiteral("insert into tsales(kodesales,namasales) values(:k,:n)"),
                     {{QStringLiteral(":k"), QString::fromUtf8(code)},
                      {QStringLiteral(":n"), QString::fromUtf8(name)}});
    }
}

// Sales 1, 3 and 5 count in the period 1-10 March; 2 was replaced by 3, 4 cancelled,
// 6 falls on the day after.
void ReportsFixture::addSales()
{
    const QString t = QStringLiteral("tjual");
    addDocument(t, 1, u"Asli"_qs, u"M1"_qs, at(1, 8), u"admin"_qs, "34000");
    addLine(t, 1, u"A1"_qs, "2", "0", "1", "5000", "10000");
    addLine(t, 1, u"B1"_qs, "1", "0", "12", "24000", "24000");
    addDocument(t, 2, u"Diedit"_qs, u"M2"_qs, at(2, 9), u"kasir"_qs, "15000");
    addLine(t, 2, u"A1"_qs, "3", "0", "1", "5000", "15000");
    addDocument(t, 3, u"Editan"_qs, u"M2"_qs, at(2, 9), u"kasir"_qs, "37000");
    addLine(t, 3, u"A1"_qs, "4", "0", "1", "5500", "22000");
    addLine(t, 3, u"C1"_qs, "1.5", "0", "1", "10000", "15000");
    addDocument(t, 4, u"Dibatalkan"_qs, u"M1"_qs, at(3, 10), u"admin"_qs, "5000");
    addLine(t, 4, u"A1"_qs, "1", "0", "1", "5000", "5000");
    addDocument(t, 5, u"Asli"_qs, u"1"_qs, at(10, 23, 30), u"kasir"_qs, "5000");
    addLine(t, 5, u"B1"_qs, "2", "1", "1", "2500", "5000");
    addDocument(t, 6, u"Asli"_qs, u"M1"_qs, at(11, 0, 30), u"admin"_qs, "6000");
    addLine(t, 6, u"A1"_qs, "1", "0", "1", "6000", "6000");
}

void ReportsFixture::addTransfers()
{
    const QString t = QStringLiteral("tpindah");
    addDocument(t, 1, u"Asli"_qs, u"M1"_qs, at(4, 8), u"admin"_qs, "7000");
    addLine(t, 1, u"A1"_qs, "2", "0", "1", "3000", "6000");
    addLine(t, 1, u"C1"_qs, "0.5", "0", "1", "2000", "1000");
    addDocument(t, 2, u"Dibatalkan"_qs, u"M2"_qs, at(5, 8), u"kasir"_qs, "3000");
    addLine(t, 2, u"A1"_qs, "1", "0", "1", "3000", "3000");
    addDocument(t, 3, u"Asli"_qs, u"M2"_qs, at(10, 22), u"kasir"_qs, "9600");
    addLine(t, 3, u"A1"_qs, "3", "0", "1", "3200", "9600");
}

void ReportsFixture::addDocument(const QString &table, int number, const QString &sts,
                                 const QString &member, const QDateTime &when, const QString &user,
                                 const char *total)
{
    db().execute(QStringLiteral("insert into %1_m(nojual,sts,idmember,tgljual,userid,nilaijual) "
                                "values(:n,:s,:m,:t,:u,:v)")
                     .arg(table),
                 {{QStringLiteral(":n"), number},
                  {QStringLiteral(":s"), sts},
                  {QStringLiteral(":m"), member},
                  {QStringLiteral(":t"), db().dialect().dateTime(when)},
                  {QStringLiteral(":u"), user},
                  {QStringLiteral(":v"), QString::fromLatin1(total)}});
}

void ReportsFixture::addLine(const QString &table, int number, const QString &code,
                             const char *quantity, const char *returned, const char *times,
                             const char *price, const char *total)
{
    // Sale lines keep the price after discounts in hargaakhir and the returned quantity;
    // transfer lines keep the cost in hargajual.
    const bool sale = table == u"tjual";
    Binds binds{{QStringLiteral(":n"), number},
                {QStringLiteral(":k"), code},
                {QStringLiteral(":j"), QString::fromLatin1(quantity)},
                {QStringLiteral(":x"), QString::fromLatin1(times)},
                {QStringLiteral(":h"), QString::fromLatin1(price)},
                {QStringLiteral(":t"), QString::fromLatin1(total)}};
    if (sale)
        binds.append({QStringLiteral(":r"), QString::fromLatin1(returned)});
    db().execute(sale ? u"insert into tjual_d(nojual,kodebrg,jumlah,kali,hargaakhir,total,sat,"
                        "direturn) values(:n,:k,:j,:x,:h,:t,'PCS',:r)"_qs
                      : u"insert into tpindah_d(nojual,kodebrg,jumlah,kali,hargajual,total,sat) "
                        "values(:n,:k,:j,:x,:h,:t,'PCS')"_qs,
                 binds);
}
