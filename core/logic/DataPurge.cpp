#include "DataPurge.h"

#include "Database.h"
#include "DbError.h"
#include "Quoted.h"
#include "SalesSummary.h"
#include "SaveRun.h"
#include "WriteBacklog.h"

#include <QSqlQuery>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

struct LineTable {
    const char *name;
    bool copiedCentrally;
};

// A kind of document: its header table, the number its lines refer to it by (none for
// single-table records), the day it is dated, and its line and payment tables in the
// order they are deleted.
struct DocumentKind {
    const char *table;
    const char *number;
    const char *day;
    std::vector<LineTable> lines;
    bool copiedCentrally = true;
};

struct GroupKinds {
    PurgeGroup group;
    std::vector<DocumentKind> kinds;
};

const std::vector<GroupKinds> &purgeGroups()
{
    static const std::vector<GroupKinds> groups = {
        {PurgeGroup::StockCounts, {{"topname_m", "notrx", "tglopname", {{"topname_d", true}}}}},
        {PurgeGroup::Purchases,
         {{"treturn_beli_m", "noreturn", "tglreturn", {{"treturn_beli_d", true}}},
          {"tbeli_m", "nobeli", "tglbeli", {{"tbayarbeli", true}, {"tbeli_d", true}}}}},
        {PurgeGroup::OpeningCash, {{"tsawal", nullptr, "tgl", {}}}},
        {PurgeGroup::Sales,
         {{"treturn_jual_m", "noreturn", "tglreturn", {{"treturn_jual_d", true}}},
          // The payment breakdown of a sale has no central deletion.
          {"tjual_m",
           "nojual",
           "tgljual",
           {{"tbayarjual", true}, {"tjualbayar", false}, {"tjual_d", true}}}}},
        {PurgeGroup::Disposals, {{"tbuang_m", "nobuang", "tglbuang", {{"tbuang_d", true}}}}},
        {PurgeGroup::Payroll, {{"tpenggajian_m", "notrx", "tgltrx", {{"tpenggajian_d", true}}}}},
        {PurgeGroup::Expenses, {{"tpengeluaran", nullptr, "tanggal", {}}}},
        {PurgeGroup::ItemSplits, {{"tpecahbarang", nullptr, "tanggal", {}}}},
        {PurgeGroup::DepositHistory, {{"thistorydep", nullptr, "tgl", {}, false}}},
        {PurgeGroup::ManualSalesReturns,
         {{"tmanualrj_m", "noret", "tglret", {{"tmanualrj_d", true}}}}},
    };
    return groups;
}

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// Tells how far the group under way is in its documents, where somebody is told (PurgeProgress),
// and throws PurgeStopped once that says stop.
class PurgeTally {
public:
    explicit PurgeTally(const PurgeProgress &progress) : m_progress(progress) {}

    // The group's documents dated before the day are counted only for somebody to tell.
    void begin(Database &db, const GroupKinds &group, const QDate &before)
    {
        m_group = group.group;
        m_done = 0;
        m_total = 0;
        if (!m_progress)
            return;
        const Binds binds{{u":tgl"_qs, db.dialect().date(before)}};
        for (const DocumentKind &kind : group.kinds)
            m_total += db.scalar(u"select count(*) from %1 where %2 < :tgl"_qs.arg(
                                     latin(kind.table), latin(kind.day)),
                                 binds)
                           .toLongLong();
        add(0);
    }
    void add(qint64 documents)
    {
        m_done += documents;
        if (m_progress && m_group && !m_progress(*m_group, m_done, m_total))
            throw PurgeStopped();
    }

private:
    const PurgeProgress &m_progress;
    std::optional<PurgeGroup> m_group; // none before the first group
    qint64 m_done = 0;
    qint64 m_total = 0;
};

// Under MariaDB a purge goes a piece at a time inside its transaction: a month in one
// statement filled the server's log, and every till's sale waited for its flushing.
constexpr int DocumentsPerPiece = 200;
constexpr int SummaryRowsPerPiece = 2000;

// After each statement of a purge the tills save beside, a pause ahead of the server's log
// filling nearly full (WriteBacklogPace), so their saves never wait for its hasty flushing: a
// pause only between pieces let one piece run the log full. A pause any earlier waits on the
// server's unhurried flushing: at three quarters a month took minutes and bought the tills
// little. Where the purge runs as a save every till waits for its commit, and a pause would only
// lengthen that wait: none there. A stop asked during a pause ends it.
class StatementPause {
public:
    StatementPause(bool tillsSaveBeside, const WriteBacklogReader &backlog)
    {
        if (tillsSaveBeside)
            m_pace.emplace(backlog, NearlyFullSixteenths);
    }
    void operator()(Database &db, PurgeTally &tally)
    {
        if (m_pace)
            m_pace->afterStatement(db, [&tally] { tally.add(0); });
    }

private:
    static constexpr int NearlyFullSixteenths = 15;
    std::optional<WriteBacklogPace> m_pace;
};

// " in (:p0,:p1,..)" naming the values, bound as `binds`.
QString among(const QVariantList &values, Binds &binds)
{
    QStringList names;
    for (const QVariant &value : values) {
        names << u":p"_qs + QString::number(names.size());
        binds.append({names.last(), value});
    }
    return u" in ("_qs + names.join(u',') + u')';
}

// A summary table the purge empties before a day: its day (or month) column, and whether it
// holds a row an item (kodebrg) of each.
struct SummaryRows {
    QString table;
    QString column;
    bool perItem;
};

// Deletes the rows of the table whose `column` (a day, a month) lies before :tgl, a value at a
// time by the column's index and SummaryRowsPerPiece items a statement, the items read first: the
// scan of a range (or of the whole table, where the planner chose it) locks rows past the ones it
// deletes, today's among them, even reading committed rows. Each statement names the rows it
// deletes: a server logging statements cannot replay a delete with a limit as it ran (even in
// key order, MariaDB warns of it as unsafe), and a replica or a replay of its log deleted others.
void deleteBeforeInPieces(Database &db, const SummaryRows &rows, const Binds &before,
                          PurgeTally &tally, StatementPause &pause)
{
    const QString all = u"delete from %2 where %1=:k"_qs.arg(rows.column, rows.table);
    const QString items = u"select kodebrg from %2 where %1=:k and kodebrg is not null limit %3"_qs
                              .arg(rows.column, rows.table)
                              .arg(SummaryRowsPerPiece);
    const QString next =
        u"select min(%1) from %2 where %1>:k and %1<:tgl"_qs.arg(rows.column, rows.table);
    QVariant key =
        db.scalar(u"select min(%1) from %2 where %1<:tgl"_qs.arg(rows.column, rows.table), before);
    while (!key.isNull()) {
        const Binds at{{u":k"_qs, key}};
        QVariantList piece;
        if (rows.perItem) {
            QSqlQuery read = db.exec(items, at);
            while (read.next())
                piece << read.value(0);
        }
        if (piece.size() < SummaryRowsPerPiece) {
            // Fewer left than a piece: the value's rows go whole, any without an item too.
            db.execute(all, at);
            key = db.scalar(next, before + at);
        } else {
            Binds binds = at;
            db.execute(all + u" and kodebrg"_qs + among(piece, binds), binds);
        }
        tally.add(0);
        pause(db, tally);
    }
}

// Makes the month rows of the month again from its day rows, a share of its items at a time
// (summaryMonthShares) with a pause after each: the whole month (a row an item, 96,000 of them
// in a busy shop) in one statement filled the server's log.
void renewMonthInPieces(Database &db, const QDate &month, PurgeTally &tally, StatementPause &pause)
{
    for (const QStringList &share : summaryMonthShares(db, month)) {
        refreshSummaryMonthItems(db, month, share);
        tally.add(0);
        pause(db, tally);
    }
}

// The summary's days before the day held only the sales just deleted; so did its months
// before the day's month, and the day's month keeps the sums of its days left (none when the
// day is its first: the month is left alone), made again from its day rows. A till's edit of an
// older sale in that month waits for the month rows the purge renewed, then moves them by its
// own lines.
void purgeSalesSummary(Database &db, const QDate &before, PurgeTally &tally, StatementPause &pause)
{
    const Dialect &d = db.dialect();
    const Binds binds{{QStringLiteral(":tgl"), d.date(before)}};
    const QDate month(before.year(), before.month(), 1);
    const Binds months{{u":tgl"_qs, d.date(month)}};
    for (const auto &[rows, from] :
         {std::pair{SummaryRows{DayTotalsTable, u"hari"_qs, false}, binds},
          {SummaryRows{SalesSummaryTable, u"hari"_qs, true}, binds},
          {SummaryRows{MonthRowsTable, u"bulan"_qs, true}, months}}) {
        if (d.isMySql())
            deleteBeforeInPieces(db, rows, from, tally, pause);
        else
            db.execute(u"delete from %1 where %2 < :tgl"_qs.arg(rows.table, rows.column), from);
    }
    if (before != month && keepsMonthRows(d))
        renewMonthInPieces(db, month, tally, pause);
}

// The rows of the line table whose documents are dated before the day (SQLite: MariaDB goes
// in pieces, purgeDocumentsInPieces).
QString linesBefore(const DocumentKind &kind, const LineTable &line)
{
    return QStringLiteral("delete from %1 where %2 in (select %2 from %3 where %4 < :tgl)")
        .arg(latin(line.name), latin(kind.number), latin(kind.table), latin(kind.day));
}

// The documents dated before the day (bound as :tgl), DocumentsPerPiece at a time in the order
// of their dates and numbers: each piece's lines by their numbers, then its headers.
void purgeDocumentsInPieces(Database &db, const DocumentKind &kind, const Binds &before,
                            PurgeTally &tally, StatementPause &pause)
{
    const QString table = latin(kind.table), number = latin(kind.number), day = latin(kind.day);
    QVariant lastDay, lastNumber;
    for (;;) {
        Binds binds = before;
        QString after;
        if (lastDay.isValid()) {
            after = u" and (%1>:d or (%1=:d and %2>:n))"_qs.arg(day, number);
            binds += Binds{{u":d"_qs, lastDay}, {u":n"_qs, lastNumber}};
        }
        QSqlQuery next = db.exec(u"select %1,%2 from %3 where %2<:tgl%4 order by %2,%1 limit %5"_qs
                                     .arg(number, day, table, after)
                                     .arg(DocumentsPerPiece),
                                 binds);
        QVariantList piece;
        while (next.next()) {
            lastNumber = next.value(0);
            lastDay = next.value(1);
            piece << lastNumber;
        }
        if (piece.isEmpty())
            return;
        Binds numbers;
        const QString chosen = u" where "_qs + number + among(piece, numbers);
        for (const LineTable &line : kind.lines) {
            db.execute(u"delete from "_qs + latin(line.name) + chosen, numbers);
            pause(db, tally);
        }
        db.execute(u"delete from "_qs + table + chosen, numbers);
        tally.add(piece.size());
        pause(db, tally);
    }
}

// Lines go by the documents they belong to, not by a number threshold: a document
// numbered lower but dated on or after the day keeps its lines.
void purgeLocally(Database &db, const DocumentKind &kind, const QDate &before, PurgeTally &tally,
                  StatementPause &pause)
{
    const Binds binds{{QStringLiteral(":tgl"), db.dialect().date(before)}};
    if (db.dialect().isMySql() && kind.number) {
        purgeDocumentsInPieces(db, kind, binds, tally, pause);
    } else {
        for (const LineTable &line : kind.lines) {
            db.execute(linesBefore(kind, line), binds);
            pause(db, tally);
        }
        tally.add(db.execute(QStringLiteral("delete from %1 where %2 < :tgl")
                                 .arg(latin(kind.table), latin(kind.day)),
                             binds));
        pause(db, tally);
    }
    if (latin(kind.table) == u"tjual_m")
        purgeSalesSummary(db, before, tally, pause);
}

// Whether the server writes the session's changes to its binary log as statements: it then
// refuses them from a transaction reading committed rows (MySQL before 5.7.7, and replicas
// kept so).
bool logsStatements(Database &db)
{
    QSqlQuery q = db.exec(u"select @@log_bin,@@sql_log_bin,@@session.binlog_format"_qs);
    return q.next() && q.value(0).toInt() == 1 && q.value(1).toInt() == 1
           && q.value(2).toString().compare(u"STATEMENT"_qs, Qt::CaseInsensitive) == 0;
}

// Under MariaDB the purge reads committed rows where the server allows it (logsStatements):
// its scans then lock the rows they delete, never a gap or the row past their end, and an
// insert's select reads its rows without locks. The connection goes back to repeatable read,
// the server's default every other save expects.
class ReadCommitted {
public:
    explicit ReadCommitted(Database &db)
        : m_db(db), m_set(db.dialect().isMySql() && !db.inTransaction() && !logsStatements(db))
    {
        if (m_set)
            m_db.exec(u"set session transaction isolation level read committed"_qs);
    }
    ~ReadCommitted()
    {
        try {
            if (m_set)
                m_db.exec(u"set session transaction isolation level repeatable read"_qs);
        } catch (const DbError &) {
            // A connection lost meanwhile starts again at the server's default.
        }
    }
    ReadCommitted(const ReadCommitted &) = delete;
    ReadCommitted &operator=(const ReadCommitted &) = delete;

    bool isSet() const { return m_set; }

private:
    Database &m_db;
    bool m_set;
};

// The last day whose summary rows the purge writes: the day before it, or the last of its
// month when that month's rows are made again for the days it keeps.
QDate lastDayWritten(const QDate &before)
{
    return before.day() == 1 ? before.addDays(-1)
                             : QDate(before.year(), before.month(), 1).addMonths(1).addDays(-1);
}

// The central lines carry the branch-prefixed document number, as the central headers do,
// so both deletions pick the same documents.
void queueCentrally(const DocumentKind &kind, const PurgeRequest &request, const CentralCopy &queue)
{
    const QString branch = quoted(request.branchCode);
    const QString day = quotedDate(request.before);
    for (const LineTable &line : kind.lines) {
        if (!line.copiedCentrally)
            continue;
        queue(QStringLiteral("delete from %1 where kodecabang=%2 and %3 in (select %3 from %4 "
                             "where kodecabang=%2 and %5 < %6)")
                  .arg(latin(line.name), branch, latin(kind.number), latin(kind.table),
                       latin(kind.day), day));
    }
    queue(QStringLiteral("delete from %1 where kodecabang =%2 and %3 < %4")
              .arg(latin(kind.table), branch, latin(kind.day), day));
}

} // namespace

void purgeData(Database &db, const PurgeRequest &request, const CentralCopy &queue,
               const PurgeProgress &progress, const WriteBacklogReader &backlog)
{
    const ReadCommitted lockingWhatItDeletes(db);
    // Into the days the tills still write, or reading as a save does, it runs as a save, the
    // counter row locked first: a till saving meanwhile waits for the purge, or the purge for
    // the till, never each for the other. Otherwise it leaves the counter alone and the tills
    // go on saving; its row locks and the retry keep a till's edit, cancel or return of an
    // older sale beside it counted once (tillsStillWrite).
    const bool asSave =
        !lockingWhatItDeletes.isSet() || tillsStillWrite(db, lastDayWritten(request.before));
    StatementPause pause(!asSave, backlog);
    const auto purge = [&] {
        PurgeTally tally(progress);
        QStringList central;
        const CentralCopy collect = [&central](const QString &statement) { central << statement; };
        for (const GroupKinds &group : purgeGroups()) {
            if (std::find(request.groups.begin(), request.groups.end(), group.group)
                == request.groups.end())
                continue;
            tally.begin(db, group, request.before);
            for (const DocumentKind &kind : group.kinds) {
                purgeLocally(db, kind, request.before, tally, pause);
                if (kind.copiedCentrally)
                    queueCentrally(kind, request, collect);
            }
        }
        // A stop asked during the last statements still undoes it all.
        tally.add(0);
        // Queued last, in the same transaction: the queue's counter row (queueRemoteSql) is then
        // held only up to the commit, and the tills go on saving and sending meanwhile.
        for (const QString &statement : std::as_const(central))
            queue(statement);
    };
    if (asSave)
        runSave(db, purge);
    else
        runTransactionTries(db, purge);
}
