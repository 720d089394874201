#include "SalesSummaryRepair.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A week's lines compared at once: short enough to stop soon after asked.
constexpr int CompareDays = 7;

const QString CheckKey = QStringLiteral("periksa ringkasan penjualan");

QVariant checkMark(Database &db)
{
    return db.scalar(u"select isi from topsi where ket=:k"_qs, {{u":k"_qs, CheckKey}});
}

} // namespace

bool namesSalesTables(const QString &sql)
{
    static const QRegularExpression salesTable(
        QStringLiteral("(?<![A-Za-z0-9_$])tjual_[md](?![A-Za-z0-9_$])"),
        QRegularExpression::CaseInsensitiveOption);
    return salesTable.match(sql).hasMatch();
}

QList<QDate> repairSalesSummary(Database &db, const SummaryStepGate &gate)
{
    QList<QDate> renewed;
    for (QDate first = nextSummaryDay(db); first.isValid();
         first = nextSummaryDay(db, first.addDays(CompareDays))) {
        if (gate && !gate(first))
            return renewed;
        for (const QDate &day : differingSummaryDays(db, first, first.addDays(CompareDays - 1))) {
            // Its month's rows are left to the month pass below: renewed once, not per day.
            if (!renewDayInSteps(db, day, gate))
                return renewed;
            renewed << day;
        }
    }
    // The days are right now: a month that differs is made again from them.
    for (QDate month = nextSummaryDay(db); month.isValid();
         month = nextMonthSummaryDay(db, month)) {
        if (gate && !gate(month))
            return renewed;
        for (const QDate &first : differingSummaryMonths(db, month, month)) {
            if (!renewMonthInSteps(db, first, gate))
                return renewed;
            // Named when its own rows differed, not when they follow its renewed days.
            const auto inMonth = [&first](const QDate &day) {
                return day.year() == first.year() && day.month() == first.month();
            };
            if (std::none_of(renewed.begin(), renewed.end(), inMonth))
                renewed << first;
        }
    }
    return renewed;
}

void markSummaryCheckDue(Database &db, const QString &writer)
{
    db.execute(u"delete from topsi where ket=:k"_qs, {{u":k"_qs, CheckKey}});
    db.execute(u"insert into topsi(ket,isi) values(:k,:w)"_qs,
               {{u":k"_qs, CheckKey}, {u":w"_qs, writer}});
}

bool summaryCheckDue(Database &db)
{
    return checkMark(db).isValid();
}

SummaryCheck runDueSummaryCheck(Database &db, const SummaryStepGate &gate)
{
    SummaryCheck check;
    const QVariant mark = checkMark(db);
    if (!mark.isValid()) {
        check.finished = true;
        return check;
    }
    bool stopped = false;
    check.days = repairSalesSummary(db, [&](const QDate &day) {
        stopped = gate && !gate(day);
        return !stopped;
    });
    if (stopped)
        return check;
    db.execute(u"delete from topsi where ket=:k and isi=:w"_qs,
               {{u":k"_qs, CheckKey}, {u":w"_qs, mark}});
    check.finished = true;
    return check;
}
