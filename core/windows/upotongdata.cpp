/*
 * Builds the window that deletes data dated before a chosen day for the ticked groups, and runs
 * that purge through m_purge while a timer polls its progress. BitBtn1Click puts the date, the
 * branch and the ticked groups into a request and starts the work. showProgress shows each step in
 * the strip and asks m_purge to stop once the strip reports a cancel. purgeEnded gives input back,
 * then either reports the outcome or hands it to a close that is waiting. Closing during a purge
 * goes through waitedForPurge, which runs a local event loop until purgeEnded fires.
 */
#include "upotongdata.h"

#include "BackupCommands.h"
#include "Clock.h"
#include "DataPurge.h"
#include "DateText.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "EntryKeys.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "ProgressBeside.h"
#include "ProgressStrip.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

TFPotongData::TFPotongData(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      tgl2(new QDateEdit), cso(checkBox("cso", QStringLiteral("Data Stock Opname"))),
      cbeli(checkBox("cbeli", QStringLiteral("Data Pembelian"))),
      csawal(checkBox("csawal", QStringLiteral("Data Saldo Awal"))),
      cjual(checkBox("cjual", QStringLiteral("Data Penjualan"))),
      cbuang(checkBox("cbuang", QStringLiteral("Data Pembuangan"))),
      cgaji(checkBox("cgaji", QStringLiteral("Data Penggajian Pegawai"))),
      ckeluar(checkBox("ckeluar", QStringLiteral("Data Pengeluaran"))),
      cpecah(checkBox("cpecah", QStringLiteral("Pecah Barang"))),
      cdatadeposit(checkBox("cdatadeposit", QStringLiteral("Data History Deposit"))),
      cmanualrj(checkBox("cmanualrj", QStringLiteral("Data Manual RJ"))),
      BitBtn1(button("BitBtn1", QStringLiteral("Start"))),
      BitBtn2(button("BitBtn2", QStringLiteral("&Close"))),
      BitBtn3(button("BitBtn3", QStringLiteral("&Back Up"))), m_strip(new ProgressStrip),
      m_tick(new QTimer(this))
{
    setObjectName(QStringLiteral("FPotongData"));
    setWindowTitle(QStringLiteral("Pemotongan Database"));
    closeOnEscape(this);
    tgl2->setObjectName(QStringLiteral("tgl2"));
    tgl2->setCalendarPopup(true);

    auto *warning = new QLabel(QStringLiteral("PERINGATAN!"));
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto *backupRow = new QHBoxLayout;
    backupRow->addWidget(new QLabel(QStringLiteral("Sebelum Pemotongan")));
    backupRow->addWidget(BitBtn3);
    backupRow->addStretch();
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Hapus Data Sebelum Tgl")));
    dateRow->addWidget(tgl2);
    dateRow->addStretch();

    auto *boxes = new QGridLayout;
    const QList<QCheckBox *> all{cso,   cbeli,   csawal, cjual,        cbuang,
                                 cgaji, ckeluar, cpecah, cdatadeposit, cmanualrj};
    // Lays the ten boxes out five per column in list order: index i goes to row i % 5 and column i
    // / 5. For example, i = 7 (cpecah) lands at row 2, column 1, so cso to cbuang fill column 0
    // and cgaji to cmanualrj fill column 1.
    for (qsizetype i = 0; i < all.size(); ++i)
        boxes->addWidget(all[i], int(i % 5), int(i / 5));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addLayout(backupRow);
    layout->addWidget(new QLabel(QStringLiteral("Pastikan Periode Tanggal Sudah Benar")));
    layout->addLayout(dateRow);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    layout->addWidget(m_strip);
    // Only the interval is set here; the timer runs from BitBtn1Click until purgeEnded stops it.
    m_tick->setInterval(ProgressTickMs);

    connect(BitBtn1, &QPushButton::clicked, this, &TFPotongData::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn3, &QPushButton::clicked, this, &TFPotongData::BitBtn3Click);
    connect(m_tick, &QTimer::timeout, this, &TFPotongData::showProgress);
    FormCreate();
    EnterOrder::followingTabOrder(this);
}

void TFPotongData::FormCreate()
{
    const QDate today = Clock::today();
    // The cutoff defaults to the first day of the current month, so only data from earlier months
    // is selected by default.
    tgl2->setDate(QDate(today.year(), today.month(), 1));
}

// This list is the only place that pairs each box with its purge group. Its order sets the order
// of groups in the request, and the same list drives enabling and the progress caption.
std::vector<std::pair<QCheckBox *, PurgeGroup>> TFPotongData::groupBoxes() const
{
    return {
        {cso, PurgeGroup::StockCounts},
        {cbeli, PurgeGroup::Purchases},
        {csawal, PurgeGroup::OpeningCash},
        {cjual, PurgeGroup::Sales},
        {cbuang, PurgeGroup::Disposals},
        {cgaji, PurgeGroup::Payroll},
        {ckeluar, PurgeGroup::Expenses},
        {cpecah, PurgeGroup::ItemSplits},
        {cdatadeposit, PurgeGroup::DepositHistory},
        {cmanualrj, PurgeGroup::ManualSalesReturns},
    };
}

void TFPotongData::BitBtn1Click()
{
    // A second start while a purge runs does nothing; the button is also disabled during a run.
    if (m_purge.isRunning())
        return;
    const QDate before = tgl2->date();
    if (!dialogs().confirm(QStringLiteral("Yakin Hapus Data Sebelum Tanggal = ")
                           + dateText(before, DayFormat) + u'?'))
        return;
    // The request carries the cutoff, the branch code and the ticked groups in groupBoxes order.
    // With nothing ticked, the group list is empty and the purge still starts.
    PurgeRequest request{before, mainState().BranchCode, {}};
    for (const auto &[box, group] : groupBoxes()) {
        if (box->isChecked())
            request.groups.push_back(group);
    }
    // The work lambda holds copies of the request, the queue hook from requestQueueBeside and
    // purgeWork, and it uses only the Database it is given. queueOn(own) resolves the queue
    // against that connection. The end callback sends the outcome to purgeEnded.
    m_purge.start(
        mainState().CN1,
        [request, queueOn = requestQueueBeside(), work = purgeWork](Database &own,
                                                                    const PurgeProgress &progress) {
            work(own, request, queueOn(own), progress);
        },
        [this](const std::exception_ptr &failure) { purgeEnded(failure); });
    // Input is locked and the progress state reset only after start returns, so these lines do not
    // run if start throws.
    setInputEnabled(false);
    m_shownGroup.reset();
    m_stopping = false;
    m_strip->begin(QStringLiteral("Memulai pemotongan data..."));
    m_tick->start();
}

void TFPotongData::setInputEnabled(bool enabled)
{
    for (const auto &[box, group] : groupBoxes())
        box->setEnabled(enabled);
    for (QWidget *input : std::initializer_list<QWidget *>{tgl2, BitBtn1, BitBtn3})
        input->setEnabled(enabled);
}

// The group under way and how far, until "Batal" (or Esc while a close waits) stops it: the
// strip then stays busy until the rollback is over.
void TFPotongData::showProgress()
{
    if (m_stopping)
        return;
    const PurgeBeside::Step step = m_purge.step();
    // The strip's step returns false once the user has asked to cancel. m_stopping is set before
    // stop() so that later ticks return at once and the rollback caption is not overwritten.
    if (!m_strip->step(step.done, step.total)) {
        m_stopping = true;
        m_purge.stop();
        m_strip->begin(QStringLiteral("Membatalkan pemotongan, data dikembalikan..."));
        return;
    }
    // The caption changes only when the running group differs from the last one shown, and it uses
    // the matching box's text; Sales, for example, gives "Menghapus Data Penjualan". The step is
    // shown again after the new caption.
    if (step.group && step.group != m_shownGroup) {
        m_shownGroup = step.group;
        for (const auto &[box, group] : groupBoxes()) {
            if (group == *step.group)
                m_strip->begin(QStringLiteral("Menghapus ") + box->text());
        }
        m_strip->step(step.done, step.total);
    }
}

void TFPotongData::purgeEnded(const std::exception_ptr &failure)
{
    // The timer stops first, so no tick reads a finished purge. Input comes back before the
    // outcome dialog or the waiting close goes on.
    m_tick->stop();
    m_strip->end();
    setInputEnabled(true);
    // m_closing is set only while waitedForPurge waits. The outcome is then passed to it, so it is
    // shown after the wait and not here.
    if (m_closing)
        m_closing(failure);
    else
        showOutcome(failure);
}

void TFPotongData::showOutcome(const std::exception_ptr &failure)
{
    if (!failure) {
        // "Batal" came after the purge's last step: it is whole, and the user hears so.
        if (m_stopping)
            dialogs().information(
                QStringLiteral("Pemotongan data sudah selesai sebelum dibatalkan."));
        return;
    }
    // Rethrowing sorts the failure by type: a stop gives the cancelled notice, a DbError gives its
    // message, and any other std::exception gives its what() text read as UTF-8.
    try {
        std::rethrow_exception(failure);
    } catch (const PurgeStopped &) {
        dialogs().information(
            QStringLiteral("Pemotongan data dibatalkan, tidak ada data yang dihapus."));
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const std::exception &e) {
        dialogs().error(QString::fromUtf8(e.what()));
    }
}

void TFPotongData::closeEvent(QCloseEvent *event)
{
    // With no purge running, or after a confirmed wait, the close goes ahead. Declining keeps the
    // window open and the purge running.
    if (m_purge.isRunning() && !waitedForPurge()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// A half purge is never left: closing (this window, or the program's close, logout or restore
// closing it) waits for its end, or its rollback after "Batal", once the user agrees, input
// held meanwhile; otherwise the window stays and the purge goes on.
bool TFPotongData::waitedForPurge()
{
    // A close that arrives while a wait is already under way (m_closing set) is refused, so only
    // one wait loop ever runs.
    if (m_closing
        || !dialogs().confirm(
            QStringLiteral("Pemotongan data sedang berjalan. Tunggu sampai selesai, lalu tutup?")))
        return false;
    std::exception_ptr failure;
    {
        // Its outcome is said once the wait is over.
        const ProgressShown held(this, QStringLiteral("Menunggu pemotongan data selesai..."));
        QEventLoop loop;
        // The callback records the outcome and quits the loop. It refers to locals by reference,
        // and the scope guard below clears it before those locals go away.
        m_closing = [&](const std::exception_ptr &ended) {
            failure = ended;
            loop.quit();
        };
        const auto notClosing = qScopeGuard([this] { m_closing = {}; });
        // exec is entered again while the purge still reports running, so only the purge's end
        // finishes the wait.
        while (m_purge.isRunning())
            loop.exec();
    }
    // The outcome is shown after the wait notice has closed, and then the close proceeds.
    showOutcome(failure);
    return true;
}

void TFPotongData::BitBtn3Click()
{
    // The backup needs no running-purge check here, because setInputEnabled(false) disables this
    // button during a purge.
    backupBeforePurge(mainState());
}
