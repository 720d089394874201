#include "SchemaParts.h"

using namespace col;

std::vector<Table> coreTables()
{
    return {
        {"tuser",
         {
             text("userid", User).notNull().prefixed(), text("username", Name),
             text("password", 255), // an Argon2id hash, never the password itself
             text("userlevel", 2),  // "1" to "5"
         },
         {"userid"}},

        // One row per right name; the rows come with a new database.
        {"takses",
         {
             text("aplikasi", 50).notNull(),
             text("level2", 3).defaults("'no'"),
             text("level3", 3).defaults("'no'"),
             text("level4", 3).defaults("'no'"),
             text("level5", 3).defaults("'no'"),
         },
         {},
         {{{"aplikasi"}}}},

        // Writers replace a key by delete and insert.
        {"topsi", {text("ket", 50).notNull(), memo("isi")}, {"ket"}},

        // One row, made by "insert into tnomor(nobeli) values(0)"; start-up adds the columns
        // an older database lacks.
        {"tnomor",
         {
             integer("nobeli").notNull().defaults("0"),
             integer("nojual").notNull().defaults("0"),
             integer("nopindah").notNull().defaults("0"),
             integer("noopname").notNull().defaults("0"),
             integer("nobuang").notNull().defaults("0"),
             integer("nopending").notNull().defaults("0"), // parked sales
             // Payroll runs and their lines, expenses and income: raised past the highest
             // stored key on every take (CashIds.h).
             integer("nogaji").notNull().defaults("0"),
             integer("idgaji").notNull().defaults("0"),
             integer("idkeluar").notNull().defaults("0"),
             integer("idmasuk").notNull().defaults("0"),
         },
         {}},

        // One row; the report templates read the period from it.
        {"tperiode", {textDate("tglawal"), textDate("tglakhir")}, {}},

        {"tantrian",
         {
             integer("id").autoIncrementing(), // orders the queue
             text("idtrx", 20).notNull(),
             memo("teks"), // the whole request URL
             // 1: a send of it may have run centrally (no reply proved otherwise), so a
             // duplicate key on a later send means it ran.
             integer("terkirim").notNull().defaults("0"),
             // The central database's refusal: while it is set the queue stops at this row.
             memo("ditolak"),
             dateTime("tglditolak"),
             // While a try of the held row is out: when its reply is due at the latest.
             // "Buang" waits till then, for the try may run centrally.
             dateTime("dicoba").localOnly(),
             // The source id the row was queued under when it is not the database's own: a
             // restore stamps the rows it brings back with the backup's.
             text("sumber", 40),
             // 1: brought back by a restore; held until a level-1 user sends or drops them.
             integer("dipulihkan").notNull().defaults("0"),
         },
         {"id"},
         // Pending Records counts the restored rows each second, however long the queue.
         {{{"idtrx"}}, {.columns = {"dipulihkan"}, .localOnly = true}}},

        // Queue rows the central database refused. A level-1 user sends one again or drops
        // it; the row stays as the record of who did which.
        {"tantriangagal",
         {
             integer("id").autoIncrementing(),
             text("idtrx", 20).notNull(),
             memo("teks"),   // the request URL as it was queued
             memo("alasan"), // the endpoint's reply
             dateTime("tgl"),
             text("tindakan", Word).notNull().defaults("''"), // '', "kirim ulang" or "buang"
             text("userid", User),
             dateTime("tgltindakan"),
         },
         {"id"},
         {},
         Scope::LocalOnly},

        // "select * from tppnkategori" is read as category, then percent: no other column.
        {"tppnkategori", {text("kategori", Category).notNull(), integer("ppn")}, {"kategori"}},

        // Remote commands for the branches.
        {"tperintah",
         {
             integer("id").autoIncrementing(), text("kodecabang", Branch).notNull(),
             memo("perintah"), // Base64 of one statement
         },
         {"id"},
         {{{"kodecabang"}}},
         Scope::CentralOnly},

        {"tcabang", {text("kodecabang", Branch).notNull()}, {"kodecabang"}, {}, Scope::CentralOnly},
    };
}
