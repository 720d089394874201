#include "SchemaParts.h"

using namespace col;

namespace {

// Document dates are DATE under "mysql": the browsers filter them with date bounds and
// the reports compare them with 'yyyy/mm/dd' (between, =), which a time part would break.

Table saleHeader()
{
    return {"tjual_m",
            {
                integer("nojual").notNull().prefixed(),
                integer("noasal").prefixed(),
                text("sts", Word),
                text("idmember", Member).prefixed(),
                text("alias", Name),
                date("tgljual"), // DATE: see above; the save binds a date-time, the day is kept
                dateTime("tgledit"),
                money("nilaijual"),
                money("nilaibeli"),
                money("ppng"),
                money("nilaibayar"),
                money("bayarnett"),
                money("nilaiongkir"),
                money("nilaidonasi"),
                money("nilaisaldo"),
                money("diskon"),
                money("berat"),
                integer("epoin"),
                money("denda"),
                text("userid", User).prefixed(),
                text("host", User),
                text("tipebayar", Word),
                date("jatuhtempo"), // DATE: compared with a due day; empty for a reversal
                text("expedisi", Name),
                text("tipex", Name),
                text("tipeorder", Word),
                money("ss").noDefault(),              // null until the snapshot is taken
                dateTime("idx").defaults(DefaultNow), // DATETIME: stock card orders by save time
            },
            {"nojual"},
            {{{"tgljual"}},
             {{"idmember"}},
             // A period's live sales and the sums the reports take of them, read from the
             // index alone.
             {.columns = {"tgljual", "sts", "nojual", "nilaijual", "nilaidonasi", "denda",
                          "diskon"},
              .name = "tjual_m_periode",
              .localOnly = true}}};
}

Table saleLines()
{
    return {"tjual_d",
            {
                integer("id").autoIncrementing().prefixed(),
                integer("nojual").notNull().prefixed(),
                text("kodebrg", Code).prefixed(),
                money("sa"),
                money("jumlah"),
                money("direturn"),
                money("hargajual"),
                money("hargabeli"),
                money("hargaakhir"),
                money("disc"),
                money("disk"),
                money("total"),
                text("keterangan", Note),
                text("sat", Unit),
                money("kali").defaults("1"),
                money("ppn"),
                // "T" shop, "G" warehouse: where the stock came from; older rows are the shop's.
                text("tg", 1).defaults("'T'").sinceCentralUpgrade(),
                integer("nomor").centralOnly(),
                centralLineKey(),
            },
            {"id"},
            {{{"nojual"}},
             {{"kodebrg"}},
             // What the reports sum of a sale's lines, read from the index alone.
             {.columns = {"nojual", "kodebrg", "jumlah", "direturn", "kali", "hargaakhir",
                          "hargabeli", "total"},
              .name = "tjual_d_laporan",
              .localOnly = true},
             // An item's lines in sale order with what its stock card shows of them, read
             // from the index alone: a busy item's lines lie one to a page across the table.
             {.columns = {"kodebrg", "nojual", "sa", "jumlah", "kali", "hargabeli"},
              .name = "tjual_d_kartu",
              .localOnly = true},
             // The lines still without their central key (ensureCentralLineKeys).
             {.columns = {"idpusat"}, .localOnly = true}}};
}

Table parkedHeader()
{
    return {"tpending_m",
            {
                integer("nojual").notNull().prefixed(),
                text("alias", Name),
                text("idmember", Member).prefixed(),
                date("tgljual"), // DATE: listed by day
                dateTime("tgledit"),
                money("nilaijual"),
                money("nilaibeli"),
                text("userid", User).prefixed(),
                text("trx", Word),
                money("nilaiongkir"),
                text("expedisi", Name),
                text("tipex", Name),
                text("host", User),
                money("nilaidonasi"),
                money("diskon"),
                memo("serial").localOnly(), // "serial=item code" lines, comma text
                // The central copy carries the whole sale header.
                integer("noasal").prefixed().centralOnly(),
                text("sts", Word).centralOnly(),
                money("ppng").centralOnly(),
                money("nilaibayar").centralOnly(),
                money("bayarnett").centralOnly(),
                money("nilaisaldo").centralOnly(),
                money("berat").centralOnly(),
                integer("epoin").centralOnly(),
                money("denda").centralOnly(),
                text("tipebayar", Word).centralOnly(),
                date("jatuhtempo").centralOnly(),
            },
            {"nojual"},
            {{{"tgljual"}}}};
}

Table parkedLines()
{
    return {"tpending_d",
            {
                integer("id").autoIncrementing().prefixed(),
                integer("nojual").notNull().prefixed(),
                text("kodebrg", Code).prefixed(),
                money("jumlah"),
                text("sat", Unit),
                money("hargajual"),
                money("hargabeli"),
                money("hargaakhir"),
                money("disc"),
                money("disk"),
                money("total"),
                text("keterangan", Note),
                money("kali").defaults("1"),
                money("ppn"),
                text("tg", 1).defaults("'T'").sinceCentralUpgrade(), // "T" shop, "G" warehouse
                money("sa").centralOnly(),
                integer("nomor").centralOnly(),
            },
            {"id"},
            {{{"nojual"}}, {{"kodebrg"}}}};
}

} // namespace

std::vector<Table> salesTables()
{
    return {
        saleHeader(),
        saleLines(),

        {"tjualbayar",
         {
             integer("id").autoIncrementing(), // keeps the payment lines in their order
             integer("nojual").notNull().prefixed(),
             money("nilai"),
             text("ket", 50),
             // DATETIME: the turnover compares it with day bounds as date-times; under
             // "mysql" the save leaves it to this default.
             dateTime("ts").defaults(DefaultNow),
             integer("nomor").centralOnly(),
             // The collection that wrote it; none for a sale's own.
             integer("idbayar").prefixed().sinceCentralUpgrade(),
         },
         {"id"},
         {{{"nojual"}}, {{"ts"}}}},

        {"tbayarjual",
         {
             integer("id").notNull().prefixed(), // last id + 1
             integer("nojual").prefixed(),
             date("tglbayar"), // DATE: filtered by day and compared with 'yyyy/mm/dd'
             dateTime("tgledit"),
             money("hutang"),
             money("bayar"),
             money("sisa"),
             text("userid", User).prefixed(),
             text("host", User),
             integer("nomor").centralOnly(),
             // One collection (an instalment, or a settlement of several sales) shares it:
             // the id of its first row. Its payment lines and discount expense carry it too.
             integer("idbayar").prefixed().sinceCentralUpgrade(),
         },
         {"id"},
         {{{"nojual"}}, {{"tglbayar"}}, {{"idbayar"}}}},

        {"thistorydep",
         {
             // The monthly payout leaves the id to the database; other writers give last + 1.
             integer("id").autoIncrementing().prefixed(),
             date("tgl"),      // DATE: filtered by day and compared with 'yyyy/mm/dd'
             timeOfDay("jam"), // TIME: the central copy writes 'hh:mm:ss'
             text("idmember", Member).prefixed(),
             text("namamember", Name),
             money("masuk"),
             money("keluar"),
             money("saldo"),
             text("ket", 100),
             text("userid", User).prefixed(),
             money("nominal"),
         },
         {"id"},
         {{{"tgl"}}, {{"idmember"}}}},

        // One-row scratch table of the settlement note; the amounts arrive formatted.
        {"tcetak",
         {
             text("id", Member),
             text("nama", Name),
             money("total"),
             text("tagihan", 50),
             text("bulan", Word),
             text("bayar", 50),
         },
         {}},

        // Store messages applied (sender, stanza id, text), written in the transaction that
        // applies one: a stanza the server delivers again, also after a restart, is applied
        // once. Kept for a bounded time (doc/subsystems.md, Messaging).
        {"tpesanditerapkan",
         {
             integer("id").autoIncrementing(),
             text("pengirim", Address).notNull(),
             text("idpesan", Address).notNull(),
             memo("teks"),
             dateTime("tgl"),
         },
         {"id"},
         {{{"pengirim", "idpesan"}}, {{"tgl"}}},
         Scope::LocalOnly},

        {"toutbox",
         {
             integer("id").autoIncrementing(),
             text("tujuan", Phone),
             memo("isi"),
             text("terminal", Word),
             integer("nomor"),
             text("ket", 50),
             // DATETIME: the outbox browser filters it with date-times; "mysql" writers
             // leave it and sts to these defaults.
             dateTime("tgl").defaults(DefaultNow),
             text("sts", Word).defaults("'antrian'"),
         },
         {"id"},
         {{{"nomor"}}, {{"tgl"}}}},

        parkedHeader(),
        parkedLines(),

        // "insert into ttukarpoin values(...)" relies on exactly these columns in this order.
        {"ttukarpoin",
         {
             integer("id").notNull(),
             text("idmember", Member),
             integer("awal"),
             integer("jmltukar"),
             money("nilai"),
             integer("sisa"),
             date("tgl"), // DATE: the history filters it by day
             dateTime("tgledit"),
         },
         {"id"},
         {{{"tgl"}}}},
    };
}
