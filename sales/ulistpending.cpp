/*
 * Shows the parked sales of one kind from the local database in a master grid, with the lines of
 * the current sale below, and hands the chosen number back. A QueryLines object holds the master
 * statement as a base plus three replaceable lines: kind, search and order. openMaster runs that
 * statement, counts the rows and reloads the details. Showing the dialog binds DocumentKind and
 * lists; searching or a title click rewrites one line and lists again; a deletion goes through
 * deleteParkedSale.
 */
#include "ulistpending.h"

#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "GridRows.h"
#include "MainState.h"
#include "MasterPattern.h"
#include "NamedWidgets.h"
#include "ParkedSale.h"
#include "SqlGridModel.h"
#include "StockPosting.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int KindLine = 1;
constexpr int SearchLine = 2;
constexpr int OrderLine = 3;

// The searches of cbCari and the column each looks in.
const QList<std::pair<QString, QString>> &searches()
{
    // The captions must match cbCari's items exactly, because ECariKeyDown finds the column by
    // comparing the combo box text. The columns are names from the derived table p.
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("ID Pelanggan"), QStringLiteral("idmember")},
        {QStringLiteral("Nama Pelanggan"), QStringLiteral("namamember")},
        {QStringLiteral("Nama Alias"), QStringLiteral("alias")},
        {QStringLiteral("User ID"), QStringLiteral("userid")},
    };
    return list;
}

// Setup shared by both grids: whole-row single selection, no editing, the model's column widths
// and compact rows. The grid is returned for chaining.
QTableView *readOnlyGrid(QTableView *grid, SqlGridModel *model)
{
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model->applyWidths(grid);
    useCompactRows(grid);
    return grid;
}

} // namespace

TFListPending::TFListPending(QWidget *parent)
    : QDialog(parent), PageControl1(named(new QTabWidget, "PageControl1")),
      cbCari(named(new QComboBox, "cbCari")), ECari(named(new QLineEdit, "ECari")),
      BitBtn1(named(new QPushButton(QStringLiteral("&Refresh")), "BitBtn1")),
      BitBtn2(named(new QPushButton(QStringLiteral("Hapus")), "BitBtn2")),
      BitBtn3(named(new QPushButton(QStringLiteral("Tutup")), "BitBtn3")),
      DBGrid1(named(new QTableView, "DBGrid1")), DBGrid2(named(new QTableView, "DBGrid2")),
      Label7(named(new QLabel, "Label7")),
      BitBtn5(named(new QPushButton(QStringLiteral("Tampil")), "BitBtn5")),
      cbCari1(named(new QComboBox, "cbCari1")), ECari1(named(new QLineEdit, "ECari1")),
      BitBtn6(named(new QPushButton(QStringLiteral("Refresh")), "BitBtn6")),
      lv1(named(new QTreeWidget, "lv1")), lv2(named(new QTreeWidget, "lv2")),
      lbljumlah(named(new QLabel(QStringLiteral("Jumlah Data = 0")), "lbljumlah")),
      Label2(named(new QLabel, "Label2")),
      Button1(named(new QPushButton(QStringLiteral("Tampil Detil")), "Button1")),
      Button2(named(new QPushButton(QStringLiteral("Pilih")), "Button2")),
      ProgressBar1(named(new QProgressBar, "ProgressBar1")), Timer1(new QTimer(this)),
      // The join sits in a derived table, so searches and title sorts name plain columns.
      m_query({QStringLiteral("select * from (select a.nojual,a.tgljual,a.idmember,b.namamember,"
                              "a.alias,a.nilaijual,a.tgledit,a.userid,a.host,a.trx "
                              "from tpending_m a left join tmember b on a.idmember=b.idmember) p "
                              "where 1=1"),
               QStringLiteral("and 1=1"), QStringLiteral("and 1=1"),
               QStringLiteral("order by tgljual,nojual")}),
      m_master(new SqlGridModel(
          {{QStringLiteral("Nomor"), QStringLiteral("nojual"), 60, CellFormat::Number},
           {QStringLiteral("Tgl"), QStringLiteral("tgljual"), 80, CellFormat::Date},
           {QStringLiteral("ID Pelanggan"), QStringLiteral("idmember"), 90},
           {QStringLiteral("Nama Pelanggan"), QStringLiteral("namamember"), 160},
           {QStringLiteral("Nama Alias"), QStringLiteral("alias"), 120},
           {QStringLiteral("Total Nilai"), QStringLiteral("nilaijual"), 100, CellFormat::Amount},
           {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 130, CellFormat::DateTime},
           {QStringLiteral("User ID"), QStringLiteral("userid"), 80},
           {QStringLiteral("Host"), QStringLiteral("host"), 80}},
          this)),
      m_detail(new SqlGridModel(
          {{QStringLiteral("Kode Barang"), QStringLiteral("kodebrg"), 100},
           {QStringLiteral("Nama Barang"), QStringLiteral("namabrg"), 200},
           {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), 70, CellFormat::Quantity},
           {QStringLiteral("Satuan"), QStringLiteral("sat"), 60},
           {QStringLiteral("Harga Jual"), QStringLiteral("hargajual"), 90, CellFormat::Amount},
           {QStringLiteral("Disc (Rp)"), QStringLiteral("disc"), 80, CellFormat::Amount},
           {QStringLiteral("Disc (%)"), QStringLiteral("disk"), 60, CellFormat::Number},
           {QStringLiteral("PPN (%)"), QStringLiteral("ppn"), 60, CellFormat::Number},
           {QStringLiteral("Total"), QStringLiteral("total"), 100, CellFormat::Amount}},
          this))
{
    setObjectName(QStringLiteral("FListPending"));
    setWindowTitle(QStringLiteral("List Pending Order"));
    resize(1000, 640);
    for (const auto &search : searches())
        cbCari->addItem(search.first);
    readOnlyGrid(DBGrid1, m_master);
    readOnlyGrid(DBGrid2, m_detail);
    PageControl1->addTab(buildLocal(), QStringLiteral("Local"));
    PageControl1->addTab(buildOnline(), QStringLiteral("Online"));
    // Switching to "Online" (page 1) lists the remote parked sales at once. Going back to "Local"
    // reloads nothing.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            BitBtn5Click();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    connect(BitBtn1, &QPushButton::clicked, this, &TFListPending::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFListPending::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFListPending::DBGrid1TitleClick);
    // The index doubleClicked passes is dropped; DBGrid1KeyDown works from the current row
    // instead.
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFListPending::DBGrid1KeyDown);
    // The details are reloaded both on a new master result and on a move of the current row, so
    // DBGrid2 follows the row DBGrid1 marks.
    connect(m_master, &QAbstractItemModel::modelReset, this, &TFListPending::DataSource1DataChange);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFListPending::DataSource1DataChange);
    (new EnterOrder(this, {cbCari, ECari, DBGrid1, cbCari1, ECari1}))
        ->onEnter(ECari, [this] { ECariKeyDown(); })
        .onEnter(DBGrid1, [this] { DBGrid1KeyDown(); })
        .onEnter(ECari1, [this] { ECari1KeyDown(); });
}

QWidget *TFListPending::buildLocal()
{
    auto *page = new QWidget;
    auto *search = new QGroupBox(QStringLiteral("Pencarian Data"));
    auto *row = new QHBoxLayout(search);
    row->addWidget(new QLabel(QStringLiteral("Berdasarkan")));
    row->addWidget(cbCari);
    row->addWidget(new QLabel(QStringLiteral("Kata Cari")));
    row->addWidget(ECari, 1);
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    row->addWidget(BitBtn3);
    auto *master = new QGroupBox(QStringLiteral("Master Data Pending Order"));
    (new QVBoxLayout(master))->addWidget(DBGrid1);
    auto *detail = new QGroupBox(QStringLiteral("Detail Data Pending Order"));
    (new QVBoxLayout(detail))->addWidget(DBGrid2);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(search);
    layout->addWidget(master, 3);
    layout->addWidget(detail, 2);
    layout->addWidget(Label7);
    return page;
}

void TFListPending::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program, through show or exec, reruns FormShow. A spontaneous one,
    // such as the window system restoring a minimised dialog, keeps the current list.
    if (!event->spontaneous())
        FormShow();
}

void TFListPending::FormShow()
{
    PageControl1->setCurrentIndex(0);
    // The kind line binds DocumentKind through its placeholder, so a caller must set DocumentKind
    // before showing. With "PENJUALAN", only rows whose trx equals that text are listed. The
    // search line is kept from the previous show.
    m_query.setLine(KindLine, QStringLiteral("and trx=") + QueryLines::placeholder(KindLine),
                    DocumentKind);
    openMaster();
    DBGrid1->setFocus();
}

void TFListPending::openMaster()
{
    // The count is read after the open. DataSource1DataChange is called directly so the details
    // match the new result, including an empty one.
    m_master->openAndSelectFirst(DBGrid1, mainState().CN1, m_query.sql(), m_query.binds());
    Label7->setText(QStringLiteral("Jumlah Data = %1").arg(m_master->rowCount()));
    DataSource1DataChange();
}

QString TFListPending::currentNumber() const
{
    // An empty string stands for "no current row"; callers check for it before acting.
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? m_master->text(current.row(), QStringLiteral("nojual")) : QString();
}

void TFListPending::DataSource1DataChange()
{
    const QString number = currentNumber();
    // With no current row the bind is 0 rather than an empty text. The detail query still runs and
    // lists only lines of a sale numbered 0.
    m_detail->open(mainState().CN1,
                   QStringLiteral("select a.id,a.kodebrg,b.namabrg,a.jumlah,a.sat,a.kali,"
                                  "a.hargajual,a.disc,a.disk,a.ppn,a.hargaakhir,a.total,"
                                  "a.keterangan from tpending_d a left join tm_barang b "
                                  "on a.kodebrg=b.kodebrg where a.nojual=:n order by a.id"),
                   {{QStringLiteral(":n"), number.isEmpty() ? QVariant(0) : QVariant(number)}});
}

void TFListPending::ECariKeyDown()
{
    for (const auto &search : searches()) {
        if (search.first == cbCari->currentText())
            m_query.setContains(SearchLine, search.second, ECari->text());
    }
    openMaster();
}

void TFListPending::BitBtn1Click()
{
    ECari->clear();
    // A single blank replaces the search line, which removes the filter while the kind line and
    // the order stay as they are.
    m_query.setLine(SearchLine, QStringLiteral(" "));
    openMaster();
}

void TFListPending::BitBtn2Click()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Pending Penjualan Nomor : ") + number
                           + QStringLiteral(" ?")))
        return;
    // The number is nojual read as text and converted. On a database error the message is shown
    // and the list is not reloaded.
    try {
        deleteParkedSale(StockContext::of(mainState()), number.toLongLong());
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    openMaster();
}

void TFListPending::DBGrid1KeyDown()
{
    // A parked sale with no detail rows is not handed back: ChosenNumber is left empty, yet the
    // dialog still closes with accept.
    ChosenNumber = m_detail->rowCount() > 0 ? currentNumber() : QString();
    accept();
}

void TFListPending::DBGrid1TitleClick(int column)
{
    // sortByTitle is given the order line and the clicked column. The list is reopened only when
    // it returns true.
    if (sortByTitle(*m_master, m_query, OrderLine, column))
        openMaster();
}
