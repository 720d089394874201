/*
 * Fixture that fills a schema database with cigarette items, members and sales for report tests.
 * It also fixes the clock, switches the working folder to a temporary one and installs scripted
 * dialogs. SetUp runs the base SetUp first and returns early if that skipped or failed. It then
 * opens the program's main state on the same settings and adds the rows in this order: items,
 * members, sales. TearDown undoes each step so later tests see the real clock, dialogs and folder.
 */
#include "CigaretteFixture.h"

#include "Clock.h"

#include <QDir>

void CigaretteFixture::SetUp()
{
    SchemaDatabase::SetUp();
    // If the base SetUp skipped or failed, there is no database to fill, so nothing else here
    // runs.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_state = std::make_unique<MainState>();
    m_state->CN1.open(settings());
    m_state->Protocol = db().dialect().name();
    // On MySQL this makes the server reject queries that select columns which are neither grouped
    // nor aggregated, instead of returning an arbitrary value for them.
    if (db().dialect().isMySql())
        db().execute(
            QStringLiteral("set session sql_mode=concat(@@sql_mode,',ONLY_FULL_GROUP_BY')"));
    DialogService::install(&m_dialogs);
    // The old folder is saved for TearDown. Template lookup starts from the working folder, so it
    // must point at the temporary one.
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder.path());
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    addItems();
    addMembers();
    addSales();
}

void CigaretteFixture::TearDown()
{
    Clock::reset();
    DialogService::install(nullptr);
    // The folder is empty when SetUp returned early, and the working folder was then never
    // changed.
    if (!m_previousFolder.isEmpty())
        QDir::setCurrent(m_previousFolder);
    // The main state is released before the base TearDown takes the database down.
    m_state.reset();
    SchemaDatabase::TearDown();
}

void CigaretteFixture::addItems()
{
    // Sticks and packs give the count per item: SLOP is 120 sticks in 10 packs. X1 has no sticks
    // row and D12 has no stock. A1 is outside ROKOK yet still gets a sticks row of 1 stick.
    struct Item {
        const char *code, *name, *category, *company;
        int price, stock;
        const char *brand; // nullptr: no sticks row
        int sticks, packs;
    };
    for (const Item &i :
         {Item{"S12", "SURYA 12", "ROKOK", "GUDANG", 25000, 10, "SURYA", 12, 1},
          Item{"S16", "SURYA 16", "ROKOK", "GUDANG", 32000, 5, "SURYA", 16, 1},
          Item{"SLOP", "SURYA SLOP", "ROKOK", "GUDANG", 300000, 2, "SURYA", 120, 10},
          Item{"F12", "FILTER 12", "ROKOK", "GUDANG", 4000, 3, "FILTER", 12, 1},
          Item{"X1", "KOREK", "ROKOK", "GUDANG", 2000, 9, nullptr, 0, 0},
          Item{"M16", "MILD 16", "ROKOK", "SAMPOERNA", 30000, 4, "MILD", 16, 1},
          Item{"D12", "SUPER 12", "ROKOK", "DJARUM", 20000, 0, "SUPER", 12, 1},
          Item{"A1", "AQUA", "MINUMAN", "AIR", 3000, 50, "AQUA", 1, 1}}) {
        // subkat holds the company name, and every unit is PCS.
        db().execute(QStringLiteral("insert into tm_barang(kodebrg,namabrg,kategori,subkat,satuan,"
                                    "hargajual,stokakhir) values(:k,:n,:c,:s,'PCS',:h,:t)"),
                     {{QStringLiteral(":k"), QString::fromUtf8(i.code)},
                      {QStringLiteral(":n"), QString::fromUtf8(i.name)},
                      {QStringLiteral(":c"), QString::fromUtf8(i.category)},
                      {QStringLiteral(":s"), QString::fromUtf8(i.company)},
                      {QStringLiteral(":h"), i.price},
                      {QStringLiteral(":t"), i.stock}});
        if (i.brand)
            db().execute(
                QStringLiteral("insert into tstik(kodebrg,rokok,stik,pack) values(:k,:r,:s,:p)"),
                {{QStringLiteral(":k"), QString::fromUtf8(i.code)},
                 {QStringLiteral(":r"), QString::fromUtf8(i.brand)},
                 {QStringLiteral(":s"), i.sticks},
                 {QStringLiteral(":p"), i.packs}});
    }
}

void CigaretteFixture::addMembers()
{
    for (const auto &[id, name, address] :
         {std::tuple{"M1", "Ani", "Jl. Satu"}, std::tuple{"M2", "Budi", "Jl. Dua"},
          std::tuple{"M3", "Citra", "Jl. Tiga"}, std::tuple{"M4", "Dodi", "Jl. Empat"}})
        db().execute(
            QStringLiteral("insert into tmember(idmember,namamember,alamat) values(:i,:n,:a)"),
            {{QStringLiteral(":i"), QString::fromUtf8(id)},
             {QStringLiteral(":n"), QString::fromUtf8(name)},
             {QStringLiteral(":a"), QString::fromUtf8(address)}});
}

void CigaretteFixture::addSales()
{
    struct Line {
        const char *code;
        int quantity, returned, times;
    };
    struct Sale {
        int number;
        const char *sts, *member;
        QDate day;
        QList<Line> lines;
    };
    // The sales include several edge cases. Sale 4's member "1" is not one of the added members,
    // and sale 6 has a status other than "Asli". Sale 2 has a returned unit, sale 5 has kali 10,
    // and sale 3 has a large SLOP quantity. Sale 7 falls in the month before the fixed clock and
    // sale 9 falls after it, with F12 on two lines.
    const QList<Sale> sales{
        {1, "Asli", "M1", {2026, 3, 2}, {{"S12", 3, 0, 1}, {"X1", 5, 0, 1}}},
        {2, "Asli", "M2", {2026, 3, 3}, {{"SLOP", 6, 0, 1}, {"S16", 2, 1, 1}}},
        {3, "Asli", "M3", {2026, 3, 4}, {{"SLOP", 1441, 0, 1}}},
        {4, "Asli", "1", {2026, 3, 5}, {{"M16", 10, 0, 1}}},
        {5, "Asli", "M1", {2026, 3, 6}, {{"D12", 2, 0, 10}}},
        {6, "Dibatalkan", "M4", {2026, 3, 6}, {{"S12", 100, 0, 1}}},
        {7, "Asli", "M1", {2026, 2, 28}, {{"M16", 50, 0, 1}}},
        {8, "Asli", "M1", {2026, 3, 7}, {{"A1", 7, 0, 1}}},
        {9, "Asli", "M1", {2026, 3, 31}, {{"S12", 1, 0, 1}, {"F12", 1, 0, 1}, {"F12", 1, 0, 1}}},
    };
    for (const Sale &s : sales) {
        // Every sale is at 19:30. The dialect formats the timestamp so that each database gets a
        // literal it accepts.
        db().execute(
            QStringLiteral("insert into tjual_m(nojual,sts,idmember,tgljual) "
                           "values(:n,:s,:m,:t)"),
            {{QStringLiteral(":n"), s.number},
             {QStringLiteral(":s"), QString::fromUtf8(s.sts)},
             {QStringLiteral(":m"), QString::fromUtf8(s.member)},
             {QStringLiteral(":t"), db().dialect().dateTime(QDateTime(s.day, QTime(19, 30)))}});
        // The detail rows use the same number as their sale, so they join back to it.
        for (const Line &l : s.lines)
            db().execute(QStringLiteral("insert into tjual_d(nojual,kodebrg,jumlah,direturn,kali) "
                                        "values(:n,:k,:j,:r,:x)"),
                         {{QStringLiteral(":n"), s.number},
                          {QStringLiteral(":k"), QString::fromUtf8(l.code)},
                          {QStringLiteral(":j"), l.quantity},
                          {QStringLiteral(":r"), l.returned},
                          {QStringLiteral(":x"), l.times}});
    }
}
