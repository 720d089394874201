/*
 * Runs the "Data Barang" window. A paged SqlGridModel over DataBarangGrid's query lines feeds
 * DBGrid1, and each change of the current row refreshes the barcode panel, the name and price
 * threshold labels and the picture. openGrid reopens the list around a key so the current item
 * survives a refresh, and with a recount it also updates the count and stock value labels. Cost
 * columns follow the CanSeeCost right, and the print, design and export buttons build their data
 * from the same model.
 */
#include "udatabarang.h"

#include "BarcodePanel.h"
#include "CetakDataBarang.h"
#include "Clock.h"
#include "ColumnLimit.h"
#include "DataBarangGrid.h"
#include "DbError.h"
#include "DialogService.h"
#include "DropDownComboBox.h"
#include "ItemImport.h"
#include "ItemPicker.h"
#include "MainState.h"
#include "NumberText.h"
#include "Report.h"
#include "SheetImportRun.h"
#include "SqlGridModel.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TFDataBarang::TFDataBarang(QWidget *parent)
    : QWidget(parent), m_query(DataBarangGrid::queryLines()),
      m_model(new SqlGridModel(DataBarangGrid::columns(), this))
{
    setObjectName(u"FDataBarang"_qs);
    setWindowTitle(u"Data Barang"_qs);
    setAttribute(Qt::WA_DeleteOnClose);
    m_model->addCheckColumn(u"kodebrg"_qs);
    // buildLayout and buildPopupMenu run before the steps that follow, which use the widget
    // members; openGrid comes last, once the cost columns and combo lists are set.
    buildLayout();
    buildPopupMenu();
    m_mode = EditModeButtons(btnSimpan, btnHapus);
    setEnterOrder();
    limitToColumns(u"tm_barang", {{EKode, "kodebrg"},
                                  {eNama, "namabrg"},
                                  {cbKategori->lineEdit(), "kategori"},
                                  {cbsubkat->lineEdit(), "subkat"},
                                  {cbSatuan[0]->lineEdit(), "satuan"},
                                  {cbSatuan[1]->lineEdit(), "satuan2"},
                                  {cbSatuan[2]->lineEdit(), "satuan3"},
                                  {cbSatuan[3]->lineEdit(), "satuan4"},
                                  {cbSatuan[4]->lineEdit(), "satuan5"},
                                  {eMaster, "kodemaster"},
                                  {EKet, "keterangan"},
                                  {egambar, "gambar"}});
    connectHandlers();
    // A new item's expiry defaults to ten years from today.
    exp->setDate(Clock::today().addYears(10));
    fillFromColumn(cbKategori, u"kategori"_qs);
    fillFromColumn(cbsubkat, u"subkat"_qs);
    applyCostRight();
    openGrid();
}

void TFDataBarang::connectHandlers()
{
    connect(cbKategori, &DropDownComboBox::aboutToShowPopup, this,
            &TFDataBarang::cbKategoriDropDown);
    connect(cbsubkat, &DropDownComboBox::aboutToShowPopup, this, &TFDataBarang::cbsubkatDropDown);
    // level is captured by value, so each of the five unit combos reports its own level 1..5,
    // which is array index level - 1.
    for (int level = 1; level <= 5; ++level)
        connect(cbSatuan[level - 1], &DropDownComboBox::aboutToShowPopup, this,
                [this, level] { cbSatuanDropDown(level); });
    connect(cbcarikategori, &DropDownComboBox::aboutToShowPopup, this,
            &TFDataBarang::cbcarikategoriDropDown);
    connect(cbcarikategori1, &DropDownComboBox::aboutToShowPopup, this,
            &TFDataBarang::cbcarikategori1DropDown);
    connect(cbcarikategori, &QComboBox::activated, this, &TFDataBarang::cbcarikategoriSelect);
    connect(cbcarikategori1, &QComboBox::activated, this, &TFDataBarang::cbcarikategori1Select);
    connect(ComboBox1, &QComboBox::activated, this, &TFDataBarang::ComboBox1Select);
    eCari->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFDataBarang::BitBtn1Click);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFDataBarang::DBGrid1TitleClick);
    connect(DBGrid1, &QTableView::clicked, this, &TFDataBarang::DBGrid1CellClick);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFDataBarang::DataSource1DataChange);
    connect(BitBtn2, &QPushButton::clicked, this, &TFDataBarang::BitBtn2Click);
    connect(btnSimpan, &QPushButton::clicked, this, &TFDataBarang::btnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &TFDataBarang::btnHapusClick);
    connect(egambar, &QLineEdit::textChanged, this, &TFDataBarang::egambarChange);
    connect(btnMaster, &QPushButton::clicked, this, &TFDataBarang::eMasterButtonClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TFDataBarang::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFDataBarang::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFDataBarang::BitBtn6Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFDataBarang::BitBtn3Click);
    EKet->installEventFilter(this);
}

QString TFDataBarang::currentCode() const
{
    // Empty on an empty list; otherwise currentRow falls back to row 0 when the grid has no
    // current index.
    return m_model->rowCount() > 0 ? m_model->text(currentRow(), u"kodebrg"_qs) : QString();
}

void TFDataBarang::refreshInPlace()
{
    openGrid(currentCode());
}

bool TFDataBarang::eventFilter(QObject *watched, QEvent *event)
{
    // Down in the search edit jumps to the grid, and F5 in the note edit starts the category
    // import; both keys are consumed.
    if (watched == eCari && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    if (watched == EKet && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        EKetKeyDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFDataBarang::BitBtn3Click()
{
    // The callback reopens the list from its first page with a fresh count and total.
    importFromWorkbook(this, importItemRow, [this] { openGrid(); });
}

void TFDataBarang::EKetKeyDown()
{
    importFromWorkbook(this, updateItemCategoryRow, [this] { openGrid(); });
}

void TFDataBarang::applyCostRight()
{
    const bool showCost = mainState().CanSeeCost;
    // Every column that DataBarangGrid counts as a cost field is shown or hidden together; a
    // column with no GridColumn behind it is left alone.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const GridColumn *column = m_model->columnAt(c);
        if (column && DataBarangGrid::isCostField(column->field))
            DBGrid1->setColumnHidden(c, !showCost);
    }
    lblJumlah1->setVisible(showCost);
    // The cost can still be typed for a new item, but a loaded one is not shown.
    eBeli->setEchoMode(showCost ? QLineEdit::Normal : QLineEdit::Password);
}

void TFDataBarang::openGrid(const QString &aroundKey, bool recount)
{
    const PagedQuery query{m_query.sql(DataBarangGrid::OrderLine),
                           m_query.binds(),
                           DataBarangGrid::orderExpression(m_orderField),
                           m_descending,
                           u"kodebrg"_qs,
                           CetakDataBarang::StockValue};
    try {
        // On a DbError the message is shown and the method returns before the current row moves or
        // the labels refresh, so the grid stays as the model left it.
        m_model->openPaged(mainState().CN1, query, aroundKey, recount);
        if (recount)
            QgridAfterOpen();
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // A negative row from rowOfKey becomes row 0, the first row.
    const int row = std::max(0, m_model->rowOfKey(aroundKey));
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(row, 1));
    // Called directly as well, so the labels and picture follow the reopened rows even when no
    // currentRowChanged arrives, as on an empty list where no index is set.
    DataSource1DataChange();
}

void TFDataBarang::QgridAfterOpen()
{
    lblJumlah->setText(QStringLiteral("Jumlah Data = ") + QString::number(m_model->rowCount()));
    lblJumlah1->setText(QStringLiteral("Total Nilai = Rp ")
                        + CetakDataBarang::stockValue(*m_model).toDisplay(0));
}

int TFDataBarang::currentRow() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void TFDataBarang::DataSource1DataChange()
{
    const int row = currentRow();
    barcodePanel->setItem(currentField(u"kodebrg"_qs));
    pnama->setText(m_model->text(row, u"namabrg"_qs));
    // i runs 0..3 for levels 2..5: i = 0 reads column "s2" into "Syarat Harga 2 = ...", and i = 3
    // reads "s5".
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 2);
        ps[i]->setText(
            QStringLiteral("Syarat Harga ") + n + QStringLiteral(" = ")
            + plainNumberText(Money::fromVariant(m_model->value(row, QStringLiteral("s") + n))));
    }
    // The row's picture is shown without touching the edit panel, which may hold another item.
    if (m_model->rowCount() > 0)
        showPicture(m_model->text(row, u"gambar"_qs));
}

void TFDataBarang::DBGrid1CellClick(const QModelIndex &index)
{
    // Only a click on a column without a GridColumn (columnAt gives null) toggles a tick; other
    // cells just move the current row.
    if (!index.isValid() || m_model->columnAt(index.column()))
        return;
    m_model->toggleChecked(index.row());
    const QString code = m_model->text(index.row(), u"kodebrg"_qs);
    // CheckedCodes keeps the ticking order; an untick removes every copy of the code.
    if (m_model->isChecked(index.row()))
        CheckedCodes << code;
    else
        CheckedCodes.removeAll(code);
}

void TFDataBarang::egambarChange()
{
    showPicture(egambar->text());
}

void TFDataBarang::showPicture(const QString &name)
{
    if (name.isEmpty()) {
        Image1->clear();
        return;
    }
    // Without a file the previous picture stays.
    const QString path = itemPicturePath(mainState().ImageFolder, name);
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // The format is read from the file's bytes, so a picture stored under another extension's name
    // still loads.
    reader.setDecideFormatFromContent(true);
    Image1->setPixmap(QPixmap::fromImage(reader.read()));
}

void TFDataBarang::BitBtn4Click()
{
    // No preview opens when reportData gives no data; the cost right is passed along with the
    // model.
    if (const auto data = CetakDataBarang::reportData(this, *m_model, mainState().CanSeeCost))
        Report::showPreview(CetakDataBarang::TemplateName, *data, this);
}

void TFDataBarang::BitBtn5Click()
{
    if (const auto data = CetakDataBarang::reportData(this, *m_model, mainState().CanSeeCost))
        Report::design(CetakDataBarang::TemplateName, *data, this);
}

void TFDataBarang::BitBtn6Click()
{
    // Like the report buttons, the export runs only when sheet() gives a sheet; the same
    // m_saveDialog member serves every export of this window.
    if (const auto sheet = CetakDataBarang::sheet(this, *m_model, mainState().CanSeeCost))
        exportGridToXlsx(this, *sheet, m_saveDialog);
}
