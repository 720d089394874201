/*
 * Checks that a RowSource which reads a RowStore of SQL records through a conversion callback
 * prints exactly like a RowSource that holds the already converted values. Both are compared whole
 * and after truncation. The helper bands() builds a minimal template: a data band over "detil" and
 * a summary band. The test then feeds the same template each source and compares the printed
 * texts.
 */
#include "Money.h"
#include "ReportLayout.h"
#include "ReportTestSupport.h"

#include <QSqlField>

#include <gtest/gtest.h>

namespace {

// The data band reads source "detil" and has one line holding the detail text. The summary band
// has no source and one line holding the summary text.
ReportTemplate bands(const QString &detail, const QString &summary)
{
    ReportField line;
    line.text = detail;
    ReportField total;
    total.text = summary;
    ReportTemplate report;
    report.bands << ReportBand{BandKind::Data, u"detil"_qs, {ReportLine{{line}, false, false}}}
                 << ReportBand{BandKind::Summary, {}, {ReportLine{{total}, false, false}}};
    return report;
}

// A grid's rows handed to a template as they are kept, each value made by `shown` as the
// template reads it, print as the same rows handed over as plain values.
TEST(RowSource, TemplateReadsTheRowsAGridShares)
{
    QSqlRecord fields;
    fields.append(QSqlField(u"nama"_qs, QMetaType(QMetaType::QString)));
    fields.append(QSqlField(u"total"_qs, QMetaType(QMetaType::Double)));
    // Each entry holds the raw name, the raw total, and the text the template should see. For
    // example, Money::fromRaw(12500000) shows as "1250" and fromRaw(5) as "0.0005". A null double
    // stays null, and so does a null name.
    const struct {
        QVariant nama;
        QVariant total;
        QVariant shown;
    } lines[] = {
        {u"Kopi"_qs, QVariant::fromValue(Money::fromRaw(12500000)), u"1250"_qs},
        {u"Teh"_qs, QVariant(QMetaType(QMetaType::Double)), QVariant()},
        {u"Kopi"_qs, QVariant::fromValue(Money::fromRaw(5)), u"0.0005"_qs},
        {QVariant(QMetaType(QMetaType::QString)), QVariant::fromValue(Money::fromRaw(12500000)),
         u"1250"_qs},
    };
    RowStore grid(fields);
    // The columns are spelled NAMA and total. The template's [nama] must still resolve in both
    // sources for the printed texts to match.
    RowSource plain{{u"NAMA"_qs, u"total"_qs}, {}};
    for (const auto &line : lines) {
        QSqlRecord row = fields;
        row.setValue(0, line.nama);
        row.setValue(1, line.total);
        grid << row;
        plain.rows << QVariantList{line.nama, line.shown};
    }
    // The callback turns non-null values of column 1 into Money's SQL text. Nulls and every other
    // column pass through unchanged.
    RowSource shared{{u"NAMA"_qs, u"total"_qs}, {}, grid, [](const QVariant &value, int column) {
                         return column == 1 && !value.isNull()
                                    ? QVariant(value.value<Money>().toSqlText())
                                    : value;
                     }};
    ASSERT_EQ(shared.rowCount(), 4);
    EXPECT_EQ(shared.value(0, shared.columnIndex(u"total"_qs)), QVariant(u"1250"_qs));
    // Reading past the last row (4) or the last column (2) gives an invalid QVariant.
    EXPECT_FALSE(shared.value(4, 0).isValid());
    EXPECT_FALSE(shared.value(0, 2).isValid());

    const ReportTemplate report = bands(u"[LINE]. [nama] [total]"_qs, u"[SUM(total)] [COUNT()]"_qs);
    // Keeping 4 rows prints 4 detail lines plus the summary, which is 5 texts. Keeping 2 rows
    // prints 3.
    for (const qsizetype kept : {qsizetype(4), qsizetype(2)}) {
        // These are copies, so truncating them leaves the shared RowStore and the plain rows
        // untouched for the next pass.
        RowSource fromGrid = shared;
        RowSource fromValues = plain;
        fromGrid.truncate(kept);
        fromValues.truncate(kept);
        ReportData gridData;
        gridData.addSource(u"detil"_qs, fromGrid);
        ReportData valueData;
        valueData.addSource(u"detil"_qs, fromValues);
        const QStringList printed = texts(prepareReport(report, gridData, u"uji.lrf"_qs));
        EXPECT_EQ(printed, texts(prepareReport(report, valueData, u"uji.lrf"_qs))) << kept;
        EXPECT_EQ(printed.size(), kept + 1);
        EXPECT_EQ(printed.first(), u"1. Kopi 1250"_qs);
    }
    // Cutting the template's copy leaves the grid's rows whole.
    EXPECT_EQ(grid.size(), 4);
}

} // namespace
