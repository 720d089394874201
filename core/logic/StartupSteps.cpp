// Start-up's database steps in their order, each named as it begins.
#include "StartupDb.h"

#include "Database.h"
#include "ProgressBeside.h"
#include "SalesSummary.h"

#include <algorithm>
#include <optional>

namespace {

std::function<void(const QString &)> &stepHold()
{
    static std::function<void(const QString &)> hold;
    return hold;
}

void beginStep(WorkProgress &progress, const QString &step)
{
    progress.begin(step);
    if (stepHold())
        stepHold()(step);
}

// A figure that begins its step when first told: a step most starts have nothing to do in.
StepFigure stepWhenTold(WorkProgress &progress, const QString &step)
{
    return [&progress, step, begun = false](qint64 done, qint64 total) mutable {
        if (!begun) {
            begun = true;
            beginStep(progress, step);
        }
        progress.step(done, total);
    };
}

const QString TablesStep = QStringLiteral("Memperbarui susunan tabel");
const QString ChecksStep = QStringLiteral("Memeriksa tabel dan indeks");

} // namespace

void holdStartupSteps(std::function<void(const QString &step)> hold)
{
    stepHold() = std::move(hold);
}

void upgradeOnStart(Database &db, const QString &branchCode, WorkProgress &progress)
{
    beginStep(progress, TablesStep);
    ensureCounterTable(db);
    ensureQueueTables(db);
    ensureAppliedMessagesTable(db);
    ensureCounterColumns(db);
    ensureCollectionColumns(db);
    ensureAccessRights(db);
    // A minute or two for a busy year's lines, once.
    beginStep(progress, QStringLiteral("Memberi kunci pusat baris lama"));
    ensureCentralLineKeys(db, branchCode,
                          [&progress](qint64 done, qint64 total) { progress.step(done, total); });
    beginStep(progress, TablesStep);
    ensureSaleLineColumns(db);
    ensureSerialHolderColumn(db);
}

void upkeepOnStart(Database &db, const QDate &today, WorkProgress &progress)
{
    beginStep(progress, ChecksStep);
    // The rows of an older layout kept: seconds on a busy year, once.
    const QString fitStep = QStringLiteral("Menyesuaikan tabel ringkasan penjualan");
    ensureSummaryTable(db, stepWhenTold(progress, fitStep));
    if (progress.part() == fitStep)
        beginStep(progress, ChecksStep);
    ensureIndexes(db);
    beginStep(progress, QStringLiteral("Menghitung statistik tabel"));
    ensureStatistics(db);
    beginStep(progress, QStringLiteral("Menyesuaikan nomor dokumen"));
    renumberCounters(db);
    beginStep(progress, QStringLiteral("Memeriksa ringkasan penjualan"));
    // Made again, it takes minutes on a busy year.
    makeSalesSummaryOnStart(db, stepWhenTold(progress, QStringLiteral("Membuat ringkasan penjualan")));
    beginStep(progress, QStringLiteral("Menghapus serial kedaluwarsa"));
    deleteExpiredSerials(db, today);
}

void makeSalesSummaryOnStart(Database &db, const StepFigure &told)
{
    // Read once a fill runs: a start with the summary whole reads nothing more.
    std::optional<std::pair<QDate, qint64>> days; // the first day, and how many
    qint64 reached = 0;
    ensureSalesSummary(db, [&](const QDate &day) {
        if (!days) {
            const QDate first = nextSummaryDay(db);
            const QDate last = db.dialect().readDate(
                db.scalar(QStringLiteral("select max(tgljual) from tjual_m")));
            days.emplace(first, first.isValid() && last >= first ? first.daysTo(last) + 1 : 0);
        }
        // A month's rows follow its days under their first day: the figure never goes back.
        if (day.isValid() && days->first.isValid())
            reached = std::clamp(days->first.daysTo(day), reached, days->second);
        told(reached, days->second);
        return true;
    });
    if (days)
        told(days->second, days->second);
}
