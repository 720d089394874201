// The tab "Online" of the parked-sales list: the branch's parked sales at the central
// database, read through "open" requests, and the takeover of one into this database.
#include "ulistpending.h"

#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "Money.h"
#include "RemoteParked.h"
#include "RemoteQueue.h"
#include "StockPosting.h"
#include "UHTTPGet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The searches of cbCari1 and the central column each looks in.
const QList<std::pair<QString, QString>> &remoteSearches()
{
    // The captions must match cbCari1's items, which ECari1KeyDown compares. The second value is
    // passed to remoteParkedStatement as the column to search.
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("No. Transaksi"), QStringLiteral("nojual")},
        {QStringLiteral("ID Member"), QStringLiteral("a.idmember")},
        {QStringLiteral("Nama Member"), QStringLiteral("namamember")},
        {QStringLiteral("User Name"), QStringLiteral("username")},
    };
    return list;
}

// QJsonValue::toString gives an empty string for a field that is missing or not a JSON string, so
// such a cell shows blank.
QString field(const QJsonObject &row, const char *name)
{
    return row.value(QLatin1StringView(name)).toString();
}

// A value that Money::parse rejects is shown as a default Money's display text instead of the raw
// text.
QString grouped(const QJsonObject &row, const char *name)
{
    return Money::parse(field(row, name)).value_or(Money()).toDisplay();
}

void setUpList(QTreeWidget *list, const QStringList &titles)
{
    list->setHeaderLabels(titles);
    // There is no root decoration, since both lists hold flat rows only.
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
}

} // namespace

QWidget *TFListPending::buildOnline()
{
    for (const auto &search : remoteSearches())
        cbCari1->addItem(search.first);
    setUpList(lv1,
              {QStringLiteral("No."), QStringLiteral("Tanggal"), QStringLiteral("ID Member"),
               QStringLiteral("Nama Member"), QStringLiteral("Nilai"), QStringLiteral("User Name"),
               QStringLiteral("Host"), QStringLiteral("Tgl Edit"), QStringLiteral("Nilai Beli")});
    setUpList(lv2,
              {QStringLiteral("ID"), QStringLiteral("Kode Barang"), QStringLiteral("Nama Barang"),
               QStringLiteral("Jumlah"), QStringLiteral("Satuan"), QStringLiteral("Harga Jual"),
               QStringLiteral("Disc(Rp)"), QStringLiteral("Disc(%)"), QStringLiteral("Total"),
               QStringLiteral("Keterangan"), QStringLiteral("isi"), QStringLiteral("Harga Akhir"),
               QStringLiteral("Harga Beli")});
    // Both buttons stay off until lv1 has a selected row or lines have arrived.
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    // At one step per 50 ms tick, the bar reaches 100 after 100 ticks, i.e. 5 seconds, and then
    // stays full until the reply comes.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TFListPending::Timer1Timer);
    // With auto-default off, Enter in ECari1 is left to EnterOrder and does not press one of these
    // buttons in the dialog.
    for (QPushButton *b : {BitBtn5, BitBtn6, Button1, Button2})
        b->setAutoDefault(false);

    auto *page = new QWidget;
    auto *search = new QGroupBox(QStringLiteral("Pencarian Data"));
    auto *row = new QHBoxLayout(search);
    row->addWidget(BitBtn5);
    row->addWidget(new QLabel(QStringLiteral("Cari Berdasarkan")));
    row->addWidget(cbCari1);
    row->addWidget(new QLabel(QStringLiteral("Kata Cari")));
    row->addWidget(ECari1, 1);
    row->addWidget(BitBtn6);
    auto *bar = new QHBoxLayout;
    bar->addWidget(lbljumlah);
    bar->addStretch(1);
    bar->addWidget(new QLabel(QStringLiteral("No.")));
    bar->addWidget(Label2);
    bar->addWidget(Button1);
    bar->addWidget(Button2);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(search);
    layout->addWidget(lv1, 3);
    layout->addLayout(bar);
    layout->addWidget(lv2, 2);
    layout->addWidget(ProgressBar1);

    connect(BitBtn5, &QPushButton::clicked, this, &TFListPending::BitBtn5Click);
    // "Refresh" and "Tampil" share one handler: both clear the search text and list the whole
    // branch.
    connect(BitBtn6, &QPushButton::clicked, this, &TFListPending::BitBtn5Click);
    connect(lv1, &QTreeWidget::itemSelectionChanged, this, &TFListPending::lv1SelectItem);
    connect(Button1, &QPushButton::clicked, this, &TFListPending::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFListPending::Button2Click);
    return page;
}

// Emptying lv1 also drops the lines, since they belong to a row that is gone.
void TFListPending::clearRemoteList()
{
    lv1->clear();
    m_headers.clear();
    Button1->setEnabled(false);
    dropLines();
}

void TFListPending::dropLines()
{
    // Each request is sent after a call here, so a line request still out is the last one
    // sent: its reply would pass as the answer and land under whatever is selected by then.
    if (!m_linesOf.isEmpty() && m_request) {
        m_request->Abort();
        m_requestId.clear();
        Timer1->stop();
        ProgressBar1->setValue(0);
    }
    // A list request still out is forgotten here but not aborted. Its id stays in m_requestId, so
    // its reply can still fill lv1.
    m_request = nullptr;
    // The "lines" marker is cleared here, so a new lines request must set it after this call, as
    // Button1Click does.
    m_linesOf.clear();
    lv2->clear();
    m_lines.clear();
    Button2->setEnabled(false);
}

void TFListPending::BitBtn5Click()
{
    clearRemoteList();
    ECari1->clear();
    // The statement covers the branch in BranchCode with no search applied.
    FetchRemote(remoteParkedStatement(mainState().BranchCode));
}

void TFListPending::ECari1KeyDown()
{
    clearRemoteList();
    // Example: "ID Member" with "M01" asks for the branch's rows with the column a.idmember and
    // the text M01. A caption with no match leaves the list empty and sends nothing.
    for (const auto &search : remoteSearches()) {
        if (search.first == cbCari1->currentText())
            FetchRemote(
                remoteParkedStatement(mainState().BranchCode, search.second, ECari1->text()));
    }
}

void TFListPending::lv1SelectItem()
{
    dropLines();
    QTreeWidgetItem *item = lv1->currentItem();
    // A current item that is not selected leaves Button1 off. Label2 keeps the number that
    // Button1Click asks lines for.
    Button1->setEnabled(item && item->isSelected());
    Label2->setText(item ? item->text(0) : QString());
}

void TFListPending::Button1Click()
{
    dropLines();
    // Set after dropLines, which clears it. Button2Click later maps this number to a local one.
    m_linesOf = Label2->text();
    FetchRemote(remoteParkedLinesStatement(m_linesOf));
}

void TFListPending::FetchRemote(const QString &statement)
{
    MainState &s = mainState();
    // While offline nothing is sent, and the lists stay empty with no message.
    if (!s.InternetOnline)
        return;
    // Each request gets an id of its own: only the reply to the last one is shown.
    m_requestId = queueIdText(QRandomGenerator::global()->bounded(1, 999999999));
    auto *get = new THTTPGet(this);
    // The statement travels inside the percent-encoded URL; the source parameters are appended
    // after the encoding.
    get->Url =
        percentEncodeUrl(syncRequestUrl(s.BaseUrl, statement, QStringLiteral("open"), m_requestId))
        + sourceParameters(s.BranchCode, s.SourceId);
    // The setting in seconds becomes milliseconds, e.g. 30 gives 30000.
    get->TimeoutMs = s.WebTimeoutSeconds * 1000;
    get->MaxBytes = ReplyCap::ParkedList;
    // The guard drops a reply that arrives after the dialog has been destroyed.
    QPointer<TFListPending> self(this);
    get->OnDone = [self](const QString &body) {
        if (self)
            self->OnRemoteReply(body);
    };
    get->Start();
    // The request is kept so that dropLines can abort it while it is a lines request.
    m_request = get;
    ProgressBar1->setValue(0);
    Timer1->start();
}

void TFListPending::Timer1Timer()
{
    ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, 100));
}

void TFListPending::OnRemoteReply(const QString &reply)
{
    // remoteReplyRows gives nothing for a reply not tagged with m_requestId. A late reply to an
    // earlier request therefore leaves the lists and the progress bar as they are.
    const std::optional<QList<QJsonObject>> rows = remoteReplyRows(reply, m_requestId);
    if (!rows)
        return;
    m_requestId.clear(); // answered: a repeated reply finds nothing to land in
    m_request = nullptr;
    Timer1->stop();
    ProgressBar1->setValue(0);
    for (const QJsonObject &row : *rows) {
        // Each row is sorted by its keys: one with "jumlah" is a sale line; otherwise one with
        // "nilaijual" is a sale header; other rows are skipped. m_headers and m_lines grow in the
        // same order as lv1 and lv2, so an item's index finds its JSON row.
        if (row.contains(u"jumlah"_qs)) {
            m_lines << row;
            lv2->addTopLevelItem(new QTreeWidgetItem(
                {field(row, "id"), field(row, "kodebrg"), field(row, "namabrg"),
                 field(row, "jumlah"), field(row, "sat"), grouped(row, "hargajual"),
                 field(row, "disc"), field(row, "disk"), grouped(row, "total"),
                 field(row, "keterangan"), field(row, "kali"), field(row, "hargaakhir"),
                 field(row, "hargabeli")}));
        } else if (row.contains(u"nilaijual"_qs)) {
            m_headers << row;
            lv1->addTopLevelItem(new QTreeWidgetItem(
                {field(row, "nojual"), field(row, "tgljual"), field(row, "idmember"),
                 field(row, "namamember"), grouped(row, "nilaijual"), field(row, "username"),
                 field(row, "host"), field(row, "tgledit"), grouped(row, "nilaibeli")}));
        }
    }
    // A takeover needs lines. A list reply follows a dropLines that emptied them, so Button2 stays
    // off after it.
    Button2->setEnabled(!m_lines.isEmpty());
    // This counts lv1's items, so a lines reply leaves it at the number of listed sales.
    lbljumlah->setText(QStringLiteral("Jumlah Data = %1").arg(lv1->topLevelItemCount()));
}

void TFListPending::Button2Click()
{
    MainState &s = mainState();
    // The header is found at lv1's current index in m_headers. Lines are present only if they were
    // fetched for this selection, since changing the selection drops them.
    const int row = lv1->indexOfTopLevelItem(lv1->currentItem());
    if (row < 0 || m_lines.isEmpty())
        return;
    // localParkedNumber turns the branch and the remote number into a local number. A result of 0
    // or less stops the takeover without a message.
    const qint64 number = localParkedNumber(s.BranchCode, m_linesOf);
    if (number <= 0)
        return;
    // Disabled before the takeover so a second click cannot take the sale twice. After a refusal
    // or an error it stays off until lines are fetched again.
    Button2->setEnabled(false);
    try {
        takeOverRemoteParked(StockContext::of(s), number, m_headers[row], m_lines);
    } catch (const DocumentRefused &refused) {
        dialogs().information(refused.message());
        return;
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    // The local number goes back to the caller as ChosenNumber, the same way a choice from the
    // local list would.
    ChosenNumber = QString::number(number);
    accept();
}
