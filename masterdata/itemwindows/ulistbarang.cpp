/*
 * Runs the "List Barang" picker dialog. A SqlGridModel over a four-line query shows at most 50
 * items, filtered by a contains search on the chosen column and, unless expired items are asked
 * for, by an expiry after the current time. Typing starts a 150 ms timer whose search reopens the
 * list, and Enter, OK and title clicks first run a search that is still waiting. OK or a double
 * click copies the current row into the Item fields, OK also adds every ticked row as "code=1" to
 * CheckedCodes, and the scanner tab's OK replaces CheckedCodes with the converted scanner lines.
 */
#include "ulistbarang.h"

#include "Clock.h"
#include "DialogService.h"
#include "GridRows.h"
#include "IniFile.h"
#include "MainState.h"
#include "SqlGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

constexpr int SearchLine = 1;
constexpr int ExpiryLine = 2;
constexpr int OrderLine = 3;

// The scanner separators are kept under this section as "spacer" and "enter"; they are read at
// construction and written by the scanner OK.
const QString ScannerSection = QStringLiteral("trx");
constexpr int SearchPause = 150;  // ms without a key before the search runs
constexpr int ScreenWidth = 1340; // a 1366 pixel screen less the window's frame

// The columns that the "Pencarian Berdasarkan" choices search, in the choices' order.
const QStringList ListSearchColumns = {QStringLiteral("namabrg"), QStringLiteral("kodebrg"),
                                       QStringLiteral("kategori"), QStringLiteral("keterangan")};

// The grid's columns; FormShow finds the price columns by the titles "Harga Jual 1".."Harga Jual
// 3", so those titles must stay as they are.
QList<GridColumn> pickerColumns()
{
    return {
        {QStringLiteral("Kode Barang"), QStringLiteral("kodebrg")},
        {QStringLiteral("Nama Barang"), QStringLiteral("namabrg")},
        {QStringLiteral("Kategori"), QStringLiteral("kategori")},
        {QStringLiteral("Status Jual"), QStringLiteral("stsjual")},
        {QStringLiteral("Harga Jual 1"), QStringLiteral("hargajual"), 0, CellFormat::Amount},
        {QStringLiteral("Harga Jual 2"), QStringLiteral("hargajual2"), 0, CellFormat::Amount},
        {QStringLiteral("Harga Jual 3"), QStringLiteral("hargajual3"), 0, CellFormat::Amount},
        {QStringLiteral("Diskon"), QStringLiteral("diskon"), 0, CellFormat::Amount},
        {QStringLiteral("Stok Gdg"), QStringLiteral("sg"), 0, CellFormat::Quantity},
        {QStringLiteral("Stok Toko"), QStringLiteral("st"), 0, CellFormat::Quantity},
        {QStringLiteral("Sisa Stok"), QStringLiteral("stokakhir"), 0, CellFormat::Quantity},
        {QStringLiteral("Satuan"), QStringLiteral("satuan")},
        {QStringLiteral("Keterangan"), QStringLiteral("keterangan")},
    };
}

QString settingsPath()
{
    return IniFile::pathIn(QStringLiteral("."));
}

} // namespace

// The select derives st as stokakhir - sg: with 10 in all and 4 in the warehouse, the "Stok Toko"
// column shows 6.
TFListBarang::TFListBarang(QWidget *parent)
    : QDialog(parent), PageControl1(new QTabWidget), cbCari(new QComboBox), Edit1(new QLineEdit),
      CheckBox1(new QCheckBox(QStringLiteral("Tampilkan Barang Expired"))), DBGrid1(new QTableView),
      BitBtn1(new QPushButton(QStringLiteral("&OK"))),
      BitBtn2(new QPushButton(QStringLiteral("&Keluar"))), Memo1(new QPlainTextEdit),
      Image1(new QLabel), Button1(new QPushButton(QStringLiteral(">"))), Memo2(new QPlainTextEdit),
      Etab(new QLineEdit), Eenter(new QLineEdit), BitBtn3(new QPushButton(QStringLiteral("OK"))),
      m_query({QStringLiteral("Select kodebrg,namabrg,kategori,stsjual,hargabeli,hargajual,"
                              "hargajual2,hargajual3,diskon,stokakhir,satuan,gambar,keterangan,sg,"
                              "stokakhir-sg as st from tm_barang where 1=1"),
               QStringLiteral("and 1=1"), QString(), QString()}),
      m_model(new SqlGridModel(pickerColumns(), this)), m_searchTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("FListBarang"));
    setWindowTitle(QStringLiteral("List Barang"));
    buildLayout();

    const IniFile settings(settingsPath());
    Etab->setText(settings.value(ScannerSection, QStringLiteral("spacer")));
    Eenter->setText(settings.value(ScannerSection, QStringLiteral("enter")));
    setExpiryLine();
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(SearchPause);

    connect(m_searchTimer, &QTimer::timeout, this, &TFListBarang::search);
    // textEdited, not textChanged: a code the opener sets by program starts no timer, and FormShow
    // searches it at once instead.
    connect(Edit1, &QLineEdit::textEdited, this, &TFListBarang::Edit1KeyUp);
    connect(CheckBox1, &QCheckBox::toggled, this, &TFListBarang::CheckBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TFListBarang::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &TFListBarang::Button1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFListBarang::BitBtn3Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFListBarang::DBGrid1DblClick);
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex &index) { DBGrid1CellClick(index.row(), index.column()); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFListBarang::DBGrid1TitleClick);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFListBarang::DataSource1DataChange);
    // F11 closes the dialog like Keluar.
    auto *close = new QShortcut(Qt::Key_F11, this);
    connect(close, &QShortcut::activated, this, &QDialog::reject);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

void TFListBarang::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for, such as exec(), resets the dialog; a spontaneous show from
    // the window system, such as a restore, keeps the ticks and rows.
    if (!event->spontaneous())
        FormShow();
}

void TFListBarang::FormShow()
{
    PageControl1->setCurrentIndex(0);
    // Ticks and CheckedCodes are cleared on every showing, so a reused dialog hands back no
    // earlier choices.
    m_model->clearChecks();
    CheckedCodes.clear();
    const MainState &state = mainState();
    const bool shown[] = {state.OptShowPrice1, state.OptShowPrice2, state.OptShowPrice3};
    // Price levels 1..3 are shown as the shop options say, each column found through its title.
    for (int level = 1; level <= 3; ++level)
        DBGrid1->setColumnHidden(
            m_model->viewColumnOf(QStringLiteral("Harga Jual ") + QString::number(level)),
            !shown[level - 1]);
    // A code the opener puts into the search edit is searched at once.
    if (Edit1->text().isEmpty())
        openGrid();
    else
        search();
    // Every column whole and the tick column narrow, as far as a shop's screen allows.
    const int around = width() - DBGrid1->width();
    // Example: a 900 wide window with an 860 wide grid leaves 40 around it; columns needing 1500
    // give 1540, held to 1340, while columns needing 700 give 740, raised back to 900.
    resize(std::clamp(fitColumns(DBGrid1) + around, width(), ScreenWidth), height());
    Edit1->setFocus();
}

void TFListBarang::setExpiryLine()
{
    // When ticked, every item shows; otherwise only items whose expired is after now, bound as a
    // parameter in the connection's date-time form.
    if (CheckBox1->isChecked())
        m_query.setLine(ExpiryLine, QStringLiteral("and 1=1"));
    else
        m_query.setLine(ExpiryLine,
                        QStringLiteral("and expired > ") + QueryLines::placeholder(ExpiryLine),
                        mainState().CN1.dialect().dateTime(Clock::now()));
}

void TFListBarang::openGrid()
{
    // "Now" is taken at each opening, so an item expires while the dialog is open.
    setExpiryLine();
    // The order line is rebuilt on every opening because its form depends on whether Edit1 holds
    // text.
    setOrderLine();
    // A false result stops here, leaving the memo and picture as they were.
    if (!m_model->openAndSelectFirst(DBGrid1, mainState().CN1, m_query.sql(), m_query.binds()))
        return;
    DataSource1DataChange();
}

void TFListBarang::Edit1KeyUp()
{
    m_searchTimer->start();
}

void TFListBarang::runPendingSearch()
{
    // Runs a search only when typing has left one waiting, so Enter and OK act on the rows of the
    // final text.
    if (m_searchTimer->isActive())
        search();
}

void TFListBarang::search()
{
    // The timer is stopped first so the waiting search does not run a second time.
    m_searchTimer->stop();
    // An index outside ListSearchColumns gives an empty column name through QList::value.
    m_query.setContains(SearchLine, ListSearchColumns.value(cbCari->currentIndex()), Edit1->text());
    openGrid();
}

void TFListBarang::setOrderLine()
{
    // A text searched anywhere in a column matches few rows far apart in any index order:
    // reading the rows and keeping the first 50 beats walking the whole order's index with
    // a row lookup per entry. Ordered by ifnull(), no index gives the order under either
    // protocol, and the values keep their type.
    const QString order = Edit1->text().isEmpty()
                              ? m_orderField
                              : QStringLiteral("ifnull(") + m_orderField + QStringLiteral(",null)");
    // With m_orderField "namabrg", m_direction " asc" and search text present, this gives "order
    // by ifnull(namabrg,null) asc LIMIT 50"; with an empty search edit it gives "order by namabrg
    // asc LIMIT 50".
    m_query.setLine(OrderLine, QStringLiteral("order by ") + order + m_direction
                                   + QStringLiteral(" LIMIT 50"));
}

void TFListBarang::CheckBox1Change()
{
    reopen();
}

// A search still waiting on the timer runs now, so the filter and order apply to the text as
// typed; search itself reopens the list.
void TFListBarang::reopen()
{
    if (m_searchTimer->isActive())
        search();
    else
        openGrid();
}

int TFListBarang::currentRow() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TFListBarang::takeCurrentRow()
{
    const int row = currentRow();
    ItemCode = m_model->text(row, QStringLiteral("kodebrg"));
    ItemName = m_model->text(row, QStringLiteral("namabrg"));
    ItemCategory = m_model->text(row, QStringLiteral("kategori"));
    ItemUnit = m_model->text(row, QStringLiteral("satuan"));
    ItemCost = Money::fromVariant(m_model->value(row, QStringLiteral("hargabeli")));
    ItemPrice = Money::fromVariant(m_model->value(row, QStringLiteral("hargajual")));
    ItemStock = Money::fromVariant(m_model->value(row, QStringLiteral("stokakhir")));
}

void TFListBarang::BitBtn1Click()
{
    runPendingSearch();
    takeCurrentRow();
    // Every ticked row is added as "code=1" after the current row is taken, so pickedLines gives
    // an opener the ticks when there are any and otherwise ItemCode with quantity 1.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->isChecked(row))
            CheckedCodes << m_model->text(row, QStringLiteral("kodebrg")) + QStringLiteral("=1");
    }
    accept();
}

void TFListBarang::DBGrid1DblClick()
{
    // A double click takes only the current row; CheckedCodes stays as FormShow cleared it.
    takeCurrentRow();
    accept();
}

void TFListBarang::DBGrid1CellClick(int row, int column)
{
    // Only column 0 toggles; a click on any other cell just moves the current row.
    if (column == 0)
        m_model->toggleChecked(row);
}

void TFListBarang::DataSource1DataChange()
{
    const int row = currentRow();
    Memo1->setPlainText(m_model->text(row, QStringLiteral("namabrg")));
    const QString picture = m_model->text(row, QStringLiteral("gambar"));
    // No picture name hides the picture column; a name with no file keeps the previous pixmap but
    // still shows the column.
    if (picture.isEmpty()) {
        Image1->hide();
        return;
    }
    const QString path = itemPicturePath(mainState().ImageFolder, picture);
    if (!path.isEmpty()) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        Image1->setPixmap(QPixmap::fromImage(reader.read()));
    }
    Image1->show();
}

void TFListBarang::Button1Click()
{
    Image1->hide();
}

void TFListBarang::DBGrid1TitleClick(int column)
{
    // The title is made bold before the check, also for a column without a GridColumn. The
    // direction then flips on every click, even when the column differs from the last one, so
    // clicking a new column after an ascending sort orders it descending.
    m_model->setBoldTitle(column);
    const GridColumn *clicked = m_model->columnAt(column);
    if (!clicked)
        return;
    SortAscending = !SortAscending;
    m_orderField = clicked->field;
    m_direction = SortAscending ? QStringLiteral(" asc") : QStringLiteral(" desc");
    reopen();
}

void TFListBarang::BitBtn3Click()
{
    // The scanner lines replace CheckedCodes entirely; the Item fields are not set here.
    CheckedCodes = convertScannerText(Memo2->toPlainText(), Etab->text(), Eenter->text());
    // The scanned lines are what the user came for; separators that cannot be kept
    // are only reported.
    try {
        IniFile(settingsPath())
            .setValues({{ScannerSection, QStringLiteral("spacer"), Etab->text()},
                        {ScannerSection, QStringLiteral("enter"), Eenter->text()}});
    } catch (const std::exception &e) {
        dialogs().warning(QString::fromUtf8(e.what()));
    }
    accept();
}

bool TFListBarang::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == Edit1)
            return Edit1KeyDown(key);
        if (watched == DBGrid1)
            return DBGrid1KeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

bool TFListBarang::Edit1KeyDown(int key)
{
    switch (key) {
    // Enter in the search edit never accepts: it only finishes a waiting search and hands over to
    // the grid, where Enter means OK.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        runPendingSearch();
        DBGrid1->setFocus();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

bool TFListBarang::DBGrid1KeyDown(int key)
{
    // Space toggles the current row's tick, Escape returns to the search edit, and Enter acts as
    // OK, with its waiting search and ticks.
    switch (key) {
    case Qt::Key_Escape:
        Edit1->setFocus();
        return true;
    case Qt::Key_Space:
        m_model->toggleChecked(currentRow());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BitBtn1Click();
        return true;
    default:
        return false;
    }
}
