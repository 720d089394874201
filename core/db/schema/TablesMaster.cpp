#include "SchemaParts.h"

using namespace col;

namespace {

// The import and the store messages insert items without stock, last price and flags,
// so those columns carry the values the rest of the program expects.
Table items()
{
    return {"tm_barang",
            {
                text("kodebrg", Code).notNull().prefixed(),
                text("namabrg", Name),
                text("kategori", Category),
                text("subkat", Category),
                money("hargabeli"),
                money("ht"),
                money("stokakhir"),
                money("sg"),
                text("satuan", Unit),
                money("hargajual"),
                text("satuan2", Unit),
                text("satuan3", Unit),
                text("satuan4", Unit),
                text("satuan5", Unit),
                money("isi2").defaults("1"),
                money("isi3").defaults("1"),
                money("isi4").defaults("1"),
                money("isi5").defaults("1"),
                money("hargajual2"),
                money("hargajual3"),
                money("hargajual4"),
                money("hargajual5"),
                money("s2"),
                money("s3"),
                money("s4"),
                money("s5"),
                integer("sj").defaults("0"), // 0 manual, 1 level follows the quantity
                money("diskon"),
                money("stokmin"),
                text("kodemaster", Code).prefixed(),
                money("pecahan").defaults("1"),
                text("pkp", 10).defaults("'TIDAK'"),
                text("stsjual", Word).defaults("'Standar'"),
                dateTime("tgledit"),
                date("expired"), // DATE: the picker offers items whose day lies after today
                money("idbrg"),  // the weight in grams, not an id
                text("keterangan", Note),
                text("gambar", Note),
                money("hg1"),
                money("hg2"),
                money("hg3"),
                money("hg4"),
                money("hg5"),
            },
            {"kodebrg"},
            // The items grid pages in name order with the code after it.
            {{{"namabrg", "kodebrg"}}, {{"kategori"}}, {{"kodemaster"}}, {{"kodebrg"}, true}}};
}

// The first three columns are read by position (id, name, address).
Table members()
{
    return {"tmember",
            {
                text("idmember", Member).notNull().prefixed(),
                text("namamember", Name),
                text("alamat", Address),
                integer("urut").defaults("0"),
                text("kota", Name),
                memo("kodepos"), // the member's note as comma text
                money("email"),  // the deposit balance in rupiah
                text("telp", Phone),
                text("kategori", Word), // price group "Harga 1" .. "Harga 5"
                money("kelpoin"),
                integer("poin").defaults("0"),
                date("tgllahir"),
                integer("hadiah").defaults("0"),
                text("nik", 50),
                text("kodesales", Code).prefixed(),
            },
            {"idmember"},
            {{{"namamember"}}}};
}

} // namespace

std::vector<Table> masterTables()
{
    return {
        items(),

        {"tbarcode",
         {
             text("barcode", Code).notNull(),
             text("kodebrg", Code).prefixed(),
             // Written and compared as 'yyyy/mm/dd' text under both protocols; null for a
             // plain extra barcode.
             text("xpr", 10),
             integer("nobeli"),
             // The sale and the transfer that hold a serial; their counters overlap.
             integer("nojual"),
             integer("nopindah"),
             text("cek", 10),
         },
         {"barcode"},
         {{{"kodebrg"}}, {{"barcode"}, true}, {{"xpr"}}},
         Scope::Everywhere,
         false},

        members(),

        {"tsales",
         {
             text("kodesales", Code).notNull().prefixed(),
             text("namasales", Name),
             text("alamat", Address),
             text("telp", Phone),
             money("komisi"),
         },
         {"kodesales"}},

        // The supplier picker reads the first four columns by position.
        {"tsupplier",
         {
             text("kodesupplier", Code).notNull().prefixed(),
             text("namasupplier", Name),
             text("alamat", Address),
             text("telp", Phone),
         },
         {"kodesupplier"}},

        {"tpegawai",
         {
             text("kodepegawai", Code).notNull().prefixed(),
             text("namapegawai", Name),
             text("alamat", Address),
             text("telp", Phone),
             text("jabatan", Category),
         },
         {"kodepegawai"}},

        {"tongkir",
         {
             integer("id").autoIncrementing(),
             text("expedisi", 50),
             text("kota", Name),
             text("kecamatan", Name),
             text("kodepos", Word),
             money("tarif1"),
             money("tarif2"),
             money("tarif3"),
         },
         {"id"},
         {{{"expedisi"}}}},

        {"tdatapindah",
         {
             integer("id").autoIncrementing(),
             text("kodebrg", Code),
             money("jml"), // signed: the change of the warehouse part
             text("ket", 100),
             text("userid", User),
             // DATETIME: the history compares it with 'yyyy/mm/dd hh:mm:ss'; "mysql" writers
             // leave it to this default.
             dateTime("dt").defaults(DefaultNow),
             text("host", User),
         },
         {"id"},
         {{{"kodebrg"}}, {{"dt"}}}},
    };
}
