/*
 * Maps the window's two scope checkboxes to a ThresholdScope, then writes the four tier thresholds
 * to every item in that scope with one update.
 */
#include "TierThresholds.h"

#include "Database.h"

// Both checked gives the combined scope; neither checked gives the single item.
ThresholdScope thresholdScope(bool wholeCategory, bool wholeSubCategory)
{
    if (wholeCategory && wholeSubCategory)
        return ThresholdScope::CategoryAndSubCategory;
    if (wholeCategory)
        return ThresholdScope::Category;
    if (wholeSubCategory)
        return ThresholdScope::SubCategory;
    return ThresholdScope::Item;
}

void setTierThresholds(Database &db, ThresholdScope scope, const ThresholdTarget &target,
                       const std::array<Money, 4> &thresholds)
{
    Binds binds;
    // thresholds[0] binds to :s2 and thresholds[3] to :s5, matching price levels 2..5.
    for (int i = 0; i < 4; ++i)
        binds.append({u":s"_qs + QString::number(i + 2), thresholds[i].toVariant()});
    QString where;
    switch (scope) {
    case ThresholdScope::Item:
        where = db.dialect().sameCode(u"kodebrg"_qs, u":k"_qs);
        binds.append({u":k"_qs, target.code});
        break;
    case ThresholdScope::Category:
        where = u"kategori=:c"_qs;
        binds.append({u":c"_qs, target.category});
        break;
    case ThresholdScope::SubCategory:
        where = u"subkat=:sub"_qs;
        binds.append({u":sub"_qs, target.subCategory});
        break;
    case ThresholdScope::CategoryAndSubCategory:
        where = u"kategori=:c and subkat=:sub"_qs;
        binds.append({u":c"_qs, target.category});
        binds.append({u":sub"_qs, target.subCategory});
        break;
    }
    // One statement sets all four columns of every matching row.
    db.execute(u"update tm_barang set s2=:s2,s3=:s3,s4=:s4,s5=:s5 where "_qs + where, binds);
}
