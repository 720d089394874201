/*
 * Fills the items window's drop-down lists with the distinct values stored in tm_barang, and turns
 * the search panel's choices into lines of the grid query. Each filter handler rewrites one
 * numbered line of m_query (category, sub-category, PPN, search or order) and then reopens the
 * grid. The other lines keep what they had, so the filters combine. When filling a list fails with
 * a DbError, an error dialog is shown and the list keeps its current entries.
 */
#include "DataBarangGrid.h"
#include "DbError.h"
#include "DialogService.h"
#include "DropDownComboBox.h"
#include "MainState.h"
#include "SqlGridModel.h"
#include "udatabarang.h"

#include <QLineEdit>
#include <QSqlQuery>

namespace {

// The first entry of every filter combo; choosing it turns that filter off.
const QString All = QStringLiteral("Semua");
// Every query line after the base select starts with "and", following its "where 1=1". This line
// matches every row, so it fills a slot that has no filter.
const QString TrueLine = QStringLiteral("and 1=1");

// The columns the "Berdasarkan" choices search, in the choices' order.
const QStringList SearchColumns{QStringLiteral("namabrg"), QStringLiteral("kodebrg"),
                                QStringLiteral("keterangan")};

// Returns one string per distinct value of column, in the order the database returns the groups.
// The where clause and binds narrow the rows, for example "where kategori=:k" with :k bound. An
// empty where lists the whole table. DbError is not caught here; the callers catch it.
QStringList distinctValues(const QString &column, const QString &where = {},
                           const Binds &binds = {})
{
    QStringList values;
    QSqlQuery query =
        mainState().CN1.exec(QStringLiteral("select ") + column + QStringLiteral(" from tm_barang ")
                                 + where + QStringLiteral(" group by ") + column,
                             binds);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// An equality filter on its own line, or the true line for "Semua".
void setFilter(QueryLines &query, int line, const QString &column, const QString &choice)
{
    // For example, the choice YA on the PPN line gives "and pkp=" followed by that line's own
    // placeholder, with YA bound to it. Choosing Semua puts the line back to the true line.
    if (choice == All)
        query.setLine(line, TrueLine);
    else
        query.setLine(line, QStringLiteral("and ") + column + u'=' + QueryLines::placeholder(line),
                      choice);
}

} // namespace

void TFDataBarang::fillFromColumn(DropDownComboBox *combo, const QString &column)
{
    try {
        // The list is not cleared first, so entries already in it stay.
        combo->addMissing(distinctValues(column));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFDataBarang::cbKategoriDropDown()
{
    fillFromColumn(cbKategori, u"kategori"_qs);
}

void TFDataBarang::cbcarikategoriDropDown()
{
    fillFromColumn(cbcarikategori, u"kategori"_qs);
}

void TFDataBarang::cbSatuanDropDown(int level)
{
    // Level 1 reads column satuan, and levels 2 to 5 read satuan2 to satuan5. The level indexes
    // cbSatuan[level - 1], so it must be 1 to 5.
    fillFromColumn(cbSatuan[level - 1],
                   level == 1 ? u"satuan"_qs : QStringLiteral("satuan") + QString::number(level));
}

void TFDataBarang::cbsubkatDropDown()
{
    try {
        // Only the sub-categories of the category in the edit panel's cbKategori are offered.
        const QStringList values =
            distinctValues(u"subkat"_qs, u"where kategori=:k"_qs,
                           {{QStringLiteral(":k"), cbKategori->currentText()}});
        // The edit text is saved before clear() and restored afterwards, so a typed or chosen
        // sub-category survives the list being refilled.
        const QString typed = cbsubkat->currentText();
        cbsubkat->clear();
        cbsubkat->addMissing(values);
        cbsubkat->setEditText(typed);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFDataBarang::cbcarikategori1DropDown()
{
    const QString category = cbcarikategori->currentText();
    try {
        // With Semua as the category, every sub-category is listed; otherwise only those under the
        // chosen category.
        const QStringList values = category == All
                                       ? distinctValues(u"subkat"_qs)
                                       : distinctValues(u"subkat"_qs, u"where kategori=:k"_qs,
                                                        {{QStringLiteral(":k"), category}});
        cbcarikategori1->clear();
        // Semua is added back first because clear() removed it; without it the sub-category filter
        // could not be turned off.
        cbcarikategori1->addItem(All);
        cbcarikategori1->addMissing(values);
    } catch (const DbError &e) {
        dialogs().error(e.message());
    }
}

void TFDataBarang::cbcarikategoriSelect()
{
    setFilter(m_query, DataBarangGrid::CategoryLine, u"kategori"_qs, cbcarikategori->currentText());
    openGrid();
}

void TFDataBarang::cbcarikategori1Select()
{
    setFilter(m_query, DataBarangGrid::SubCategoryLine, u"subkat"_qs,
              cbcarikategori1->currentText());
    openGrid();
}

void TFDataBarang::ComboBox1Select()
{
    setFilter(m_query, DataBarangGrid::VatLine, u"pkp"_qs, ComboBox1->currentText());
    openGrid();
}

void TFDataBarang::eCariKeyDown()
{
    // The search column follows cbCari's index: 0 is namabrg, 1 is kodebrg and 2 is keterangan.
    m_query.setContains(DataBarangGrid::SearchLine, SearchColumns.value(cbCari->currentIndex()),
                        eCari->text());
    openGrid();
}

void TFDataBarang::BitBtn1Click()
{
    // Only the search line is reset; the category, sub-category and PPN filters stay as chosen.
    m_query.setLine(DataBarangGrid::SearchLine, TrueLine);
    eCari->clear();
    openGrid();
}

void TFDataBarang::DBGrid1TitleClick(int column)
{
    // When sortByTitle returns false, the remembered order and the grid stay as they were.
    if (!sortByTitle(*m_model, m_query, DataBarangGrid::OrderLine, column))
        return;
    // The direction is read from mainState().SortAscending after sortByTitle has run.
    m_orderField = m_model->columnAt(column)->field;
    m_descending = !mainState().SortAscending;
    openGrid({}, false);
}
