#include "UUtama.h"

#include "BackgroundGuard.h"
#include "BackgroundJobs.h"
#include "BackupCommands.h"
#include "CentralNumbers.h"
#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "FailedRows.h"
#include "IniFile.h"
#include "Ribbon.h"
#include "RibbonWiring.h"
#include "Startup.h"
#include "StationRegistry.h"
#include "WindowKeysFirst.h"
#include "WindowOpener.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A ribbon tab page that asks for no height of its own: the ribbon's button pages set the
// ribbon's, and in front it takes the client area.
class ChatPage : public QScrollArea {
public:
    QSize sizeHint() const override { return {}; }
    QSize minimumSizeHint() const override { return {}; }
};

bool internetConnected()
{
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !nic.addressEntries().isEmpty())
            return true;
    }
    return false;
}

void showDatabaseState(QLabel *label, bool connected)
{
    label->setText(connected ? QStringLiteral("Database Connected...")
                             : QStringLiteral("Database Disconnected..."));
}

QTimer *makeTimer(QObject *owner, int interval)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(interval);
    return timer;
}

// The tab in front closes with Ctrl+W (its sub-window's own close key); its close button
// says so.
void showCloseKeyOnTabs(QMdiArea *panel)
{
    QObject::connect(panel, &QMdiArea::subWindowActivated, panel, [panel] {
        auto *tabs = panel->findChild<QTabBar *>();
        for (int i = 0; tabs && i < tabs->count(); ++i) {
            if (QWidget *button = tabs->tabButton(i, QTabBar::RightSide))
                button->setToolTip(QStringLiteral("Tutup (Ctrl+W)"));
        }
    });
}

} // namespace

TFutama::TFutama(const QString &workFolder, QWidget *parent)
    : QMainWindow(parent), PageControl1(new QTabWidget), RxMDIPanel1(new QMdiArea),
      Image1(new QLabel), Memo1(new QPlainTextEdit), Label1(new QLabel), m_workFolder(workFolder),
      m_ribbon(new Ribbon(PageControl1, Label1)),
      m_windows(new WindowOpener(RxMDIPanel1, EntryWindowOpened, this))
{
    setObjectName(QStringLiteral("Futama"));
    WorkFolder = workFolder;
    setWindowTitle(QStringLiteral("Verdan"));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    RxMDIPanel1->setObjectName(QStringLiteral("RxMDIPanel1"));
    RxMDIPanel1->setViewMode(QMdiArea::TabbedView);
    RxMDIPanel1->setTabsClosable(true);
    showCloseKeyOnTabs(RxMDIPanel1);
    new WindowKeysFirst(RxMDIPanel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The log is kept while hidden, so it shows what happened when it is opened.
    Memo1->setMaximumBlockCount(2000);
    Memo1->hide();
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Label1->setObjectName(QStringLiteral("Label1"));
    connect(m_ribbon, &Ribbon::clicked, this, &TFutama::ribbonClicked);
    connect(m_ribbon, &Ribbon::logPanelDoubleClicked, this, &TFutama::BGRAPanel25DblClick);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    layout->addWidget(Memo1);
    // The picture fills the client area; the document panel covers it while shown.
    m_client = new QWidget;
    auto *stack = new QStackedLayout(m_client);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(Image1);
    stack->addWidget(RxMDIPanel1);
    stack->setCurrentWidget(RxMDIPanel1);
    layout->addWidget(m_client, 1);
    setCentralWidget(central);
    buildStatusBar();

    Timer1 = makeTimer(this, 1000);
    Timer2 = makeTimer(this, 500);
    Timer7 = makeTimer(this, 1000);
    Timer9 = makeTimer(this, 500);
    Timer10 = makeTimer(this, 100);
    connect(Timer1, &QTimer::timeout, this, &TFutama::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFutama::Timer2Timer);
    connect(Timer7, &QTimer::timeout, this, &TFutama::Timer7Timer);
    connect(Timer9, &QTimer::timeout, this, &TFutama::Timer9Timer);
    connect(Timer10, &QTimer::timeout, this, &TFutama::Timer10Timer);

    FormCreate();
    SetLoggedOutMenu();
    // Only now: start-up's steps run beside the window, its events going on meanwhile, and
    // nothing may show the window or log in before they ended.
    for (QTimer *timer : {Timer1, Timer2, Timer9, Timer10})
        timer->start();
}

void TFutama::buildStatusBar()
{
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text);
        l->setObjectName(QString::fromLatin1(name));
        statusBar()->addWidget(l);
        return l;
    };
    lbljmlantrian = label("lbljmlantrian", QStringLiteral("Pending Records = 0"));
    lblKonekint = label("lblKonekint", QStringLiteral("Internet Terputus..."));
    lblKonekdb = label("lblKonekdb", QStringLiteral("Database Disconnected..."));
    lblLogin = label("lblLogin", QStringLiteral("Logout"));
    lblHost = label("lblHost", QStringLiteral("127.0.0.1"));
    // A place of its own: a status bar message would hide the labels for the whole check.
    lblPeriksaRingkasan = label("lblPeriksaRingkasan",
                                QStringLiteral("Memeriksa ringkasan penjualan..."));
    lblPeriksaRingkasan->hide();
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    statusBar()->addPermanentWidget(ProgressBar1);
    // Whatever met the server's going or coming back, the status bar says it.
    CN1.setConnectionWatch([label = QPointer<QLabel>(lblKonekdb)](bool connected) {
        if (label)
            showDatabaseState(label, connected);
    });
}

void TFutama::FormCreate()
{
    loadBackground();
    const StartupOutcome outcome = startUp(*this, m_workFolder);
    setWindowTitle(outcome.caption);
    lblHost->setText(QStringLiteral("Host: ") + HostId);
    Label1->setText(DbName);
    for (const QString &line : outcome.log)
        Memo1->appendPlainText(line);
    startBranchSync();
}

bool TFutama::ensureDatabaseReady()
{
    if (DbReady)
        return true;
    for (const QString &line : takeUpDatabase(*this, m_workFolder))
        Memo1->appendPlainText(line);
    if (!DbReady)
        return false;
    SetLoggedOutMenu();
    startBranchSync();
    return true;
}

void TFutama::startBranchSync()
{
    if (Sync || !OnlineSync || StationRole != QStringLiteral("Server"))
        return;
    SyncTimings timings;
    timings.transferTimeoutMs = WebTimeoutSeconds * 1000;
    Sync = std::make_unique<BranchSync>(*this, timings);
    connect(Sync.get(), &BranchSync::logLine, Memo1, &QPlainTextEdit::appendPlainText);
    connect(Sync.get(), &BranchSync::progressChanged, ProgressBar1, &QProgressBar::setValue);
    connect(Sync.get(), &BranchSync::summaryChecking, lblPeriksaRingkasan, &QLabel::setVisible);
    // Out of the reply handler, so the question does not run inside it.
    connect(Sync.get(), &BranchSync::queueHeld, this, &TFutama::showQueueRefusal,
            Qt::QueuedConnection);
    Sync->start();
}

void TFutama::loadBackground()
{
    // With both present the .jpeg wins.
    const QDir dir(m_workFolder);
    for (const char *name : {"Image.jpg", "Image.jpeg"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(path))
            Image1->setPixmap(QPixmap(path));
    }
}

void TFutama::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFutama::FormShow()
{
    RxMDIPanel1->hide();
    // In front, the chat page takes the height of the documents below, which come back
    // with another tab or a document opened.
    auto *chat = new ChatPage;
    chat->setWidgetResizable(true);
    chat->setFrameShape(QFrame::NoFrame);
    if (stationRegistry().chatPage) {
        FJabber = stationRegistry().chatPage(m_workFolder);
        chat->setWidget(FJabber);
    }
    PageControl1->addTab(chat, QStringLiteral("Koneksi Toko"));
    m_chatTab = chat;
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFutama::showChatOrDocuments);
    connect(m_windows, &WindowOpener::childShowing, this, [this] {
        if (PageControl1->currentWidget() == m_chatTab)
            PageControl1->setCurrentIndex(0);
    });
    if (!EntryWindowOpened)
        RxMDIPanel1->hide();
    PageControl1->setCurrentIndex(0);
}

void TFutama::showChatOrDocuments()
{
    m_client->setVisible(PageControl1->currentWidget() != m_chatTab);
}

void TFutama::Timer9Timer()
{
    Timer9->stop();
    showMaximized();
}

void TFutama::Timer10Timer()
{
    const auto &take = stationRegistry().takeStoreMessage;
    if (!take || !DbReady || !backgroundSqlAllowed(CN1) || IncomingMessages.isEmpty())
        return;
    if (const QString logLine = take(*this); !logLine.isEmpty())
        Memo1->appendPlainText(logLine);
}

void TFutama::Timer2Timer()
{
    // A restore chosen before the first login runs its tool beside the window: the login, or
    // the call to restore, waits for its end rather than asking over it; and for start-up's
    // box of why the database could not be opened, which the first login's advice follows.
    if (!isVisible() || databaseToolBusy() || DialogService::isShowing())
        return;
    Timer2->stop();
    SetLoggedOutMenu();
    if (DbReady)
        BtnLoginClick();
    else
        showNotReady();
}

void TFutama::showNotReady()
{
    // Start-up has shown why the server did not let the station in.
    dialogs().information(
        DbConnected && !CN1.isOpen()
            ? QStringLiteral("Database belum terhubung. Setelah server database berjalan, atau "
                             "koneksinya dibetulkan di Connection, klik Login: database dibuka "
                             "tanpa menjalankan ulang program.")
            : QStringLiteral("Database belum ada, silakan Restore Database terlebih dahulu!"));
}

void TFutama::Timer7Timer()
{
    if (!backgroundSqlAllowed(CN1))
        return;
    const QDateTime now = Clock::now();
    if (DepositPaidOutDate == payoutDateText(now.date()))
        return;
    PayoutSettings payout;
    payout.autoPayout = OptDepositAutoPayout;
    payout.payoutDay = OptDepositPayoutDay;
    payout.amount = OptDepositPayoutAmount;
    payout.userId = UserId;
    try {
        // Paid here or by another station: either way today is done.
        if (payMonthlyDeposit(CN1, payout, now) != PayoutResult::NotDue)
            DepositPaidOutDate = payoutDateText(now.date());
    } catch (const std::exception &) {
        // Rolled back; the next tick tries again.
    }
}

void TFutama::Timer1Timer()
{
    // Read beside the window: a server gone silent never holds it. A count that failed is
    // informative only and is read again at the next tick; a server gone says so at once. Not
    // while a restore counts the sessions on the database it replaces.
    if (DbReady && !databaseToolBusy()) {
        auto queue = std::make_shared<QueueState>();
        readForTimer(
            CN1, this, [queue](Database &own) { *queue = queueState(own); },
            [this, queue](std::exception_ptr failure) {
                if (!failure)
                    showQueueState(*queue);
                showDatabaseState(lblKonekdb, !CN1.isLost() && serverAnswering(CN1));
            });
    }
    InternetOnline = internetConnected();
    lblKonekint->setText(InternetOnline ? QStringLiteral("Internet Terkoneksi...")
                                        : QStringLiteral("Internet Terputus..."));
}

void TFutama::showQueueState(const QueueState &queue)
{
    QString text = QStringLiteral("Pending Records = ") + QString::number(queue.waiting);
    if (queue.held)
        text += QStringLiteral(" (antrian berhenti: ditolak database pusat)");
    else if (queue.restored > 0)
        text += QStringLiteral(" (antrian berhenti: %1 data dari backup menunggu "
                               "keputusan level 1)")
                    .arg(queue.restored);
    else if (!SendHeldReason.isEmpty())
        text += QStringLiteral(" (antrian berhenti: ") + SendHeldReason + u')';
    lbljmlantrian->setText(text);
    const bool stopped = queue.held || queue.restored > 0 || !SendHeldReason.isEmpty();
    lbljmlantrian->setStyleSheet(stopped ? QStringLiteral("color: red;") : QString());
}

QToolButton *TFutama::ribbonButton(const QString &name) const
{
    return m_ribbon->button(name);
}

void TFutama::ShowChildWindow(const QString &key, const std::function<QWidget *()> &create)
{
    m_windows->open(key, OpenWay::Child, create);
}

QWidget *TFutama::OpenWindow(OpenWay way, const SaveRight &right,
                             const std::function<QWidget *()> &create)
{
    return m_windows->open({}, way, create, right);
}

void TFutama::ribbonClicked(const QString &name)
{
    const auto &wiring = ribbonWiring();
    const auto wired = wiring.find(name);
    if (wired == wiring.end())
        return;
    try {
        if (wired->second.action)
            (this->*wired->second.action)();
        else
            m_windows->open(name, wired->second.way, wired->second.create, SaveRight{name, {}});
    } catch (const DbError &e) {
        dialogs().error(e.message());
    } catch (const std::exception &e) {
        dialogs().error(QString::fromUtf8(e.what()));
    }
}

void TFutama::BGRAPanel25DblClick()
{
    // The log shows the requests themselves, members' data and password hashes among them.
    const bool levelOne = !UserId.isEmpty() && UserLevel == u"1";
    Memo1->setHidden(!levelOne || !Memo1->isHidden());
}

void TFutama::closeEvent(QCloseEvent *event)
{
    if (RestartRequested) {
        event->accept();
        return;
    }
    if (!dialogs().confirmYesCancel(QStringLiteral("Yakin Keluar Dari Aplikasi?"))) {
        event->ignore();
        return;
    }
    // A window with unsaved input asks before anything is backed up; one kept open keeps
    // the program running.
    if (!m_windows->closeAll()) {
        event->ignore();
        return;
    }
    stopBackgroundWork();
    FormClose();
    event->accept();
}

void TFutama::stopBackgroundWork()
{
    for (QTimer *timer : {Timer1, Timer2, Timer7, Timer9, Timer10})
        timer->stop();
    // An acknowledgement that waited for a transaction to end deletes its row now, or the
    // row goes again at the next start.
    if (Sync)
        Sync->stop();
    Sync.reset();
}

void TFutama::FormClose()
{
    backupOnExit(*this);
}

void TFutama::BtnBackupClick()
{
    backupToChosenFile(*this);
}

void TFutama::BtnRestoreClick()
{
    // Open windows hold rows of the database about to be replaced.
    if (!m_windows->closeAll())
        return;
    RestoreContext context;
    context.connection = &CN1;
    context.levelOne = LoggedIn && UserLevel == QStringLiteral("1");
    context.stopLink = [this] {
        if (Sync)
            Sync->stop();
    };
    context.resumeLink = [this] {
        if (Sync)
            Sync->start();
    };
    context.log = [this](const QString &line) { Memo1->appendPlainText(line); };
    if (OnlineSync && !BranchCode.isEmpty())
        context.centralNumbers = [this] {
            return askCentralNumbers(WebUrl, BranchCode, WebTimeoutSeconds * 1000);
        };
    if (restoreFromChosenFile(*this, context))
        restartAfterRestore();
}

void TFutama::restartAfterRestore()
{
    // Options, lists, rights and the login were read from the replaced database: nothing
    // may run on them, so the program closes (no exit backup) and main() starts it again.
    RestartRequested = true;
    stopBackgroundWork();
    logOut();
    DbReady = false;
    CN1.close();
    close();
}
