/*
 * Checks that quoted and quotedDate build SQL literal text and that centralKey joins a branch code
 * and a key with a hyphen. A MariaDB-only suite then selects each quoted awkward string back from
 * a server and requires it unchanged.
 */
#include "CentralCopy.h"
#include "Quoted.h"
#include "TestDatabase.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

TEST(Quoted, EscapesForMySql)
{
    // A single quote is doubled and each backslash is doubled, so both survive the server reading
    // the literal.
    EXPECT_EQ(quoted(u"O'Brien"_qs), u"'O''Brien'"_qs);
    EXPECT_EQ(quoted(u"a\\b"_qs), u"'a\\\\b'"_qs);
    EXPECT_EQ(quoted(QString()), u"''"_qs);
    // Dates are written as yyyy/MM/dd inside quotes.
    EXPECT_EQ(quotedDate(QDate(2026, 3, 9)), u"'2026/03/09'"_qs);
    // No date is NULL: MariaDB refuses ''.
    EXPECT_EQ(quotedDate(QDate()), u"null"_qs);
    EXPECT_EQ(quoted(SqlNull), u"null"_qs);
}

TEST(CentralKey, PrefixesTheBranchCodeAlsoToAnEmptyKey)
{
    EXPECT_EQ(centralKey(u"B1"_qs, u"S01"_qs), u"B1-S01"_qs);
    // An empty key still gets the code and the hyphen.
    EXPECT_EQ(centralKey(u"B1"_qs, QString()), u"B1-"_qs);
}

// The central copies are plain SQL text: every awkward value must come back unchanged
// from a real MariaDB server.
class QuotedOnMariaDb : public BothProtocols {};

TEST_P(QuotedOnMariaDb, RoundTripsAwkwardText)
{
    const QString cases[] = {
        u"\\'"_qs,
        u"\\\\"_qs,
        u"'"_qs,
        u"''; delete from x; --"_qs,
        QString(QChar(0)) + QStringLiteral("after nul"),
        u"line\nbreak\r\tand \x1a"_qs,
        u"\"double\""_qs,
        u"Kopi Susu – 咖啡 ☕ ü"_qs,
        u"ends with backslash \\"_qs,
        u"%_ wildcard"_qs,
    };
    for (const QString &text : cases) {
        QSqlQuery query(db().handle());
        // The quoted text is placed straight into the statement, so the server parses the literal
        // itself and nothing is bound.
        ASSERT_TRUE(query.exec(QStringLiteral("select ") + quoted(text))) << text.toStdString();
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), text) << text.toStdString();
    }
}

// The suite is instantiated only for Protocol::MySql and takes no name prefix.
INSTANTIATE_TEST_SUITE_P(, QuotedOnMariaDb, ::testing::Values(Protocol::MySql), protocolName);

} // namespace
