#include "ItemPurge.h"

#include "CentralCopy.h"
#include "Database.h"
#include "MainState.h"
#include "Quoted.h"
#include "SalesSummary.h"
#include "SaveRun.h"

namespace {

struct LineTable {
    const char *table;
    const char *itemColumn;
    bool central;
};

// In the order of deletion. Parked sales have central copies the other tills take up, so
// their lines go there too; purchase orders have none.
constexpr LineTable LineTables[] = {
    {"topname_d", "kodebrg", true},      {"treturn_beli_d", "kodebrg", true},
    {"treturn_jual_d", "kodebrg", true}, {"tbeli_d", "kodebrg", true},
    {"tbuang_d", "kodebrg", true},       {"tjual_d", "kodebrg", true},
    {"tmanualrj_d", "kodebrg", true},    {"tpecahbarang", "kodemaster", true},
    {"tpending_d", "kodebrg", true},     {"tpo_d", "kodebrg", false},
};

} // namespace

QString purgeQuestion(const QString &code, const QString &name)
{
    return u"Yakin Hapus semua Data Transaksi dari Kode Barang : "_qs + code + u'(' + name
           + u")?\nTotal dokumen yang memuat barang ini tidak akan sama lagi dengan rinciannya."_qs;
}

void purgeItemTransactions(Database &db, const QString &code)
{
    const QString centralCode = quoted(centralKey(mainState().BranchCode, code));
    const CentralCopy queue = requestQueue();
    // As a save, the counter row first: the lines are ones a till's edit or cancel locks too.
    runSave(db, [&] {
        for (const LineTable &t : LineTables) {
            const QString head = u"delete from "_qs + QLatin1StringView(t.table) + u" where "_qs
                                 + QLatin1StringView(t.itemColumn) + u'=';
            db.execute(head + u":k"_qs, {{u":k"_qs, code}});
            if (t.central)
                queue(head + centralCode);
        }
        refreshItemSummary(db, code);
    });
}
