#include "SchemaParts.h"

using namespace col;

namespace {

// The sums both sales summaries keep after their keys, in this order.
const char *const SumColumns[] = {"jml",       "rtr",  "jumlah", "totalnilai", "nilaijual",
                                  "nilaibeli", "laba", "jmlsat", "idakhir",    "baris"};

std::vector<const char *> withSums(std::vector<const char *> keys)
{
    keys.insert(keys.end(), std::begin(SumColumns), std::end(SumColumns));
    return keys;
}

// A summary table: its keys, then the sums (idakhir and baris whole numbers).
Table summaryTable(const char *name, std::vector<Column> keys, std::vector<const char *> primaryKey,
                   std::vector<Index> indexes)
{
    for (const char *sum : SumColumns)
        keys.push_back(std::string_view(sum) == "idakhir" || std::string_view(sum) == "baris"
                           ? integer(sum)
                           : money(sum));
    return {name, std::move(keys), std::move(primaryKey), std::move(indexes), Scope::LocalOnly};
}

} // namespace

std::vector<Table> reportTables()
{
    return {
        // One row: the report filter the templates read; it comes with a new database.
        {"tlap",
         {text("userid", Name), text("kategori", Name), text("subkat", Name), text("c1", Name)},
         {}},

        // Kept only so that older databases and their copies keep the same tables: the
        // monthly profit is now read by the profit window itself (stations sharing one
        // database overwrote each other's months here); nothing writes or reads it.
        {"tlaba",
         {
             text("kodebrg", Code),
             text("namabrg", Name),
             text("kategori", Category),
             money("nilaijual"),
             money("nilaibeli"),
             money("laba"),
         },
         {},
         {{{"kodebrg"}}}},

        // Per day and item, the sums of current sales' lines the year's report pages read
        // (SalesSummary.h): jmlsat keeps the quantity in the lines' own units, baris counts
        // the lines. The shop's own: made again from its documents, never copied.
        // Both indexes hold every sum: a period's days read in day order for its totals, in
        // item order for its rows per item (grouped as read, no sort). A row's id is its key:
        // a day or an item may be empty, and a renewal deletes the rows it read by their ids,
        // locking those alone (a scan of the day's range would lock the entry past it).
        summaryTable("tringkasjual",
                     {integer("id").autoIncrementing(),
                      date("hari"), // DATE: the sale's day
                      text("kodebrg", Code)},
                     {"id"},
                     {{.columns = withSums({"hari", "kodebrg"}), .name = "tringkasjual_hari"},
                      {.columns = withSums({"kodebrg", "hari"}), .name = "tringkasjual_barang"}}),

        // Per month (its first day) and item, the sums of the summary's rows of that month,
        // filled under MariaDB only (keepsMonthRows): a year page reads its whole months
        // here, three times fewer rows than the days.
        // The narrow item index lists a period's items in few pages; the month index finds
        // the rows a renewal of a month replaces, which it deletes by their ids.
        summaryTable("tringkasbulan",
                     {integer("id").autoIncrementing(),
                      date("bulan"), // DATE: the month's first day
                      text("kodebrg", Code)},
                     {"id"},
                     {{.columns = withSums({"kodebrg", "bulan"}), .name = "tringkasbulan_barang"},
                      {.columns = {"kodebrg", "bulan"}, .name = "tringkasbulan_kode"},
                      {.columns = {"bulan"}, .name = "tringkasbulan_bulan"}}),

        // Per day, the sums of the summary's rows of that day over every item: the pages
        // without rows per item read a year's days here, not its millions of summary rows.
        summaryTable("tringkasharian", {date("hari")}, {"hari"}, {}),

        {"tstik",
         {
             text("kodebrg", Code).notNull(), text("rokok", Name), money("stik"),
             money("pack").noDefault(), // stays empty until it is typed
         },
         {"kodebrg"}},

        {"tsawal",
         {
             // Central copies key the row as "<branch>-<local id>".
             integer("id").autoIncrementing().prefixed(),
             date("tgl"), // DATE: login looks for the row of today (tgl=curdate())
             dateTime("tgledit"),
             text("userid", User).prefixed(),
             money("sawal"),
         },
         {"id"},
         {{{"tgl"}}, {{"userid"}}}},
    };
}
