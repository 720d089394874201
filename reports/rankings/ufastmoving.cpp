/*
 * Adds the category, sub-category, sales code and item name filters to the ranking window below
 * the period. On each Tampil it copies every field, together with the period and the count, into
 * its FastMovingView, whose statement the grid then opens.
 */
#include "ufastmoving.h"

#include "MainState.h"
#include "NamedWidgets.h"
#include "RefreshingComboBox.h"
#include "ReportPages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFFastMoving::TFFastMoving(QWidget *parent)
    : RankingWindow({QStringLiteral("Fast Moving (Barang Terlaris)"), QStringLiteral("Jumlah Item"),
                     QStringLiteral("100"),
                     QStringLiteral("Jumlah Item Terlaris tidak boleh kosong!"),
                     QStringLiteral("FastMoving"), QStringLiteral("Fast Moving"),
                     QStringLiteral("Fast_Moving_"), FastMovingView::columns()},
                    parent)
{
    CbKategori = filterCombo("CbKategori", categoryValues());
    // The sub-category list is rebuilt from the category chosen at the moment it refreshes, so it
    // follows CbKategori.
    ComboBox1 = refreshingFilterCombo(
        "ComboBox1", [this] { return subCategoryValues(CbKategori->currentText()); });
    cbsales = filterCombo("cbsales", salesCodeValues());
    Label8 = named(new QLabel(QStringLiteral("-")), "Label8");
    ENama = named(new QLineEdit, "ENama");
    filters->addWidget(new QLabel(QStringLiteral("Kategori")), 1, 0);
    filters->addWidget(CbKategori, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Sub Kategori")), 1, 2);
    filters->addWidget(ComboBox1, 1, 3);
    filters->addWidget(new QLabel(QStringLiteral("Kode Sales")), 2, 0);
    filters->addWidget(cbsales, 2, 1);
    filters->addWidget(Label8, 2, 2, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Nama Barang")), 3, 0);
    filters->addWidget(ENama, 3, 1, 1, 3);
    finish();
    // Only a selection made in the list looks up the name, so other changes leave Label8 as it
    // was.
    connect(cbsales, &QComboBox::activated, this, &TFFastMoving::cbsalesSelect);
}

void TFFastMoving::cbsalesSelect()
{
    // A code with no row in tsales, such as "Semua", gives a null value, whose text leaves the
    // label empty.
    const QVariant name =
        mainState().CN1.scalar(QStringLiteral("select namasales from tsales where kodesales=:k"),
                               {{QStringLiteral(":k"), cbsales->currentText()}});
    Label8->setText(name.toString());
}

void TFFastMoving::writeQuery(const ReportPeriod &period, int count)
{
    // Every filter is rewritten on each Tampil, so a field that has been cleared back to "Semua"
    // or to empty text drops its earlier condition.
    m_view.setCategory(CbKategori->currentText());
    m_view.setSubCategory(ComboBox1->currentText());
    m_view.setSales(cbsales->currentText());
    m_view.setName(ENama->text());
    m_view.setPeriod(period, mainState().CN1.dialect());
    m_view.setCount(count);
}
