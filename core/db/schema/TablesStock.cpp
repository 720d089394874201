#include "SchemaParts.h"

using namespace col;

// Document dates are DATE under "mysql": the browsers filter them with date bounds and the
// reports compare them with 'yyyy/mm/dd' (between, =). The save time the stock card orders
// by is `idx`, a DATETIME the database fills.

namespace {

// Header of a stock document: number, day, save time, and what each kind adds.
Table stockHeader(const char *name, const char *number, const char *day,
                  std::vector<Column> amounts)
{
    Table table{name,
                {
                    integer(number).notNull().prefixed(),
                    date(day), // DATE: see above
                    dateTime("tgledit"),
                },
                {number},
                {{{day}}}};
    table.columns.insert(table.columns.end(), amounts.begin(), amounts.end());
    table.columns.push_back(text("userid", User).prefixed());
    table.columns.push_back(text("host", User));
    table.columns.push_back(money("ss").noDefault());
    table.columns.push_back(dateTime("idx").defaults(DefaultNow));
    return table;
}

// Lines of a stock document: database-given id, document number, item, then the amounts.
Table stockLines(const char *name, const char *number, std::vector<Column> amounts)
{
    Table table{name,
                {
                    integer("id").autoIncrementing().prefixed(),
                    integer(number).notNull().prefixed(),
                    text("kodebrg", Code).prefixed(),
                },
                {"id"},
                {{{number}}, {{"kodebrg"}}}};
    table.columns.insert(table.columns.end(), amounts.begin(), amounts.end());
    table.columns.push_back(integer("nomor").centralOnly());
    return table;
}

Table transferHeader()
{
    return {"tpindah_m",
            {
                integer("nojual").notNull().prefixed(),
                integer("noasal").prefixed(),
                text("sts", Word),
                text("idmember", Member).prefixed(),
                text("alias", Name),
                date("tgljual"), // DATE: see above; the save binds a date-time, the day is kept
                dateTime("tgledit"),
                money("nilaijual"),
                text("userid", User).prefixed(),
                text("host", User),
                money("ss").noDefault(),
                dateTime("idx").defaults(DefaultNow),
            },
            {"nojual"},
            {{{"tgljual"}}}};
}

Table packSplits()
{
    return {"tpecahbarang",
            {
                // Central copies carry the local id, so an undone split is found there.
                integer("id").autoIncrementing().prefixed(),
                date("tanggal"), // DATE: listed by day and compared with 'yyyy/mm/dd'
                dateTime("tgledit"),
                text("kodemaster", Code).prefixed(),
                money("jumlah"),
                money("total"),
                text("kodebrg", Code).prefixed(),
                text("namabrg", Name),
                text("userid", User).prefixed(),
                text("host", User),
                // Only the splits made while saving write the stocks after the split.
                money("sa_m").noDefault(),
                money("sa").noDefault(),
                money("hb").noDefault(),
                money("hb_m").noDefault(),
                dateTime("idx").defaults(DefaultNow),
            },
            {"id"},
            {{{"tanggal"}}, {{"kodebrg"}}, {{"kodemaster"}}}};
}

} // namespace

std::vector<Table> stockTables()
{
    return {
        stockHeader("tbuang_m", "nobuang", "tglbuang", {money("nilaibuang")}),
        stockLines("tbuang_d", "nobuang",
                   {money("jumlah"), money("hargajual"), money("total"), text("keterangan", Note),
                    money("sa")}),

        stockHeader("topname_m", "notrx", "tglopname", {money("nilai"), money("nn")}),
        stockLines("topname_d", "notrx",
                   {money("stokpc"), money("stoknyata"), money("selisih"), money("hargajual"),
                    money("total"), money("sa")}),

        transferHeader(),
        stockLines("tpindah_d", "nojual",
                   {money("sa"), money("jumlah"), money("hargajual"), money("total"),
                    text("keterangan", Note), text("sat", Unit), money("kali").defaults("1")}),

        packSplits(),

        {"tpenggajian_m",
         {
             integer("notrx").notNull().prefixed(),
             text("userid", User).prefixed(),
             text("host", User),
             money("nilai"),
             date("tgltrx"), // DATE: see above
             dateTime("tgledit"),
         },
         {"notrx"},
         {{{"tgltrx"}}}},

        {"tpenggajian_d",
         {
             integer("id").notNull().prefixed(), // last id + 1
             integer("notrx").notNull().prefixed(),
             text("kodepegawai", Code).prefixed(),
             money("gaji"),
             integer("nomor").centralOnly(),
         },
         {"id"},
         {{{"notrx"}}}},

        {"tpengeluaran",
         {
             integer("id").notNull().prefixed(), // last id + 1
             text("keperluan", Note),
             text("kategori", Category),
             money("nilai"),
             // DATE: the book and the turnover compare it with 'yyyy/mm/dd' (between, =);
             // the save binds a date-time, the day is kept.
             date("tanggal"),
             dateTime("tgledit"),
             text("userid", User).prefixed(),
             text("host", User),
             // A settlement's discount: its collection.
             integer("idbayar").prefixed().sinceCentralUpgrade(),
         },
         {"id"},
         {{{"tanggal"}}}},

        // The income book writes its dates as 'yyyy/mm/dd' texts under both protocols.
        {"tpemasukan",
         {
             integer("id").notNull().prefixed(), // last id + 1
             text("dari", Name),
             text("alamat", Address),
             text("kategori", Category),
             money("nilai"),
             textDate("tanggal"),
             textDateTime("tgledit"),
             text("userid", User).prefixed(),
             text("host", User),
         },
         {"id"},
         {{{"tanggal"}}}},

        // Consignment, production and order lines: only what the shared line-id lookup
        // and the item purge read of them.
        {"tkonsi_d", {integer("id").notNull()}, {"id"}},
        {"tproduksi_d", {integer("id").notNull()}, {"id"}},
        {"tpo_d", {text("kodebrg", Code)}, {}, {{{"kodebrg"}}}},
    };
}
