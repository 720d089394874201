/*
 * Checks that a master-data window whose pattern sorts on title clicks reorders the grid by the
 * clicked column and keeps the rows the search filtered. One ascending flag in the shared state
 * flips on each click, and the sorted column's title is shown bold.
 */
#include "MasterDataFixture.h"

#include "MasterDataWindow.h"
#include "SupplierTable.h"

#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A window of the pattern that sorts by title click, as the sales staff and employees
// windows do.
class SortingWindow final : public MasterDataWindow {
public:
    // The grid columns are Kode, Nama and Alamat, so title index 0 sorts by kodesupplier and 2 by
    // alamat, while the one search edit queries namasupplier.
    SortingWindow()
        : MasterDataWindow(
            supplierTable(),
            {u"FSortingWindow"_qs,
             u"Sortir"_qs,
             {u"Select * from tsupplier where 1=1"_qs, u"and 1=1"_qs, u"order by namasupplier"_qs},
             {{u"Nama"_qs, u"eCari"_qs, u"namasupplier"_qs, 1}},
             2,
             true,
             {{u"Kode"_qs, u"kodesupplier"_qs},
              {u"Nama"_qs, u"namasupplier"_qs},
              {u"Alamat"_qs, u"alamat"_qs}}},
            nullptr)
    {
    }
};

class MasterWindowSort : public MasterDataFixture {
protected:
    QStringList codes(const SortingWindow &w)
    {
        QStringList shown;
        for (int r = 0; r < w.gridModel()->rowCount(); ++r)
            shown << w.gridModel()->text(r, u"kodesupplier"_qs);
        return shown;
    }
};

TEST_P(MasterWindowSort, ATitleClickSortsByItsColumnKeepingTheSearch)
{
    addSupplier(u"S1"_qs, u"Citra"_qs, u"Jl. B"_qs);
    addSupplier(u"S2"_qs, u"Abadi"_qs, u"Jl. C"_qs);
    addSupplier(u"S3"_qs, u"Budi"_qs, u"Jl. A"_qs);
    addSupplier(u"X9"_qs, u"Lain"_qs, u"Jl. Z"_qs);
    SortingWindow window;
    window.searchEdit(0)->setText(u"i"_qs);
    window.searchKeyUp(0);
    // Every name holds an i, so all four rows show in the base order by namasupplier: Abadi, Budi,
    // Citra, Lain.
    EXPECT_EQ(codes(window), (QStringList{u"S2"_qs, u"S3"_qs, u"S1"_qs, u"X9"_qs}));

    window.DBGrid1->horizontalHeader()->sectionClicked(2); // Alamat, ascending first
    EXPECT_TRUE(state().SortAscending);
    // Ascending by alamat, Jl. A, B, C, Z gives S3, S1, S2, X9, still the four rows of the search.
    EXPECT_EQ(codes(window), (QStringList{u"S3"_qs, u"S1"_qs, u"S2"_qs, u"X9"_qs}));
    EXPECT_TRUE(
        window.gridModel()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

    window.searchEdit(0)->setText(u"ad"_qs);
    window.searchKeyUp(0);
    EXPECT_EQ(codes(window), QStringList{u"S2"_qs});
    window.searchEdit(0)->setText(u"i"_qs);
    window.searchKeyUp(0);
    window.DBGrid1TitleClick(0); // the shared direction flips again: descending
    EXPECT_FALSE(state().SortAscending);
    // Kode descending gives X9, S3, S2, S1.
    EXPECT_EQ(codes(window), (QStringList{u"X9"_qs, u"S3"_qs, u"S2"_qs, u"S1"_qs}));
    // Column 2 loses its bold title once another column is the sort column.
    EXPECT_FALSE(window.gridModel()->headerData(2, Qt::Horizontal, Qt::FontRole).isValid());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(MasterWindowSort);

} // namespace
