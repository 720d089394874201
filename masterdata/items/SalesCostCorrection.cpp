/*
 * Builds the confirmation text and rewrites an item's cost in the sales lines of a period.
 * correctSalesCost binds the period once and uses one select of sale numbers twice: as an
 * existence test and as the in-list of the update. After the update, it refreshes that item's
 * summary days, all inside runSave.
 */
#include "SalesCostCorrection.h"

#include "BrowserPeriod.h"
#include "Database.h"
#include "SalesSummary.h"
#include "SaveRun.h"

QString costCorrectionQuestion(const QString &code, Money cost, const QDate &from, const QDate &to)
{
    const QString day = u"dd/MM/yyyy"_qs;
    return u"Yakin ubah Harga Beli barang "_qs + code + u" menjadi Rp "_qs + cost.toDisplay(0)
           + u" di semua penjualan tanggal "_qs + from.toString(day) + u" s/d "_qs
           + to.toString(day) + u'?';
}

bool correctSalesCost(Database &db, const QString &code, Money cost, const QDate &from,
                      const QDate &to)
{
    const Binds period = periodBinds(db.dialect(), from, to);
    const QString sales =
        u"select nojual from tjual_m where 1=1 "_qs + periodCondition(u"tgljual"_qs);
    return runSave(db, [&] {
        // An invalid scalar means no sale is dated in the period, and the function returns before
        // anything is written.
        if (!db.scalar(sales + u" limit 1"_qs, period).isValid())
            return false;
        Binds binds = period;
        binds.append({u":h"_qs, cost.toVariant()});
        binds.append({u":k"_qs, code});
        // The cost is cast to decimal(19,4) and multiplied by the line's kali. Example: a cost of
        // 1000 on a line with kali 12 stores hargabeli 12000.
        db.execute(u"update tjual_d set hargabeli=cast(:h as decimal(19,4)) * kali where "_qs
                       + db.dialect().sameCode(u"kodebrg"_qs, u":k"_qs) + u" and nojual in ("_qs
                       + sales + u')',
                   binds);
        // Only the days from..to of this item are recomputed.
        refreshSummaryDays(db, from, to, code);
        return true;
    });
}
