#pragma once

#include "PreparedReport.h"
#include "ReportData.h"
#include "ReportTemplate.h"

#include <QObject>

#include <atomic>
#include <exception>
#include <thread>

class QWidget;

// Lays out a report's pages on a thread beside the window: the window keeps painting and
// sees report() grow as pages come. Destroying it stops the work and waits for the thread.
class BackgroundPages final : public QObject {
    Q_OBJECT
public:
    BackgroundPages(ReportTemplate report, ReportData data, QString fileLabel,
                    QObject *parent = nullptr);
    ~BackgroundPages() override;

    void start();
    // Stops the work; nothing more arrives.
    void cancel();

    // The pages laid out so far, on the window's thread.
    const PreparedReport &report() const { return m_report; }
    PreparedReport takeReport() { return std::move(m_report); }
    bool isDone() const { return m_done; }
    qint64 rowsDone() const { return m_rowsDone; }
    qint64 rowsTotal() const { return m_rowsTotal; }
    std::exception_ptr error() const { return m_error; }

Q_SIGNALS:
    void pagesArrived();
    void finished();
    // The layout stopped on an error: error() says why (a ReportError when the template
    // cannot be filled from the data); the pages handed over so far are not the report.
    void failed();

private:
    void work();
    void post(PreparedReport report, bool done);

    ReportTemplate m_template;
    ReportData m_data;
    QString m_fileLabel;
    PreparedReport m_report;
    bool m_done = false;
    std::exception_ptr m_error;
    std::atomic<qint64> m_rowsDone = 0; // told by the layout, read by the window
    std::atomic<qint64> m_rowsTotal = 0;
    std::atomic<bool> m_cancelled = false;
    std::thread m_thread;
};

enum class Until { FirstPage, AllPages };
// Keeps the window painting until the pages (or the first of them) are in, showing how far
// they are beside parent. False when "Batal" stopped the wait or the pages failed; the pages
// go on being laid out unless the caller cancels them.
bool awaitPages(BackgroundPages &pages, QWidget *parent, Until until);
