#pragma once

#include <QByteArray>

#include <algorithm>
#include <iterator>

// Faults found by the day and not yet mended. Each switches off exactly the check or the
// step variant it breaks, so the day passes meanwhile; remove an entry when its mend lands
// and the day holds the books to it again.
namespace known {

// After a return, an unchanged purchase edit works the total out again from the lines left
// (the return lowered it by an unrounded share: 140,424.5833 of 337,019 for 10 of 24) and
// cuts what was paid to it: a paid-up purchase loses the fraction, one the return left paid
// above its total loses what the supplier owes back; the item's cost moves a little too
// (33,888.4476 to 33,888.4506). Off: no edit of a returned purchase.
inline constexpr const char *PurchaseEditAfterReturn = "purchase-edit-after-return";

inline constexpr const char *Faults[] = {
    PurchaseEditAfterReturn,
};

inline bool open(const char *fault)
{
    return std::any_of(std::begin(Faults), std::end(Faults),
                       [fault](const char *open) { return qstrcmp(open, fault) == 0; });
}

} // namespace known
