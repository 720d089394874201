#include "LocaleScope.h"
#include "ReportWidgets.h"

#include <gtest/gtest.h>

namespace {

// Report and export titles read the same on every PC: Indonesian month names, four-digit
// years.
TEST(PeriodTitle, ReadsIndonesianWhateverTheDesktopLanguage)
{
    const ReportPeriod period{QDate(2026, 5, 1), QDate(2026, 12, 31)};
    for (const QLocale &desktop : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::Indonesian, QLocale::Indonesia)}) {
        SCOPED_TRACE(desktop.name().toStdString());
        LocaleScope scope(desktop);
        EXPECT_EQ(periodTitle(u"Laporan Penjualan Periode"_qs, period),
                  u"Laporan Penjualan Periode 01 Mei 2026 s/d 31 Des 2026"_qs);
    }
}

} // namespace
