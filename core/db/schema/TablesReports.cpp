#include "SchemaParts.h"

using namespace col;

std::vector<Table> reportTables()
{
    return {
        // One row: the report filter the templates read; it comes with a new database.
        {"tlap",
         {text("userid", Name), text("kategori", Name), text("subkat", Name), text("c1", Name)},
         {}},

        // Scratch table of the monthly profit, rebuilt on every run and read back in
        // insertion order; the texts are month ordinal and first and last day.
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
