#include "Keyboard.h"
#include "LocaleScope.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

// Whatever the language of the PC, a date edit shows Indonesian month names and four-digit
// years, with the time it shows; a time edit stays as it is.
TEST(DateEdits, ShowIndonesianMonthsWhateverTheDesktopLanguage)
{
    const QDateTime moment(QDate(2026, 12, 15), QTime(8, 30, 5));
    for (const QLocale &desktop : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::Indonesian, QLocale::Indonesia)}) {
        SCOPED_TRACE(desktop.name().toStdString());
        LocaleScope scope(desktop);
        QWidget window;
        auto *day = new QDateEdit(moment.date(), &window);
        auto *numbered = new QDateEdit(moment.date(), &window);
        numbered->setDisplayFormat(u"dd-MM-yy"_qs);
        auto *stamp = new QDateTimeEdit(moment, &window);
        stamp->setDisplayFormat(u"dd/MM/yyyy HH:mm:ss"_qs);
        auto *time = new QTimeEdit(moment.time(), &window);
        time->setDisplayFormat(u"HH:mm"_qs);
        showActive(&window);

        EXPECT_EQ(day->text(), u"15 Des 2026"_qs);
        EXPECT_EQ(numbered->text(), u"15 Des 2026"_qs);
        EXPECT_EQ(stamp->text(), u"15 Des 2026 08:30:05"_qs);
        EXPECT_EQ(time->text(), u"08:30"_qs);
        EXPECT_EQ(stamp->dateTime(), moment) << "the value stays";
    }
}

} // namespace
