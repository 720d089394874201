#include "SchemaParts.h"

using namespace col;

// Document dates are DATE under "mysql": the browsers filter them with date bounds and the
// reports compare them with 'yyyy/mm/dd' (between, =). The save time the stock card orders
// by is `idx`, a DATETIME the database fills.

namespace {

Table purchaseHeader()
{
    return {"tbeli_m",
            {
                integer("nobeli").notNull().prefixed(),
                integer("noasal").prefixed(),
                text("sts", Word),
                text("nonota", 100),
                text("nofaktur", 100),
                text("kodesupplier", Code).prefixed(),
                date("tglbeli"), // DATE: see above
                dateTime("tgledit"),
                date("jatuhtempo"), // DATE: compared with a due day; empty for a reversal
                money("nilaibeli"),
                money("diskon"),   // percent
                money("nilaippn"), // percent
                money("ttl"),
                money("nilaibayar"),
                money("bayarnett"),
                text("tipebayar", Word),
                text("userid", User).prefixed(),
                text("host", User),
                money("ss").noDefault(), // null until the snapshot is taken
                dateTime("idx").defaults(DefaultNow),
                // "TOKO" or "GUDANG": where the bought stock went, so a reversal takes it back
                text("stokmasuk", Word).defaults("'TOKO'").sinceCentralUpgrade(),
            },
            {"nobeli"},
            {{{"tglbeli"}},
             {{"kodesupplier"}},
             {.columns = {"tglbeli", "sts", "nobeli"}, .name = "tbeli_m_periode", .localOnly = true}}};
}

Table purchaseLines()
{
    return {"tbeli_d",
            {
                integer("id").autoIncrementing().prefixed(),
                integer("nobeli").notNull().prefixed(),
                text("kodebrg", Code).prefixed(),
                money("jumlah"),
                text("sat", Unit),
                money("kali").defaults("1"),
                money("total"),
                money("hargabeli"),
                money("stoklama"),
                money("hpplama"),
                money("hppbaru"),
                money("sa"),
                money("direturn"),
                text("keterangan", Note),
                integer("nomor").centralOnly(),
                centralLineKey(),
            },
            {"id"},
            {{{"nobeli"}},
             {{"kodebrg"}},
             {.columns = {"nobeli", "kodebrg", "jumlah", "direturn", "kali", "hargabeli", "total"},
              .name = "tbeli_d_laporan",
              .localOnly = true},
             // The Global page's total and item count, from a third of the pages of the one
             // above. `id` before the code keeps each purchase's lines in saving order, so the
             // index grows at its end and stays packed.
             {.columns = {"nobeli", "id", "kodebrg", "total"},
              .name = "tbeli_d_global",
              .localOnly = true},
             // The lines still without their central key (ensureCentralLineKeys).
             {.columns = {"idpusat"}, .localOnly = true}}};
}

// `sale` adds what only the sales return keeps: its cost and its payment word.
Table returnHeader(const char *name, const char *document, bool sale)
{
    Table table{
        name,
        {
            integer("noreturn").notNull().prefixed(),
            integer(document).prefixed(),
            date("tglreturn"), // DATE: see above; the save binds a date-time, the day is kept
            dateTime("tgledit"),
            money("nilaireturn"),
        },
        {"noreturn"},
        {{{"tglreturn"}}, {{document}}}};
    if (sale)
        table.columns.push_back(money("nilaibeli"));
    table.columns.push_back(text("userid", User).prefixed());
    table.columns.push_back(text("host", User));
    if (sale)
        table.columns.push_back(text("tb", Word));
    table.columns.push_back(money("ss").noDefault());
    table.columns.push_back(dateTime("idx").defaults(DefaultNow));
    return table;
}

Table returnLines(const char *name, const char *sourceLine, bool sale)
{
    Table table{name,
                {
                    integer("id").autoIncrementing().prefixed(),
                    integer(sourceLine).prefixed(),
                    integer("noreturn").notNull().prefixed(),
                    text("kodebrg", Code).prefixed(),
                    money("jumlah"),
                    money("direturn"),
                },
                {"id"},
                {{{"noreturn"}}, {{"kodebrg"}}}};
    if (sale)
        table.columns.push_back(money("hargajual"));
    table.columns.push_back(money("hargabeli"));
    table.columns.push_back(money("total"));
    table.columns.push_back(text("keterangan", Note));
    table.columns.push_back(text("sat", Unit));
    table.columns.push_back(money("kali").defaults("1"));
    if (sale)
        table.columns.push_back(integer("ppn")); // a whole percent
    table.columns.push_back(money("sa"));
    table.columns.push_back(integer("nomor").centralOnly());
    return table;
}

} // namespace

std::vector<Table> purchasingTables()
{
    return {
        purchaseHeader(),
        purchaseLines(),

        {"tbayarbeli",
         {
             integer("id").notNull().prefixed(), // last id + 1
             integer("nobeli").prefixed(),
             date("tglbayar"), // DATE: filtered by day and compared with 'yyyy/mm/dd'
             dateTime("tgledit"),
             money("hutang"),
             money("bayar"),
             money("sisa"),
             text("userid", User).prefixed(),
             text("host", User),
             integer("nomor").centralOnly().sinceCentralUpgrade(),
         },
         {"id"},
         {{{"nobeli"}}, {{"tglbayar"}}}},

        returnHeader("treturn_beli_m", "nobeli", false),
        returnLines("treturn_beli_d", "idbeli", false),
        returnHeader("treturn_jual_m", "nojual", true),
        returnLines("treturn_jual_d", "idjual", true),

        {"tmanualrj_m",
         {
             integer("noret").notNull().prefixed(),
             text("idmember", Member).prefixed(),
             date("tglret"), // DATE: see above; the save binds a date-time, the day is kept
             dateTime("tgledit"),
             money("nilaijual"),
             money("nilaibeli"),
             text("userid", User).prefixed(),
             text("host", User),
             money("ss").noDefault(),
             integer("noasal"),
             dateTime("idx").defaults(DefaultNow),
         },
         {"noret"},
         {{{"tglret"}}}},

        // The central copy gives no line id, so the central database numbers the lines.
        {"tmanualrj_d",
         {
             integer("id").autoIncrementing(),
             integer("noret").notNull().prefixed(),
             text("kodebrg", Code).prefixed(),
             money("jumlah"),
             money("hargajual"),
             money("hargabeli"),
             money("total"),
             text("keterangan", Note),
             text("sat", Unit),
             money("kali").defaults("1"),
             integer("gol").defaults("0"), // 0 retail, 1 wholesale
             money("sa"),
             integer("nomor").centralOnly(),
         },
         {"id"},
         {{{"noret"}}, {{"kodebrg"}}}},
    };
}
