/*
 * Checks how template values are turned into text: formatValue with number, date and text patterns
 * under a given locale; parseFieldText, which splits a field into literal text and bracketed
 * expressions; and prepareReport, which evaluates those expressions against a ReportData of row
 * sources, variables and a period. Bad expressions and unknown names must throw a ReportError that
 * names the template file. RowSource::fromQuery is tested on an in-memory SQLite query and,
 * through the BothProtocols fixture, on both database protocols, where decimal columns must format
 * the same.
 */
#include "FieldText.h"
#include "Money.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportTestSupport.h"
#include "SchemaDatabase.h"
#include "ValueFormat.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    QVariant value;
    const char *format;
    const char *expected;
};

TEST(ValueFormat, FormatsNumbersDatesAndTextAsTemplatesAsk)
{
    // The Indonesian locale groups thousands with dots and writes the decimal comma, as in
    // 1.250.000 and -1.500,50.
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    // With an empty format, a date uses dd/mm/yyyy and a number prints plainly with a point, as in
    // 12.5. A null value gives empty text. Text that is not a number passes through a number
    // format unchanged.
    const FormatCase cases[] = {
        {qlonglong(1250000), "#,##0", "1.250.000"},
        {QStringLiteral("12500.0000"), "#,##0", "12.500"}, // MySQL decimal text
        {37500.0, "#,##0", "37.500"},                      // SQLite double
        {QStringLiteral("-1500.5"), "#,##0.00", "-1.500,50"},
        {1.5, "#,##0.##", "1,5"},
        {QStringLiteral("2.0000"), "#,##0.##", "2"},
        {1234567, "0", "1234567"},
        {1234.5, "0.00", "1234,50"},
        {5000, "Rp #,##0,-", "Rp 5.000,-"},
        {QVariant::fromValue(Money::fromRaw(3)), "#,##0.0000", "0,0003"},
        {QDate(2025, 3, 5), "dd/mm/yyyy", "05/03/2025"},
        {QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9)), "dd-mm-yy hh:nn:ss", "05-03-25 14:07:09"},
        {QDate(2025, 3, 5), "", "05/03/2025"},
        {12.5, "", "12.5"},
        {QStringLiteral("BRG-001"), "#,##0", "BRG-001"}, // text stays text
        {QVariant(), "#,##0", ""},
        {QStringLiteral("  spasi "), "", "  spasi "},
    };
    for (const FormatCase &c : cases) {
        EXPECT_EQ(formatValue(c.value, QString::fromLatin1(c.format), indonesian),
                  QString::fromUtf8(c.expected))
            << c.format << " of " << c.value.toString().toStdString();
    }
}

TEST(ValueFormat, MonthNamesAreIndonesianWhateverTheLanguageOfThePc)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // mmm gives the short month name and mmmm the full one, in Indonesian even under an English
    // locale. nn is minutes.
    EXPECT_EQ(formatValue(QDate(2026, 12, 14), u"d mmm yyyy"_qs, english), u"14 Des 2026"_qs);
    EXPECT_EQ(formatValue(QDateTime(QDate(2026, 8, 3), QTime(9, 5)), u"dd mmmm yyyy hh:nn"_qs,
                          english),
              u"03 Agustus 2026 09:05"_qs);
}

TEST(FieldText, SplitsLiteralsAndExpressions)
{
    // A doubled "[[" stands for a literal bracket. The six parts are: the literal text, the
    // tjual_m.nojual value, a space, the SUM, a space and the COUNT.
    const auto parts =
        parseFieldText(QStringLiteral("No [[1]: [tjual_m.nojual] [SUM(total)] [COUNT()]"),
                       QStringLiteral("x.lrf"));
    ASSERT_EQ(parts.size(), 6);
    EXPECT_EQ(parts[0].text, u"No [1]: "_qs);
    EXPECT_EQ(parts[1].kind, FieldPart::Value);
    EXPECT_EQ(parts[1].source, u"tjual_m"_qs);
    EXPECT_EQ(parts[1].name, u"nojual"_qs);
    EXPECT_EQ(parts[3].kind, FieldPart::Sum);
    EXPECT_EQ(parts[3].name, u"total"_qs);
    EXPECT_EQ(parts[5].kind, FieldPart::Count);
}

TEST(FieldText, MalformedExpressionsNameTheFile)
{
    // The cases are an unclosed bracket, an unknown function, a SUM without a column, empty
    // brackets and an unclosed parenthesis.
    for (const char *text : {"Total [SUM(total)", "[AVG(total)]", "[SUM()]", "[]", "[SUM(total]"}) {
        try {
            parseFieldText(QString::fromLatin1(text), QStringLiteral("Report/Uji.lrf"));
            ADD_FAILURE() << text << " was accepted";
        } catch (const ReportError &error) {
            EXPECT_TRUE(error.message().contains(u"Report/Uji.lrf"_qs))
                << error.message().toStdString();
        }
    }
}

// A one-band template whose only field holds the given text.
ReportTemplate oneField(BandKind kind, const QString &text, const QString &source = {})
{
    // The two false flags of the line are left at the values every test here uses.
    ReportField field;
    field.text = text;
    ReportTemplate report;
    report.bands << ReportBand{kind, source, {ReportLine{{field}, false, false}}};
    return report;
}

TEST(FieldEvaluator, LooksUpColumnsVariablesAndAggregates)
{
    ReportData data;
    // The third row has a null Total, so the sum 0.1 + 0.2 must still come to 0.3 and the count
    // must still be 3.
    data.addSource(QStringLiteral("Detil"),
                   RowSource{{QStringLiteral("Total"), QStringLiteral("nama")},
                             {{0.1, QStringLiteral("a")},
                              {0.2, QStringLiteral("b")},
                              {QVariant(), QStringLiteral("c")}}});
    data.setVariable(QStringLiteral("Kasir"), QStringLiteral("ani"));
    // The period is read back as tperiode.tglakhir and TGLAWAL in the title case.
    data.setPeriod(QDate(2025, 1, 1), QDate(2025, 1, 31));

    struct Case {
        BandKind kind;
        const char *text;
        QStringList expected;
    };
    const Case cases[] = {
        // Names ignore letter case; LINE counts the band's rows.
        {BandKind::Data,
         "[LINE]. [NAMA] oleh [kasir]",
         {"1. a oleh ani", "2. b oleh ani", "3. c oleh ani"}},
        // Sums are exact, not floating point; a null counts as nothing.
        {BandKind::Summary, "[SUM(total)] dari [COUNT()] baris", {"0.3 dari 3 baris"}},
        {BandKind::Summary, "[SUM(detil.total)] [COUNT(Detil)]", {"0.3 3"}},
        // Outside its band a source shows its first row.
        {BandKind::Title,
         "[detil.nama] [tperiode.tglakhir] [TGLAWAL]",
         {"a 31/01/2025 01/01/2025"}},
    };
    for (const Case &c : cases) {
        const ReportTemplate report =
            oneField(c.kind, QString::fromLatin1(c.text),
                     c.kind == BandKind::Data ? QStringLiteral("detil") : QString());
        ReportTemplate withData = report;
        // Other bands get an empty data band over detil, which is what SUM and COUNT without a
        // source name refer to.
        if (c.kind != BandKind::Data) // give the template its one data source
            withData.bands << ReportBand{BandKind::Data, QStringLiteral("detil"), {}};
        EXPECT_EQ(texts(prepareReport(withData, data, QStringLiteral("uji.lrf"))), c.expected)
            << c.text;
    }
}

TEST(FieldEvaluator, UnknownNamesAreRefusedBeforeAnythingIsLaidOut)
{
    ReportData data;
    // detil has a total column but no rows.
    data.addSource(QStringLiteral("detil"), RowSource{{QStringLiteral("total")}, {}});
    struct Case {
        ReportTemplate report;
        const char *message;
    };
    const Case cases[] = {
        // Even in a band that prints no row, the field must exist.
        {oneField(BandKind::Data, QStringLiteral("[harga]"), QStringLiteral("detil")),
         "Field [harga] di template Report/Uji.lrf tidak dikenal."},
        {oneField(BandKind::Title, QStringLiteral("[tjual_m.nojual]")),
         "Field [tjual_m.nojual] di template Report/Uji.lrf tidak dikenal."},
        {oneField(BandKind::Summary, QStringLiteral("[SUM(total)]")), // no data band to sum over
         "Field [SUM(total)] di template Report/Uji.lrf tidak dikenal."},
        {oneField(BandKind::Data, QStringLiteral("x"), QStringLiteral("tjual_d")),
         "Sumber data \"tjual_d\" yang dipakai template Report/Uji.lrf tidak ada."},
    };
    for (const Case &c : cases) {
        try {
            prepareReport(c.report, data, QStringLiteral("Report/Uji.lrf"));
            ADD_FAILURE() << c.message;
        } catch (const ReportError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
}

} // namespace

namespace {

TEST(ReportData, TakesTheRowsOfAQueryAsTheyCome)
{
    {
        // The connection has its own name, and the inner block destroys db and query before
        // removeDatabase, so the connection is no longer in use when it is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        query.exec(QStringLiteral("create table t(kodebrg text, total numeric)"));
        query.exec(QStringLiteral("insert into t values('A', 1500), ('B', null)"));
        query.exec(
            QStringLiteral("select kodebrg, total, total * 2 as dobel from t order by kodebrg"));
        const RowSource rows = RowSource::fromQuery(query);
        EXPECT_EQ(rows.columns, (QStringList{u"kodebrg"_qs, u"total"_qs, u"dobel"_qs}));
        ASSERT_EQ(rows.rows.size(), 2);
        // Column lookup ignores letter case.
        EXPECT_EQ(rows.columnIndex(u"DOBEL"_qs), 2);
        EXPECT_EQ(rows.value(0, 2).toInt(), 3000);
        EXPECT_TRUE(rows.value(1, 1).isNull());
        // A row past the end gives an invalid QVariant, not a null one.
        EXPECT_FALSE(rows.value(2, 0).isValid());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
}

// Decimal columns print the same under both protocols: MariaDB's text, SQLite's doubles.
class ReportRows : public BothProtocols {
protected:
    void SetUp() override
    {
        BothProtocols::SetUp();
        // The base SetUp runs first because creating the table needs the fixture's database.
        createSchemaTables(db(), localTarget(protocol()), {u"tm_barang"_qs});
    }
};

TEST_P(ReportRows, DecimalsArriveAsExactAmounts)
{
    // The values are given as text so that each protocol stores them as exact decimals.
    db().execute(u"insert into tm_barang(kodebrg,hargabeli,stokakhir) values"
                 "('A','1.5','3'),('B','99999999999.9999','1')"_qs);
    QSqlQuery query = db().exec(
        u"select hargabeli, stokakhir, hargabeli*stokakhir as total from tm_barang order by kodebrg"_qs);
    const RowSource rows = RowSource::fromQuery(query);
    ASSERT_EQ(rows.rows.size(), 2);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(formatValue(rows.value(0, 0), {}, english), u"1.5"_qs);
    EXPECT_EQ(formatValue(rows.value(0, 1), {}, english), u"3"_qs);
    // 1.5 × 3 = 4.5, shown with two decimals.
    EXPECT_EQ(formatValue(rows.value(0, 2), u"#,##0.00"_qs, english), u"4.50"_qs);
    EXPECT_EQ(formatValue(rows.value(1, 0), u"#,##0.0000"_qs, english), u"99,999,999,999.9999"_qs);
    // The largest amount keeps all its digits as text.
    EXPECT_EQ(rows.value(1, 0).toString(), u"99999999999.9999"_qs);
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReportRows);

} // namespace
