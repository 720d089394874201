/*
 * A side panel of the items window that lists, adds and deletes the extra barcodes of the item set
 * by setItem. Button1's text is the open state: "<" while closed, ">" while open. Opening by hand
 * lists the serial numbers too. setItem and the add and delete buttons relist without them. Every
 * database call goes to mainState().CN1, and a DbError becomes an error dialog that leaves the
 * grid as it was.
 */
#include "BarcodePanel.h"

#include "DbError.h"
#include "DialogService.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "ItemBarcodes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The widgets are created without a parent and are reparented when the layouts below take them.
BarcodePanel::BarcodePanel(QWidget *parent)
    : QWidget(parent), Button1(button("Button1", u"<"_qs)),
      btnTambah(button("btnTambah", u"&Tambah"_qs)), BitBtn8(button("BitBtn8", u"Hapus"_qs)),
      DBGrid2(named(new QTableWidget(0, 1), "DBGrid2")), m_list(new QWidget)
{
    setObjectName(u"BarcodePanel"_qs);
    Button1->setMaximumWidth(24);
    DBGrid2->setHorizontalHeaderLabels({u"List Barcode"_qs});
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    useCompactRows(DBGrid2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnTambah);
    buttons->addWidget(BitBtn8);
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(u"GROUP BARCODE"_qs), 0, Qt::AlignHCenter);
    column->addLayout(buttons);
    column->addWidget(DBGrid2, 1);
    // The list column has a fixed width of 180 and stays hidden until Button1 opens it.
    m_list->setFixedWidth(180);
    m_list->hide();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Button1, 0, Qt::AlignTop);
    row->addWidget(m_list);

    connect(Button1, &QPushButton::clicked, this, &BarcodePanel::Button1Click);
    connect(btnTambah, &QPushButton::clicked, this, &BarcodePanel::btnTambahClick);
    connect(BitBtn8, &QPushButton::clicked, this, &BarcodePanel::BitBtn8Click);
}

bool BarcodePanel::listShown() const
{
    // isHidden reflects the panel's own show/hide state, whereas isVisible would also depend on
    // the window being shown.
    return !m_list->isHidden();
}

void BarcodePanel::setItem(const QString &itemCode)
{
    m_itemCode = itemCode;
    // A hidden list is not refreshed; it is filled when it is next opened.
    if (listShown())
        list(false);
}

void BarcodePanel::Button1Click()
{
    if (Button1->text() != u"<"_qs) {
        Button1->setText(u"<"_qs);
        m_list->hide();
        return;
    }
    Button1->setText(u">"_qs);
    m_list->show();
    // Opened by hand it shows the item's serial numbers too.
    list(true);
}

void BarcodePanel::list(bool withSerials)
{
    QStringList barcodes;
    // With no item the grid is cleared to 0 rows.
    if (!m_itemCode.isEmpty()) {
        try {
            barcodes = itemBarcodes(mainState().CN1, m_itemCode, withSerials);
        } catch (const DbError &e) {
            dialogs().error(e.message());
            return;
        }
    }
    // The row count is set to the list size, so rows from an earlier item are dropped.
    DBGrid2->setRowCount(int(barcodes.size()));
    for (int r = 0; r < barcodes.size(); ++r)
        DBGrid2->setItem(r, 0, new QTableWidgetItem(barcodes[r]));
    // The first barcode is selected, so "Hapus" has a target without a click.
    if (!barcodes.isEmpty())
        DBGrid2->setCurrentCell(0, 0);
}

void BarcodePanel::btnTambahClick()
{
    // Without an item there is nothing to attach a barcode to.
    if (m_itemCode.isEmpty())
        return;
    const std::optional<QString> typed = dialogs().inputText(u"Tambah Barcode"_qs, u"Barcode"_qs);
    // nullopt means the input dialog was cancelled.
    if (!typed)
        return;
    try {
        const BarcodeAdding adding = addBarcode(mainState().CN1, *typed, m_itemCode);
        // A refusal is shown as a warning, and the list stays as it was.
        if (adding.refusal != BarcodeRefusal::None) {
            dialogs().warning(barcodeRefusalText(adding, *typed));
            return;
        }
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The list is rebuilt without serials, even if it was opened with them.
    list(false);
    btnTambah->setFocus();
}

void BarcodePanel::BitBtn8Click()
{
    const QTableWidgetItem *current = DBGrid2->currentItem();
    // Without a selected row, no question is asked.
    if (!current || !dialogs().confirm(u"Yakin Hapus Barcode ?"_qs))
        return;
    try {
        deleteBarcode(mainState().CN1, current->text(), m_itemCode);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // After a delete the list is rebuilt without serials.
    list(false);
}
