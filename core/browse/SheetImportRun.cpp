/*
 * Opens a workbook, shows a new log dialog and drives a shared SheetImport from a zero-interval
 * timer owned by that dialog, one step per timeout, so the event loop runs between batches. The
 * stop and timeout lambdas share the import. Log lines reach the dialog through a QPointer, so
 * lines arriving after it is gone are dropped. When step() reports the end, the timer stops, a
 * summary is shown and finished runs.
 */
#include "SheetImportRun.h"

#include "BackgroundGuard.h"
#include "DialogService.h"
#include "MainState.h"
#include "udialogimport.h"

#include <QPointer>
#include <QTimer>

namespace {

const QString WorkbookFilter = QStringLiteral(
    "Excel (*.xlsx *.xls *.csv);;Excel 2007 File (*.xlsx);;Excel 97-2003 (*.xls);;CSV (*.csv)");

// Steps the import from the event loop, so the windows keep answering between batches.
void runInWindow(TFDialogImport *log, std::shared_ptr<SheetImport> import,
                 std::function<void()> finished)
{
    log->startProgress();
    // Stop only sets a flag; the next timeout's step() then returns false at once and the summary
    // follows.
    QObject::connect(log, &TFDialogImport::stopRequested, log, [import] { import->stop(); });
    auto *timer = new QTimer(log);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, log, [log, timer, import, finished] {
        // Another window's transaction or dialog has the connection: wait for it.
        if (!backgroundSqlAllowed(mainState().CN1)) {
            // While the connection is busy, the timer polls every 100 ms instead of firing
            // continuously at zero.
            timer->setInterval(100);
            return;
        }
        timer->setInterval(0);
        const bool more = import->step();
        log->showProgress(
            QStringLiteral("Baris %1 dari %2").arg(import->nextRow() - 1).arg(import->lastRow()));
        if (more)
            return;
        timer->stop();
        log->endProgress(QStringLiteral("%1: %2 baris dibaca, %3 dilewati")
                             .arg(import->stopped() ? QStringLiteral("Import dihentikan")
                                                    : QStringLiteral("Import selesai"))
                             .arg(import->handledRows() + import->skippedRows())
                             .arg(import->skippedRows()));
        if (finished)
            finished();
    });
    timer->start();
}

} // namespace

TFDialogImport *importFromWorkbook(QWidget *owner, RowHandler handler,
                                   std::function<void()> finished)
{
    const QString path =
        dialogs().openFileName(QStringLiteral("Pilih File Import"), {}, WorkbookFilter);
    if (path.isEmpty())
        return nullptr;
    return importWorkbookFile(owner, path, std::move(handler), std::move(finished));
}

TFDialogImport *importWorkbookFile(QWidget *owner, const QString &path, RowHandler handler,
                                   std::function<void()> finished)
{
    // Held in an optional so the workbook is moved into the import only after open() succeeded.
    std::optional<Workbook> book;
    try {
        book = Workbook::open(path);
    } catch (const WorkbookError &e) {
        dialogs().error(e.message());
        return nullptr;
    }
    auto *log = new TFDialogImport(owner);
    log->show();
    QPointer<TFDialogImport> target(log);
    auto import = std::make_shared<SheetImport>(mainState().CN1, std::move(*book),
                                                std::move(handler), [target](const QString &line) {
                                                    if (target)
                                                        target->appendLine(line);
                                                });
    runInWindow(log, import, std::move(finished));
    return log;
}
