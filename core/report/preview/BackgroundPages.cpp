#include "BackgroundPages.h"

#include "ProgressBeside.h"
#include "ReportError.h"
#include "ReportLayout.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

namespace {

// How often the window hears of new pages and progress: each handing over copies the list
// of the kept pages, and each tells the window to repaint.
constexpr qint64 TellEveryMs = 200;

} // namespace

BackgroundPages::BackgroundPages(ReportTemplate report, ReportData data, QString fileLabel,
                                 QObject *parent)
    : QObject(parent), m_template(std::move(report)), m_data(std::move(data)),
      m_fileLabel(std::move(fileLabel))
{
}

BackgroundPages::~BackgroundPages()
{
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundPages::start()
{
    m_report = PreparedReport{QSizeF(m_template.page.width, m_template.page.height), {}};
    m_thread = std::thread([this] { work(); });
}

void BackgroundPages::cancel()
{
    m_cancelled = true;
    // A layout waiting for rows still being read wakes, and their reader stops.
    m_data.stopReading();
}

void BackgroundPages::post(PreparedReport report, bool done)
{
    QMetaObject::invokeMethod(
        this,
        [this, report = std::move(report), done]() mutable {
            if (m_cancelled)
                return;
            m_report = std::move(report);
            m_done = done;
            Q_EMIT pagesArrived();
            if (done)
                Q_EMIT finished();
        },
        Qt::QueuedConnection);
}

void BackgroundPages::work()
{
    PreparedReport pages{QSizeF(m_template.page.width, m_template.page.height), {}};
    QElapsedTimer sinceTold;
    sinceTold.start();
    const LayoutProgress progress = [this](qsizetype done, qsizetype total) {
        m_rowsDone = done;
        m_rowsTotal = total;
        return !m_cancelled;
    };
    const PageSink keep = [&](const PreparedPage &page) {
        if (m_cancelled)
            throw ReportCancelled();
        pages.pages << page;
        // The first page at once, so the window can show it; the rest now and then.
        if (pages.pages.size() == 1 || sinceTold.elapsed() >= TellEveryMs) {
            post(pages, false);
            sinceTold.restart();
        }
    };
    try {
        layoutReport(m_template, m_data, m_fileLabel, QLocale(), progress, keep);
        post(std::move(pages), true);
    } catch (const ReportCancelled &) {
    } catch (...) {
        QMetaObject::invokeMethod(
            this,
            [this, error = std::current_exception()] {
                m_error = error;
                Q_EMIT failed();
            },
            Qt::QueuedConnection);
    }
}

bool awaitPages(BackgroundPages &pages, QWidget *parent, Until until)
{
    const auto arrived = [&] {
        return pages.isDone() || pages.error()
               || (until == Until::FirstPage && !pages.report().pages.isEmpty());
    };
    // Gone before the caller says a failure: it holds back the keys and clicks a message needs.
    ProgressShown shown(parent, QStringLiteral("Menyiapkan halaman laporan..."));
    bool stopped = false;
    QEventLoop loop;
    const auto tell = [&] {
        stopped = !shown.step(pages.rowsDone(), pages.rowsTotal());
        if (stopped || arrived())
            loop.quit();
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, tell);
    QObject::connect(&pages, &BackgroundPages::pagesArrived, &loop, tell);
    QObject::connect(&pages, &BackgroundPages::failed, &loop, &QEventLoop::quit);
    watch.start(ProgressTickMs);
    if (!arrived())
        loop.exec();
    return !stopped && !pages.error();
}
