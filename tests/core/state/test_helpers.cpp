/*
 * Tests the shared text helpers and the guard that keeps timer-driven SQL off the connection.
 * digitsOnly and formatThousands are checked directly under English, Indonesian and C locales.
 * FormatThousandsEdit is checked through a line edit whose textChanged signal calls it again.
 * BackgroundTimers runs under both protocols and checks that backgroundSqlAllowed is false while a
 * Transaction is open or a modal dialog runs.
 */
#include "BackgroundGuard.h"
#include "MainState.h"
#include "SharedHelpers.h"
#include "TestDatabase.h"
#include "Transaction.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(SharedHelpers, DigitsOnly)
{
    EXPECT_EQ(digitsOnly(u"Rp 1.250,-"_qs), u"1250"_qs);
    EXPECT_EQ(digitsOnly(u"tanpa angka"_qs), QString());
}

TEST(SharedHelpers, FormatThousandsWithEitherSeparator)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    struct Case {
        const char *typed;
        const char *english;
        const char *indonesian;
    } cases[] = {
        {"1250000", "1,250,000", "1.250.000"},
        {"12.50", "1,250", "1.250"},
        {"1,250,000", "1,250,000", "1.250.000"},
        {"1.250.000", "1,250,000", "1.250.000"},
        {"abc", "0", "0"},
        {"", "", ""},
    };
    // Each typed string is checked under both locales. As the table shows, dots and commas are
    // dropped before grouping, so "12.50" gives 1,250 in either locale. Text with no digits gives
    // "0", and empty input stays empty.
    for (const auto &c : cases) {
        EXPECT_EQ(formatThousands(QString::fromLatin1(c.typed), english),
                  QString::fromLatin1(c.english));
        EXPECT_EQ(formatThousands(QString::fromLatin1(c.typed), indonesian),
                  QString::fromLatin1(c.indonesian));
    }
}

TEST(SharedHelpers, FormatThousandsGroupsUnderTheCLocaleToo)
{
    EXPECT_EQ(formatThousands(u"1250000"_qs, QLocale::c()), u"1,250,000"_qs);
    EXPECT_EQ(formatThousands(u"1.250"_qs, QLocale::c()), u"1,250"_qs);
}

TEST(SharedHelpers, FormatThousandsEditSettlesAndPutsTheCaretLast)
{
    MainState state;
    QLineEdit edit;
    int changes = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] {
        ++changes;
        state.FormatThousandsEdit(&edit);
    });
    edit.setText(u"1250000"_qs);
    EXPECT_EQ(edit.text(), u"1,250,000"_qs);
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    // setText fires once, and the formatter's own rewrite fires once more. That second call finds
    // the text already formatted, so it changes nothing and the count stops at 2.
    EXPECT_EQ(changes, 2);
}

class BackgroundTimers : public BothProtocols {
protected:
    void SetUp() override
    {
        BothProtocols::SetUp();
        if (!IsSkipped())
            db().execDirect(u"create table tnomor (nojual integer)"_qs);
    }
};

TEST_P(BackgroundTimers, KeepOffTheConnectionDuringATransactionOrADialog)
{
    EXPECT_TRUE(backgroundSqlAllowed(db()));
    {
        Transaction t(db());
        EXPECT_FALSE(backgroundSqlAllowed(db()));
    }
    EXPECT_TRUE(backgroundSqlAllowed(db()));

    QDialog dialog;
    bool allowedInside = true;
    // A zero-delay timer fires only once exec() runs its event loop, so the check happens while
    // the dialog is modal. reject() then ends exec() so the test can go on.
    QTimer::singleShot(0, &dialog, [&] {
        allowedInside = backgroundSqlAllowed(db());
        dialog.reject();
    });
    dialog.exec();
    EXPECT_FALSE(allowedInside);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(BackgroundTimers);

} // namespace
