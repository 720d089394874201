/*
 * Builds the query plans of four line reports (purchase returns, sales returns, disposals and
 * stock counts) and the per-item stock count summary. The four detail plans start from lineList,
 * which lays out the SQL lines in a fixed order and sets the search slot and the filter range.
 * Each plan then names the slots its filters and period replace and lists its grid columns.
 * StockCountGlobalView keeps its own three-line query whose middle line is the period, rewritten
 * by setPeriod before sql() and binds() are read.
 */
#include "LapDokumenViews.h"

namespace {

// The supplier is reached through the purchase the return refers to (b.nobeli to c), and only
// lines with a positive returned quantity are listed.
const QString PurchaseReturnFrom = QStringLiteral(
    "from treturn_beli_d a left join treturn_beli_m b on a.noreturn=b.noreturn left join tbeli_m c "
    "on b.nobeli = c.nobeli left join tsupplier d on d.kodesupplier = c.kodesupplier left join "
    "tm_barang e on a.kodebrg=e.kodebrg where a.direturn > 0");

// Likewise, the member comes from the header c of the returned sale, and lines with nothing
// returned are left out.
const QString SaleReturnFrom = QStringLiteral(
    "from treturn_jual_d a left join treturn_jual_m b on a.noreturn=b.noreturn left join tjual_m c "
    "on b.nojual = c.nojual left join tm_barang d on a.kodebrg=d.kodebrg left join tmember e on "
    "c.idmember=e.idmember where a.direturn > 0");

// The 1=1 gives the "and ..." lines something to follow even when every slot is empty.
const QString DisposalFrom = QStringLiteral(
    "from tbuang_d a left join tbuang_m b on a.nobuang=b.nobuang left join tm_barang d on "
    "a.kodebrg=d.kodebrg where 1=1");

const QString StockCountFrom = QStringLiteral(
    "from topname_d a left join topname_m b on a.notrx=b.notrx left join tm_barang d on "
    "a.kodebrg=d.kodebrg where 1=1");

// The lines every one of these lists has: head, joins, search, then its own.
DetailViewPlan lineList(const QString &select, const QString &from, int filterLines,
                        const QString &order, const QString &neutral = noFilter())
{
    // Lines run select, joins, search slot at 2, filterLines neutral slots, then the order. With
    // filterLines 5 that makes nine lines: slots 3 to 7, the order at 8, and lastFilter 2 + 5 = 7.
    DetailViewPlan plan;
    plan.lines = {select, from, noFilter()};
    for (int i = 0; i < filterLines; ++i)
        plan.lines << neutral;
    plan.lines << order;
    plan.searchLine = 2;
    // Sums the stored a.total over the same joins; a plan whose total column is computed replaces
    // this.
    plan.totalsHead = QStringLiteral("select sum(a.total) ") + from;
    plan.firstFilter = 2;
    plan.lastFilter = 2 + filterLines;
    return plan;
}

// The columns a returned line shows after its document and partner.
QList<GridColumn> returnedLineColumns(const char *priceTitle, const char *priceField)
{
    // The field names must match the select aliases of each plan that uses these columns: satuan,
    // the price field passed in, and total.
    return {column("User ID", "userid", 70),
            column("Kode Barang", "kodebrg", 100),
            column("Nama Barang", "namabrg", 180),
            column("Jumlah", "jumlah", 70, CellFormat::Number),
            column("Direturn", "direturn", 70, CellFormat::Number),
            column("Satuan", "satuan", 60),
            column(priceTitle, priceField, 90, CellFormat::Amount),
            column("Total", "total", 100, CellFormat::Amount)};
}

} // namespace

DetailViewPlan purchaseReturnPlan()
{
    // Five slots, 3 to 7: supplier at 3, user at 4 and period at 5, while 6 and 7 keep noFilter().
    DetailViewPlan plan = lineList(
        QStringLiteral(
            "Select a.id,a.noreturn,b.nobeli,b.tglreturn,c.kodesupplier,d.namasupplier,"
            "b.userid,a.kodebrg,e.namabrg,a.jumlah,a.direturn,e.satuan,a.hargabeli,a.total"),
        PurchaseReturnFrom, 5, QStringLiteral("order by a.noreturn,a.id"));
    plan.searchFields = {{QStringLiteral("Nama Barang"), QStringLiteral("e.namabrg")},
                         {QStringLiteral("Nama Supplier"), QStringLiteral("d.namasupplier")}};
    plan.filters = {{Filter::Supplier, 3, QStringLiteral("and c.kodesupplier=")},
                    {Filter::User, 4, QStringLiteral("and b.userid=")}};
    plan.periodLine = 5;
    plan.periodColumn = QStringLiteral("b.tglreturn");
    plan.columns = {column("ID", "id", 50, CellFormat::Number),
                    column("No. Return", "noreturn", 70, CellFormat::Number),
                    column("No. Beli", "nobeli", 70, CellFormat::Number),
                    column("Tgl Return", "tglreturn", 80, CellFormat::Date),
                    column("Kode Supplier", "kodesupplier", 90),
                    column("Nama Supplier", "namasupplier", 140)};
    plan.columns << returnedLineColumns("Harga Beli", "hargabeli");
    return plan;
}

DetailViewPlan saleReturnPlan()
{
    DetailViewPlan plan =
        lineList(QStringLiteral(
                     "Select a.id,a.noreturn,b.tglreturn,b.nojual,c.idmember,e.namamember,b.userid,"
                     "a.kodebrg,d.namabrg,a.jumlah,a.direturn,d.satuan,a.hargajual,"
                     "a.direturn*a.hargajual as total"),
                 SaleReturnFrom, 5, QStringLiteral("order by a.noreturn,a.id"));
    // Replaced because this select computes total as direturn*hargajual instead of reading
    // a.total, so the sum has to use the same expression.
    plan.totalsHead = QStringLiteral("select sum(a.direturn*a.hargajual) ") + SaleReturnFrom;
    plan.searchFields = {{QStringLiteral("Nama Barang"), QStringLiteral("d.namabrg")},
                         {QStringLiteral("Nama Member"), QStringLiteral("e.namamember")}};
    plan.filters = {{Filter::Member, 3, QStringLiteral("and c.idmember=")},
                    {Filter::User, 4, QStringLiteral("and b.userid=")}};
    plan.periodLine = 5;
    plan.periodColumn = QStringLiteral("b.tglreturn");
    plan.columns = {column("ID", "id", 50, CellFormat::Number),
                    column("No. Return", "noreturn", 70, CellFormat::Number),
                    column("Tgl Return", "tglreturn", 80, CellFormat::Date),
                    column("No. Jual", "nojual", 70, CellFormat::Number),
                    column("ID Member", "idmember", 80),
                    column("Nama Member", "namamember", 140)};
    plan.columns << returnedLineColumns("Harga Jual", "hargajual");
    return plan;
}

DetailViewPlan disposalPlan()
{
    // Four slots, 3 to 6, all start as " ". Slots 3 and 4 are then reset to noFilter() for the
    // user filter and the period, while the category and subcategory slots 5 and 6 keep " ", the
    // same value their filter entries carry.
    DetailViewPlan plan = lineList(
        QStringLiteral("Select a.id,a.nobuang,b.tglbuang,b.userid,a.kodebrg,d.namabrg,a.jumlah,"
                       "d.satuan,a.hargajual,a.total"),
        DisposalFrom, 4, QStringLiteral("order by a.nobuang,a.id"), QStringLiteral(" "));
    plan.lines[3] = noFilter();
    plan.lines[4] = noFilter();
    plan.searchFields = {{QStringLiteral("Nama Barang"), QStringLiteral("d.namabrg")},
                         {QStringLiteral("Kode Barang"), QStringLiteral("a.kodebrg")}};
    plan.filters = {{Filter::User, 3, QStringLiteral("and b.userid=")},
                    {Filter::Category, 5, QStringLiteral("and d.kategori="), QStringLiteral(" ")},
                    {Filter::SubCategory, 6, QStringLiteral("and d.subkat="), QStringLiteral(" ")}};
    plan.periodLine = 4;
    plan.periodColumn = QStringLiteral("b.tglbuang");
    // The "Harga Beli" column reads the hargajual field.
    plan.columns = {column("ID", "id", 50, CellFormat::Number),
                    column("No. Buang", "nobuang", 70, CellFormat::Number),
                    column("Tgl Buang", "tglbuang", 80, CellFormat::Date),
                    column("User ID", "userid", 70),
                    column("Kode Barang", "kodebrg", 100),
                    column("Nama Barang", "namabrg", 200),
                    column("Jumlah", "jumlah", 70, CellFormat::Number),
                    column("Satuan", "satuan", 60),
                    column("Harga Beli", "hargajual", 90, CellFormat::Amount),
                    column("Total", "total", 100, CellFormat::Amount)};
    return plan;
}

DetailViewPlan stockCountPlan()
{
    // All four slots, 3 to 6, start as " ". Only the user filter at 3 and the period at 4 are
    // named, and the user filter carries " " too.
    DetailViewPlan plan = lineList(
        QStringLiteral("Select a.id,a.notrx,b.tglopname,b.userid,a.kodebrg,d.namabrg,a.stokpc,"
                       "a.stoknyata,a.selisih,d.satuan,a.hargajual,a.total"),
        StockCountFrom, 4, QStringLiteral("order by a.notrx,a.id"), QStringLiteral(" "));
    // Searches only a.kodebrg; the stock count window supplies that code through its item picker.
    plan.searchFields = {{QStringLiteral("Cari Kode Barang"), QStringLiteral("a.kodebrg")}};
    plan.filters = {{Filter::User, 3, QStringLiteral("and b.userid="), QStringLiteral(" ")}};
    plan.periodLine = 4;
    plan.periodColumn = QStringLiteral("b.tglopname");
    plan.columns = {column("ID", "id", 50, CellFormat::Number),
                    column("No. Transaksi", "notrx", 80, CellFormat::Number),
                    column("Tgl Opname", "tglopname", 80, CellFormat::Date),
                    column("User ID", "userid", 70),
                    column("Kode Barang", "kodebrg", 100),
                    column("Nama Barang", "namabrg", 200),
                    column("Stok PC", "stokpc", 70, CellFormat::Number),
                    column("Stok Nyata", "stoknyata", 70, CellFormat::Number),
                    column("Selisih", "selisih", 70, CellFormat::Number),
                    column("Satuan", "satuan", 60),
                    // The unit cost the count was valued at, in a column named otherwise.
                    column("Harga Beli", "hargajual", 90, CellFormat::Amount),
                    column("Total", "total", 100, CellFormat::Amount)};
    return plan;
}

StockCountGlobalView::StockCountGlobalView()
    : m_lines(
        {QStringLiteral("select g.kodebrg as kodebrg,d.namabrg as namabrg,g.selisih as selisih,"
                        "d.satuan as satuan,l.hargajual as hargajual,g.total as total from "
                        "(select a.kodebrg as kodebrg,max(a.id) as lastid,sum(a.selisih) as "
                        "selisih,sum(a.total) as total from topname_d a left join topname_m b "
                        "on a.notrx=b.notrx where 1=1"),
         noFilter(),
         QStringLiteral("group by a.kodebrg) g left join tm_barang d on g.kodebrg=d.kodebrg "
                        "left join topname_d l on l.id=g.lastid order by d.namabrg,g.kodebrg")})
{
}

// The field names match the aliases of the outer select built in the constructor.
QList<GridColumn> StockCountGlobalView::columns()
{
    return {column("Kode Barang", "kodebrg", 100),
            column("Nama Barang", "namabrg", 200),
            column("Selisih", "selisih", 80, CellFormat::Number),
            column("Satuan", "satuan", 60),
            column("Harga", "hargajual", 90, CellFormat::Amount),
            column("Total", "total", 100, CellFormat::Amount)};
}

void StockCountGlobalView::setPeriod(const ReportPeriod &period, const Dialect &dialect)
{
    // b is topname_m inside the grouped subquery; until this runs, the Period line holds
    // noFilter().
    setPeriodLine(m_lines, Period, QStringLiteral("b.tglopname"), period, dialect,
                  PeriodForm::Range);
}
