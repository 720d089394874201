#include "WorkBeside.h"

#include "ProgressStrip.h"
#include "ReportError.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace {

constexpr int BoxAfterMs = 500;

} // namespace

ProgressShown::ProgressShown(QWidget *parent, const QString &caption)
    : m_strip(ProgressStrip::of(parent))
{
    qApp->installEventFilter(this);
    if (m_strip) {
        m_strip->begin(caption);
        return;
    }
    m_box = std::make_unique<QProgressDialog>(caption, QStringLiteral("Batal"), 0, 0, parent);
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->setMinimumDuration(BoxAfterMs);
    m_box->setAutoReset(false);
    m_box->setAutoClose(false);
}

ProgressShown::~ProgressShown()
{
    if (m_strip)
        m_strip->end();
}

bool ProgressShown::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        break;
    default:
        return false;
    }
    // The strip's or the box's own "Batal" (and Esc, a shortcut) still work. Window-system
    // objects pass: they hand the events on to the widgets, filtered there.
    auto *widget = qobject_cast<QWidget *>(watched);
    QWidget *own = m_strip ? static_cast<QWidget *>(m_strip) : m_box.get();
    return widget && own && widget != own && !own->isAncestorOf(widget);
}

bool ProgressShown::step(qint64 done, qint64 total)
{
    if (m_strip)
        return m_strip->step(done, total);
    if (m_box->wasCanceled())
        return false;
    // The box counts in int; shown in thousandths as the strip does.
    m_box->setMaximum(1000);
    m_box->setValue(total > 0 ? int(done * 1000 / total) : 0);
    return !m_box->wasCanceled();
}

bool runBeside(QWidget *parent, const QString &caption,
               const std::function<void(const ReportProgress &)> &work)
{
    ProgressShown shown(parent, caption);
    std::atomic<qint64> done = 0;
    std::atomic<qint64> total = 0;
    std::atomic<bool> stopped = false;
    std::atomic<bool> finished = false;
    std::exception_ptr error;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work([&](qsizetype doneNow, qsizetype totalNow) {
                done = doneNow;
                total = totalNow;
                return !stopped;
            });
        } catch (const ReportCancelled &) {
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (!shown.step(done, total))
            stopped = true;
    });
    watch.start(WatchEveryMs);
    // The worker's quit may come before the loop runs; then it is seen here.
    while (!finished)
        loop.exec();
    worker.join();
    if (error)
        std::rethrow_exception(error);
    return !stopped;
}

Printed printShowingProgress(const PreparedReport &report, QPrinter &printer, QWidget *parent)
{
    ProgressShown shown(parent, QStringLiteral("Mencetak laporan..."));
    QElapsedTimer sinceLooked;
    sinceLooked.start();
    bool stopped = false;
    const bool painted =
        report.paint(printer, printer.fromPage(), printer.toPage(),
                     [&](qsizetype done, qsizetype total) {
                         if (sinceLooked.elapsed() >= WatchEveryMs) {
                             QCoreApplication::processEvents();
                             stopped = !shown.step(done, total);
                             sinceLooked.restart();
                         }
                         return !stopped;
                     });
    if (stopped) {
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return Printed::Stopped;
    }
    return painted ? Printed::Done : Printed::Refused;
}

bool exportBeside(const PreparedReport &report, ExportFormat format, const QString &path,
                  const QString &title, QWidget *parent)
{
    // Its own copy: the pages read back on the thread are not the ones the window reads.
    const PreparedReport pages = report;
    return runBeside(parent, QStringLiteral("Menulis file laporan..."),
                     [&](const ReportProgress &progress) {
                         exportReport(pages, format, path, title, progress);
                     });
}
