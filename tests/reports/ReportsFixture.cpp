/*
 * Builds the shared report test database. SetUp opens the main state's connection on the schema
 * database and installs the scripted dialogs. It then moves into a temporary working folder
 * holding copies of the report templates and fixes the clock to 10 March 2026 09:00. Next it
 * writes items, members, sales, transfers, purchases, returns, disposals and stock counts, and
 * finally rebuilds the sales summary from those documents. TearDown clears the clock and the
 * dialog hook, restores the folder and drops the state. ItemHistoryFixture adds K1's history on
 * top and rebuilds the summary again. Rows go in either through insert, which stores a QDateTime
 * in the protocol's date form, or through addDocument/addLine for tjual and tpindah.
 */
#include "ReportsFixture.h"

#include "Clock.h"
#include "FileReadBack.h"
#include "ModalScript.h"
#include "Money.h"
#include "ReportPreview.h"
#include "SalesSummary.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <optional>

void ReportsFixture::SetUp()
{
    SchemaDatabase::SetUp();
    // A skipped or failed schema setup leaves no database to fill, so going on would only add
    // failures.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_state = std::make_unique<MainState>();
    m_state->CN1.open(settings());
    // Protocol is copied from the open connection's dialect name, so the state names the database
    // under test.
    m_state->Protocol = db().dialect().name();
    // Appending ONLY_FULL_GROUP_BY to the session's sql_mode makes MySQL reject a GROUP BY query
    // that selects an ungrouped plain column, so such report queries fail here too.
    if (db().dialect().isMySql())
        m_state->CN1.execute(
            QStringLiteral("set session sql_mode=concat(@@sql_mode,',ONLY_FULL_GROUP_BY')"));
    // The code's dialog requests now reach m_dialogs; TearDown installs nullptr again.
    DialogService::install(&m_dialogs);
    // The current folder is saved before the switch so TearDown can return to it; the templates
    // are copied into a relative Report folder, so the temporary folder must be current first.
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder.path());
    QDir().mkdir(QStringLiteral("Report"));
    const QDir templates(QStringLiteral(VERDAN_TEMPLATE_DIR));
    // Every *.lrf file of the build's template folder is copied; a failed copy ends SetUp through
    // ASSERT_TRUE before any data is written.
    for (const QString &file : templates.entryList({QStringLiteral("*.lrf")}))
        ASSERT_TRUE(QFile::copy(templates.filePath(file), QStringLiteral("Report/") + file));
    // at(10, 9) is 10 March 2026 09:00, so every reading of the current time in a test gives the
    // same moment.
    Clock::setFixed(at(10, 9));
    addItems();
    addMembers();
    addSales();
    addTransfers();
    addPurchases();
    addReturns();
    addStockDocuments();
    // The documents were written around the saves: the summary is made from them.
    rebuildSalesSummary(db());
}

void ReportsFixture::TearDown()
{
    // The fixed clock and the dialog hook are process-wide, so both are cleared before the next
    // test starts.
    Clock::reset();
    DialogService::install(nullptr);
    // The folder is empty when SetUp returned before recording it, and in that case the current
    // folder was never changed.
    if (!m_previousFolder.isEmpty())
        QDir::setCurrent(m_previousFolder);
    // The main state is destroyed before the base class tears the database down.
    m_state.reset();
    SchemaDatabase::TearDown();
}

void ItemHistoryFixture::SetUp()
{
    // The whole base setup runs first; if it skipped or failed there is no base data to extend.
    ReportsFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    addItemHistory();
    // The summary is rebuilt again because addItemHistory wrote sales after the base SetUp's
    // rebuild.
    rebuildSalesSummary(db());
}

QDateTime ReportsFixture::at(int day, int hour, int minute) const
{
    // Every fixture moment falls in March 2026; for example at(10, 23, 30) is 10 March 23:30.
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

void ReportsFixture::addItems()
{
    // The names carry an apostrophe, and a category ends in a backslash, so they test characters
    // that must survive binding unchanged; pkp takes three different values across the three
    // items.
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
    // Members M1 and M2 are tied to the sales persons S1 and S2, which are added below; M1's name
    // holds an apostrophe.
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
    // The arguments after the code are quantity, returned, times, price after discounts and line
    // total: 2 x 5000 = 10000, and with B1's 24000 the document total is 34000.
    addLine(t, 1, u"A1"_qs, "2", "0", "1", "5000", "10000");
    addLine(t, 1, u"B1"_qs, "1", "0", "12", "24000", "24000");
    // Sales 2 and 3 share the moment 2 March 09:00; sale 3 totals 22000 + 15000 = 37000.
    addDocument(t, 2, u"Diedit"_qs, u"M2"_qs, at(2, 9), u"kasir"_qs, "15000");
    addLine(t, 2, u"A1"_qs, "3", "0", "1", "5000", "15000");
    addDocument(t, 3, u"Editan"_qs, u"M2"_qs, at(2, 9), u"kasir"_qs, "37000");
    addLine(t, 3, u"A1"_qs, "4", "0", "1", "5500", "22000");
    // A fractional quantity: 1.5 of C1 at 10000 gives 15000.
    addLine(t, 3, u"C1"_qs, "1.5", "0", "1", "10000", "15000");
    addDocument(t, 4, u"Dibatalkan"_qs, u"M1"_qs, at(3, 10), u"admin"_qs, "5000");
    addLine(t, 4, u"A1"_qs, "1", "0", "1", "5000", "5000");
    // Sale 5 belongs to walk-in member "1" at 23:30 on the 10th, the last half hour of the period;
    // its B1 line has 1 of 2 returned.
    addDocument(t, 5, u"Asli"_qs, u"1"_qs, at(10, 23, 30), u"kasir"_qs, "5000");
    addLine(t, 5, u"B1"_qs, "2", "1", "1", "2500", "5000");
    addDocument(t, 6, u"Asli"_qs, u"M1"_qs, at(11, 0, 30), u"admin"_qs, "6000");
    addLine(t, 6, u"A1"_qs, "1", "0", "1", "6000", "6000");
}

void ReportsFixture::addTransfers()
{
    // Transfers reuse addDocument/addLine, so tpindah_m has the same nojual, tgljual and nilaijual
    // columns as tjual_m.
    const QString t = QStringLiteral("tpindah");
    addDocument(t, 1, u"Asli"_qs, u"M1"_qs, at(4, 8), u"admin"_qs, "7000");
    addLine(t, 1, u"A1"_qs, "2", "0", "1", "3000", "6000");
    // 0.5 x 2000 = 1000, and with A1's 6000 the document total is 7000.
    addLine(t, 1, u"C1"_qs, "0.5", "0", "1", "2000", "1000");
    addDocument(t, 2, u"Dibatalkan"_qs, u"M2"_qs, at(5, 8), u"kasir"_qs, "3000");
    addLine(t, 2, u"A1"_qs, "1", "0", "1", "3000", "3000");
    // Transfer 3 comes at 22:00 on the 10th, late in the period: 3 x 3200 = 9600.
    addDocument(t, 3, u"Asli"_qs, u"M2"_qs, at(10, 22), u"kasir"_qs, "9600");
    addLine(t, 3, u"A1"_qs, "3", "0", "1", "3200", "9600");
}

void ReportsFixture::insert(const QString &table, const QList<std::pair<QString, QVariant>> &values)
{
    QStringList columns;
    QStringList places;
    Binds binds;
    for (const auto &[column, value] : values) {
        columns << column;
        places << u':' + column;
        // Only a QDateTime is converted; a QDate is bound as it is, whereas TurnoverRows::insert
        // converts both.
        binds.append({u':' + column, value.typeId() == QMetaType::QDateTime
                                         ? db().dialect().dateTime(value.toDateTime())
                                         : value});
    }
    // Table and column names are pasted into the SQL text and only the values are bound;
    // {{"nobeli", 1}} gives "insert into tbeli_m(nobeli) values(:nobeli)".
    db().execute(QStringLiteral("insert into %1(%2) values(%3)")
                     .arg(table, columns.join(u','), places.join(u',')),
                 binds);
}

// Purchases 1 and 3 count; 2 was replaced by 3, 4 cancelled. Line costs are per base unit.
void ReportsFixture::addPurchases()
{
    // Each header is dated at 10:00 of the given March day, with invoice number "N-" plus the
    // purchase number, such as N-3.
    const auto purchase = [this](int number, const char *sts, const char *supplier, int day,
                                 const char *user) {
        insert(u"tbeli_m"_qs, {{u"nobeli"_qs, number}, {u"sts"_qs, QString::fromLatin1(sts)},
                              {u"nonota"_qs, u"N-%1"_qs.arg(number)},
                              {u"kodesupplier"_qs, QString::fromLatin1(supplier)},
                              {u"tglbeli"_qs, at(day, 10)}, {u"userid"_qs, QString::fromLatin1(user)}});
    };
    // Every purchase line is stored with unit PCS; the note is read as UTF-8 and the other text as
    // Latin-1.
    const auto line = [this](int number, const char *code, const char *quantity,
                             const char *returned, const char *times, const char *cost,
                             const char *total, const char *note) {
        insert(u"tbeli_d"_qs, {{u"nobeli"_qs, number}, {u"kodebrg"_qs, QString::fromLatin1(code)},
                              {u"jumlah"_qs, QString::fromLatin1(quantity)},
                              {u"direturn"_qs, QString::fromLatin1(returned)},
                              {u"kali"_qs, QString::fromLatin1(times)},
                              {u"hargabeli"_qs, QString::fromLatin1(cost)},
                              {u"total"_qs, QString::fromLatin1(total)}, {u"sat"_qs, u"PCS"_qs},
                              {u"keterangan"_qs, QString::fromUtf8(note)}});
    };
    // SP1's name holds both an apostrophe and a backslash.
    for (const auto &[code, name] : {std::pair{"SP1", "PT O'Neil \\ Sons"}, std::pair{"SP2", "CV Maju"}})
        insert(u"tsupplier"_qs, {{u"kodesupplier"_qs, QString::fromLatin1(code)},
                                 {u"namasupplier"_qs, QString::fromLatin1(name)}});
    purchase(1, "Asli", "SP1", 2, "admin");
    // 2 x 12 base units at 400 = 9600.
    line(1, "A1", "2", "0", "12", "400", "9600", "dus");
    // 5 at 1500 = 7500, with 1 returned and a note holding a percent sign.
    line(1, "B1", "5", "1", "1", "1500", "7500", "promo 50%");
    purchase(2, "Diedit", "SP2", 3, "kasir");
    line(2, "C1", "1", "0", "1", "8000", "8000", "");
    purchase(3, "Editan", "SP2", 3, "kasir");
    // The replacing purchase doubles C1 against the replaced purchase 2: 2 x 8000 = 16000.
    line(3, "C1", "2", "0", "1", "8000", "16000", "");
    line(3, "A1", "1", "0", "1", "450", "450", "");
    purchase(4, "Dibatalkan", "SP1", 4, "admin");
    // The cancelled purchase 9 x 400 = 3600 must stay out of the figures.
    line(4, "A1", "9", "0", "1", "400", "3600", "");
}

// One purchase return (its line 2 returned nothing) and one sales return.
void ReportsFixture::addReturns()
{
    // The return is made against purchase 1, on 5 March 09:00.
    insert(u"treturn_beli_m"_qs, {{u"noreturn"_qs, 1}, {u"nobeli"_qs, 1},
                                  {u"tglreturn"_qs, at(5, 9)}, {u"userid"_qs, u"admin"_qs}});
    // 1 of 5 returned at 1500 gives a line total of 1500.
    insert(u"treturn_beli_d"_qs, {{u"noreturn"_qs, 1}, {u"kodebrg"_qs, u"B1"_qs},
                                  {u"jumlah"_qs, u"5"_qs}, {u"direturn"_qs, u"1"_qs},
                                  {u"hargabeli"_qs, u"1500"_qs}, {u"total"_qs, u"1500"_qs}});
    insert(u"treturn_beli_d"_qs, {{u"noreturn"_qs, 1}, {u"kodebrg"_qs, u"A1"_qs},
                                  {u"jumlah"_qs, u"2"_qs}, {u"direturn"_qs, u"0"_qs},
                                  {u"hargabeli"_qs, u"400"_qs}, {u"total"_qs, u"0"_qs}});
    // This return mirrors sale 5's B1 line (2 sold, 1 returned) fifteen minutes after the sale,
    // still on the 10th.
    insert(u"treturn_jual_m"_qs, {{u"noreturn"_qs, 1}, {u"nojual"_qs, 5},
                                  {u"tglreturn"_qs, at(10, 23, 45)}, {u"userid"_qs, u"kasir"_qs}});
    insert(u"treturn_jual_d"_qs, {{u"noreturn"_qs, 1}, {u"kodebrg"_qs, u"B1"_qs},
                                  {u"jumlah"_qs, u"2"_qs}, {u"direturn"_qs, u"1"_qs},
                                  {u"hargajual"_qs, u"2500"_qs}, {u"total"_qs, u"5000"_qs}});
}

// Two disposals and two stock counts.
void ReportsFixture::addStockDocuments()
{
    insert(u"tbuang_m"_qs, {{u"nobuang"_qs, 1}, {u"tglbuang"_qs, at(6, 8)}, {u"userid"_qs, u"admin"_qs}});
    // 0.5 x 8000 = 4000.
    insert(u"tbuang_d"_qs, {{u"nobuang"_qs, 1}, {u"kodebrg"_qs, u"C1"_qs}, {u"jumlah"_qs, u"0.5"_qs},
                            {u"hargajual"_qs, u"8000"_qs}, {u"total"_qs, u"4000"_qs}});
    insert(u"tbuang_m"_qs, {{u"nobuang"_qs, 2}, {u"tglbuang"_qs, at(7, 8)}, {u"userid"_qs, u"kasir"_qs}});
    // 3 x 1500 = 4500.
    insert(u"tbuang_d"_qs, {{u"nobuang"_qs, 2}, {u"kodebrg"_qs, u"B1"_qs}, {u"jumlah"_qs, u"3"_qs},
                            {u"hargajual"_qs, u"1500"_qs}, {u"total"_qs, u"4500"_qs}});
    for (int number : {1, 2}) {
        // Count 1 is taken on 8 March 18:00 by admin, and count 2 on 9 March 18:00 by kasir.
        insert(u"topname_m"_qs, {{u"notrx"_qs, number}, {u"tglopname"_qs, at(number == 1 ? 8 : 9, 18)},
                                 {u"userid"_qs, number == 1 ? u"admin"_qs : u"kasir"_qs}});
    }
    // A1 is counted at 8 against 10 on record; the difference of -2 at 5000 gives -10000.
    insert(u"topname_d"_qs, {{u"notrx"_qs, 1}, {u"kodebrg"_qs, u"A1"_qs}, {u"stokpc"_qs, u"10"_qs},
                             {u"stoknyata"_qs, u"8"_qs}, {u"selisih"_qs, u"-2"_qs},
                             {u"hargajual"_qs, u"5000"_qs}, {u"total"_qs, u"-10000"_qs}});
    // Count 2 starts from count 1's real stock of 8 and finds 9: +1 at 5500 gives 5500.
    insert(u"topname_d"_qs, {{u"notrx"_qs, 2}, {u"kodebrg"_qs, u"A1"_qs}, {u"stokpc"_qs, u"8"_qs},
                             {u"stoknyata"_qs, u"9"_qs}, {u"selisih"_qs, u"1"_qs},
                             {u"hargajual"_qs, u"5500"_qs}, {u"total"_qs, u"5500"_qs}});
    // B1 matches its record, so both the difference and the total are 0.
    insert(u"topname_d"_qs, {{u"notrx"_qs, 2}, {u"kodebrg"_qs, u"B1"_qs}, {u"stokpc"_qs, u"4"_qs},
                             {u"stoknyata"_qs, u"4"_qs}, {u"selisih"_qs, u"0"_qs},
                             {u"hargajual"_qs, u"2500"_qs}, {u"total"_qs, u"0"_qs}});
}

// The header goes into table + "_m" with the key nojual; the total is bound as text, so the
// decimal is stored without passing through a double.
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

// Only a sale line binds :r, because the transfer statement has no direturn placeholder and
// binding it there would name a placeholder the SQL lacks.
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

void ReportsFixture::addItemHistory()
{
    // Unlike at, which is fixed to March, when takes any month of 2026, so February rows can be
    // written.
    const auto when = [](int month, int day, int hour) {
        return QDateTime(QDate(2026, month, day), QTime(hour, 0));
    };
    // K1 carries a base cost of 300.
    insert(u"tm_barang"_qs, {{u"kodebrg"_qs, u"K1"_qs}, {u"namabrg"_qs, u"KOPI"_qs},
                             {u"kategori"_qs, u"KOPI"_qs}, {u"subkat"_qs, u"BUBUK"_qs},
                             {u"satuan"_qs, u"PCS"_qs}, {u"hargabeli"_qs, u"300"_qs}});
    // Each header stores the document date under its own column, sets idx and tgledit to the save
    // moment, and records the user admin and the host KASIR1.
    const auto header = [&](const QString &table, const QString &key, int number,
                            const QString &day, const QDateTime &date, const QDateTime &saved) {
        insert(table, {{key, number}, {day, date}, {u"idx"_qs, saved}, {u"tgledit"_qs, saved},
                       {u"userid"_qs, u"admin"_qs}, {u"host"_qs, u"KASIR1"_qs}});
    };
    // The purchase was keyed in after the purchase return: the card follows the save time.
    header(u"tbeli_m"_qs, u"nobeli"_qs, 11, u"tglbeli"_qs, when(2, 20, 10), when(2, 23, 10));
    // Quantity 2 with times 12 at 300.
    insert(u"tbeli_d"_qs, {{u"nobeli"_qs, 11}, {u"kodebrg"_qs, u"K1"_qs}, {u"jumlah"_qs, u"2"_qs},
                           {u"kali"_qs, u"12"_qs}, {u"hargabeli"_qs, u"300"_qs}, {u"sa"_qs, u"24"_qs}});
    // The return is dated and saved 22 February 09:00, so it comes before the purchase's save on
    // 23 February 10:00 but after the purchase's date of 20 February.
    header(u"treturn_beli_m"_qs, u"noreturn"_qs, 11, u"tglreturn"_qs, when(2, 22, 9), when(2, 22, 9));
    insert(u"treturn_beli_d"_qs, {{u"noreturn"_qs, 11}, {u"kodebrg"_qs, u"K1"_qs}, {u"jumlah"_qs, u"2"_qs},
                                  {u"direturn"_qs, u"1"_qs}, {u"hargabeli"_qs, u"300"_qs},
                                  {u"sa"_qs, u"11"_qs}});
    // Sales: 11 in February, 12 in March with two of three returned, 13 replaced.
    const auto sale = [&](int number, const char *sts, const QDateTime &date, const char *donation,
                          const char *fine, const char *discount) {
        // Every sale belongs to member M2 and user kasir, is paid Lunas, and uses its date as idx
        // and tgledit; donation, fine and discount are bound as text.
        insert(u"tjual_m"_qs, {{u"nojual"_qs, number}, {u"sts"_qs, QString::fromLatin1(sts)},
                               {u"idmember"_qs, u"M2"_qs}, {u"tgljual"_qs, date}, {u"idx"_qs, date},
                               {u"tgledit"_qs, date}, {u"userid"_qs, u"kasir"_qs},
                               {u"host"_qs, u"KASIR1"_qs}, {u"tipebayar"_qs, u"Lunas"_qs},
                               {u"nilaidonasi"_qs, QString::fromLatin1(donation)},
                               {u"denda"_qs, QString::fromLatin1(fine)},
                               {u"diskon"_qs, QString::fromLatin1(discount)}});
    };
    const auto saleLine = [&](int number, const char *quantity, const char *returned, const char *times,
                              const char *price, const char *cost, const char *stock) {
        insert(u"tjual_d"_qs, {{u"nojual"_qs, number}, {u"kodebrg"_qs, u"K1"_qs},
                               {u"jumlah"_qs, QString::fromLatin1(quantity)},
                               {u"direturn"_qs, QString::fromLatin1(returned)},
                               {u"kali"_qs, QString::fromLatin1(times)},
                               {u"hargaakhir"_qs, QString::fromLatin1(price)},
                               {u"hargabeli"_qs, QString::fromLatin1(cost)},
                               {u"sa"_qs, QString::fromLatin1(stock)}, {u"sat"_qs, u"PCS"_qs}});
    };
    // Sale 11 on 24 February: 1 x 12 at 40000, costing 30000.
    sale(11, "Asli", when(2, 24, 9), "0", "0", "0");
    saleLine(11, "1", "0", "12", "40000", "30000", "11");
    // Sale 12 on 2 March: 3 sold with 2 returned, plus donation 1000, fine 500 and discount 200.
    sale(12, "Asli", when(3, 2, 9), "1000", "500", "200");
    saleLine(12, "3", "2", "1", "4000", "2500", "8");
    // The replaced sale 13 has figures unlike sale 12's (5 sold, 300, 700, 100), so counting it
    // would change any total it entered.
    sale(13, "Diedit", when(3, 3, 9), "300", "700", "100");
    saleLine(13, "5", "0", "1", "4000", "2500", "6");
    // The sales return comes on 4 March 09:00 and repeats sale 12's line: 3 sold, 2 returned, cost
    // 2500.
    header(u"treturn_jual_m"_qs, u"noreturn"_qs, 11, u"tglreturn"_qs, when(3, 4, 9), when(3, 4, 9));
    insert(u"treturn_jual_d"_qs, {{u"noreturn"_qs, 11}, {u"kodebrg"_qs, u"K1"_qs}, {u"jumlah"_qs, u"3"_qs},
                                  {u"direturn"_qs, u"2"_qs}, {u"hargabeli"_qs, u"2500"_qs},
                                  {u"sa"_qs, u"10"_qs}});
    // The count on 5 March 18:00 finds 11 against 10 on record, +1 at 400.
    header(u"topname_m"_qs, u"notrx"_qs, 11, u"tglopname"_qs, when(3, 5, 18), when(3, 5, 18));
    insert(u"topname_d"_qs, {{u"notrx"_qs, 11}, {u"kodebrg"_qs, u"K1"_qs}, {u"stokpc"_qs, u"10"_qs},
                             {u"stoknyata"_qs, u"11"_qs}, {u"selisih"_qs, u"1"_qs},
                             {u"hargajual"_qs, u"400"_qs}, {u"sa"_qs, u"11"_qs}});
    header(u"tbuang_m"_qs, u"nobuang"_qs, 11, u"tglbuang"_qs, when(3, 31, 15), when(3, 31, 15));
    // The header lambda writes only its fixed columns, so the disposal's value of 400 is set by a
    // separate update.
    db().execute(u"update tbuang_m set nilaibuang=400 where nobuang=11"_qs);
    // 1 x 400 matches the header's nilaibuang.
    insert(u"tbuang_d"_qs, {{u"nobuang"_qs, 11}, {u"kodebrg"_qs, u"K1"_qs}, {u"jumlah"_qs, u"1"_qs},
                            {u"hargajual"_qs, u"400"_qs}, {u"sa"_qs, u"10"_qs}});
    // A split that kept its price gains K1; one written without prices breaks K1 up.
    insert(u"tpecahbarang"_qs, {{u"id"_qs, 1}, {u"tanggal"_qs, when(3, 6, 8)}, {u"idx"_qs, when(3, 6, 8)},
                                {u"kodemaster"_qs, u"A1"_qs}, {u"kodebrg"_qs, u"K1"_qs},
                                {u"jumlah"_qs, u"1"_qs}, {u"total"_qs, u"6"_qs}, {u"sa"_qs, u"16"_qs},
                                {u"sa_m"_qs, u"3"_qs}, {u"hb"_qs, u"250"_qs}, {u"hb_m"_qs, u"1500"_qs},
                                {u"userid"_qs, u"kasir"_qs}});
    // This is the split written without sa, sa_m, hb and hb_m: K1 is the master, turned into 12 of
    // B1.
    insert(u"tpecahbarang"_qs, {{u"id"_qs, 2}, {u"tanggal"_qs, when(3, 7, 8)}, {u"idx"_qs, when(3, 7, 8)},
                                {u"kodemaster"_qs, u"K1"_qs}, {u"kodebrg"_qs, u"B1"_qs},
                                {u"jumlah"_qs, u"1"_qs}, {u"total"_qs, u"12"_qs},
                                {u"userid"_qs, u"kasir"_qs}});
    // A manual sales return for M1 on 8 March 09:00: 1 at 4500, costing 300.
    insert(u"tmanualrj_m"_qs, {{u"noret"_qs, 11}, {u"idmember"_qs, u"M1"_qs}, {u"tglret"_qs, when(3, 8, 9)},
                               {u"idx"_qs, when(3, 8, 9)}, {u"userid"_qs, u"admin"_qs}});
    insert(u"tmanualrj_d"_qs, {{u"noret"_qs, 11}, {u"kodebrg"_qs, u"K1"_qs}, {u"jumlah"_qs, u"1"_qs},
                               {u"hargajual"_qs, u"4500"_qs}, {u"hargabeli"_qs, u"300"_qs},
                               {u"sa"_qs, u"16"_qs}});
    // Transfer 11 on 9 March 09:00: 1 x 12 at 300.
    header(u"tpindah_m"_qs, u"nojual"_qs, 11, u"tgljual"_qs, when(3, 9, 9), when(3, 9, 9));
    insert(u"tpindah_d"_qs, {{u"nojual"_qs, 11}, {u"kodebrg"_qs, u"K1"_qs}, {u"jumlah"_qs, u"1"_qs},
                             {u"kali"_qs, u"12"_qs}, {u"hargajual"_qs, u"300"_qs}, {u"sa"_qs, u"4"_qs}});
    // Outside the two months: not on the card.
    header(u"tbeli_m"_qs, u"nobeli"_qs, 12, u"tglbeli"_qs, when(1, 31, 10), when(1, 31, 10));
    insert(u"tbeli_d"_qs, {{u"nobeli"_qs, 12}, {u"kodebrg"_qs, u"K1"_qs}, {u"jumlah"_qs, u"9"_qs},
                           {u"hargabeli"_qs, u"300"_qs}});
    // Payroll and expense on the last day of March, late in the day.
    insert(u"tpenggajian_m"_qs, {{u"notrx"_qs, 1}, {u"nilai"_qs, u"5000"_qs}, {u"tgltrx"_qs, when(3, 31, 16)}});
    // The expense at 17:00 follows the payroll at 16:00 and the disposal at 15:00 on the same day.
    insert(u"tpengeluaran"_qs, {{u"id"_qs, 1}, {u"nilai"_qs, u"2000"_qs}, {u"tanggal"_qs, when(3, 31, 17)}});
}

// The click opens the preview; the handler registered beforehand answers the file question,
// exports to PDF and closes the preview, and the PDF's pages are then read back as text.
QString ReportsFixture::printed(QPushButton *button)
{
    // Every call writes the same file, so a later print replaces an earlier one.
    const QString path = workFolder() + u"/print.pdf"_qs;
    ModalScript modals;
    modals.then(u"ReportPreview"_qs, [&](QWidget *preview) {
        // The file name is queued before exportAs asks for it through the dialog service.
        dialog().answerFile(path);
        EXPECT_TRUE(static_cast<ReportPreview *>(preview)->exportAs(ExportFormat::Pdf));
        preview->close();
    });
    button->click();
    // Pages are joined with a form feed, so a test can split the text page by page.
    return pdfPages(path).join(u'\f');
}

void ReportsFixture::addItemsNamedAlike()
{
    // N1 to N3 differ only in letter case, N4 has an empty name, and N5 and N6 both have a null
    // name.
    const struct {
        const char *code;
        std::optional<const char *> name;
    } items[] = {{"N1", "AQUA 600"}, {"N2", "aqua 600"}, {"N3", "Aqua 600"},
                 {"N4", ""},         {"N5", std::nullopt}, {"N6", std::nullopt}};
    // Sale 21 and transfer 21 are both dated 4 March 10:00 with a total of 6000, which is six
    // lines of 1000.
    for (const QString &t : {u"tjual"_qs, u"tpindah"_qs})
        addDocument(t, 21, u"Asli"_qs, u"M1"_qs, at(4, 10), u"admin"_qs, "6000");
    for (const auto &item : items) {
        const QString code = QString::fromLatin1(item.code);
        db().execute(u"insert into tm_barang(kodebrg,namabrg,kategori,subkat,satuan) "
                     "values(:k,:n,'MINUMAN','AIR','BTL')"_qs,
                     {{u":k"_qs, code},
                      {u":n"_qs, item.name ? QVariant(QString::fromLatin1(*item.name))
                                           : QVariant(QMetaType(QMetaType::QString))}});
        // Each item gets one line of 1 x 1000 in the sale and in the transfer.
        for (const QString &t : {u"tjual"_qs, u"tpindah"_qs})
            addLine(t, 21, code, "1", "0", "1", "1000", "1000");
    }
    // The base SetUp built the summary before these rows existed, so it is built again.
    rebuildSalesSummary(db());
}
