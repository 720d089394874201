#include "BackgroundPages.h"
#include "BusyMachine.h"
#include "ModalScript.h"
#include "ProgressStrip.h"
#include "Report.h"
#include "ReportLayout.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QSqlField>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int ListRows = 3000; // some seventy pages of the list

// The list's rows as a reader hands them over, a batch at a time from `from`.
RowStore batchOf(const RowSource &list, int from, int count)
{
    QSqlRecord fields;
    for (const QString &column : list.columns)
        fields.append(QSqlField(column));
    RowStore batch(fields);
    for (int row = from; row < std::min<qsizetype>(from + count, list.rows.size()); ++row) {
        QList<QVariant> values = list.rows[row];
        batch.take(values);
    }
    return batch;
}

// The list of listData(rows) with its rows still to come, expected as many.
struct ListBeingRead {
    explicit ListBeingRead(int rows)
        : whole(listData(rows)), list(*whole.source(u"data"_qs)),
          growing(std::make_shared<GrowingRows>(rows))
    {
        data = whole;
        RowSource coming;
        coming.columns = list.columns;
        coming.growing = growing;
        data.addSource(u"data"_qs, coming);
    }
    // Hands over the rows up to `to`.
    void readTo(int to)
    {
        growing->append(batchOf(list, read, to - read));
        read = to;
    }

    ReportData whole;
    RowSource list;
    std::shared_ptr<GrowingRows> growing;
    ReportData data;
    int read = 0;
};

// The list template with its page count through a format: laid out twice, its first page
// waits for every row.
ReportTemplate formattedCount(TemplateFolder &folder)
{
    const QString path = folder.filePath(u"Report/DaftarData.lrf"_qs);
    QFile shipped(path);
    EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
    folder.writeFile(u"Report/DaftarData.lrf"_qs,
                     shipped.readAll().replace(
                         R"(<field align="right" size="7">Halaman [PAGE] dari [PAGES]</field>)",
                         R"(<field align="right" size="7" format="0">[PAGES]</field>)"));
    return ReportTemplate::loadFile(path);
}

void expectSamePages(const PreparedReport &laid, const PreparedReport &whole)
{
    ASSERT_EQ(laid.pages.size(), whole.pages.size());
    for (qsizetype page = 0; page < whole.pages.size(); ++page) {
        const PreparedPage &mine = laid.pages[page];
        const PreparedPage &expected = whole.pages[page];
        ASSERT_EQ(pageTexts(mine), pageTexts(expected)) << "page " << page + 1;
        for (qsizetype l = 0; l < expected.lines.size(); ++l)
            EXPECT_EQ(mine.lines[l].rect, expected.lines[l].rect)
                << "page " << page + 1 << " line " << l;
    }
}

// The pages laid out while the rows come, the count and the sum in the list's footer waiting
// for the last, are the pages of the rows read whole; a page count through a format holds
// back the first page until every row is in.
TEST(RowsStillBeingRead, GiveThePagesOfTheWholeRows)
{
    TemplateFolder folder;
    const ReportTemplate plain =
        ReportTemplate::loadFile(folder.filePath(u"Report/DaftarData.lrf"_qs));
    struct Case {
        const char *name;
        ReportTemplate report;
        bool firstPageEarly;
    };
    const Case cases[] = {{"page count filled in", plain, true},
                          {"page count formatted", formattedCount(folder), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListBeingRead rows(ListRows);
        const PreparedReport whole = prepareReport(c.report, rows.whole, u"DaftarData"_qs);
        ASSERT_GT(whole.pages.size(), 20);

        BackgroundPages pages(c.report, rows.data, u"DaftarData"_qs);
        pages.start();
        rows.readTo(1);
        rows.readTo(120);
        if (c.firstPageEarly) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !pages.report().pages.isEmpty(); }, BusyMachineMs));
            EXPECT_FALSE(pages.isDone());
            EXPECT_LE(pages.report().pages.size(), 3) << "laid out no further than the rows read";
        }
        for (int to : {121, 1000, 2990, ListRows}) {
            QTest::qWait(20);
            EXPECT_TRUE(c.firstPageEarly || pages.report().pages.isEmpty());
            rows.readTo(to);
        }
        rows.growing->finish();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return pages.isDone() || pages.error(); }, BusyMachineMs));
        ASSERT_FALSE(pages.error());
        expectSamePages(pages.report(), whole);
    }
}

// Stopped or failed while the rows are read, the report is left unmade: no preview, no pages
// beyond what was shown, the reader told to stop; a failed read says why.
TEST(RowsStillBeingRead, StoppedOrFailedMidReadLeaveNoReport)
{
    TemplateFolder folder;
    ScriptedDialogs script;
    ModalScript modals; // no window may open: neither a preview nor a message
    const ReportTemplate report =
        ReportTemplate::loadFile(folder.filePath(u"Report/DaftarData.lrf"_qs));
    {
        ListBeingRead rows(ListRows);
        rows.readTo(120);
        BackgroundPages pages(report, rows.data, u"DaftarData"_qs);
        bool finished = false;
        QObject::connect(&pages, &BackgroundPages::finished, [&] { finished = true; });
        pages.start();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !pages.report().pages.isEmpty(); }, BusyMachineMs));
        pages.cancel();
        EXPECT_TRUE(rows.growing->isStopped()) << "the reader reads no more";
        rows.readTo(ListRows);
        rows.growing->finish();
        QTest::qWait(100);
        EXPECT_FALSE(finished);
        EXPECT_FALSE(pages.isDone());
    } // the layout waiting for a row wakes, or this waits for ever

    ListBeingRead stopped(ListRows);
    WindowWithStrip window;
    window.pressBatalSoon();
    EXPECT_FALSE(Report::showPreview(u"DaftarData"_qs, stopped.data, &window.window));
    EXPECT_TRUE(stopped.growing->isStopped());
    EXPECT_TRUE(window.strip->isHidden());
    EXPECT_TRUE(modals.seen().isEmpty());
    EXPECT_TRUE(script.last().isEmpty()) << script.last().toStdString();

    // A count in the title waits for every row: the read fails before a page is laid out.
    folder.writeFile(u"Report/Gagal.lrf"_qs,
                     R"(<report version="1"><page width="210" height="297"/>
                        <band kind="title"><line><field>[COUNT(data)] baris</field></line></band>
                        <band kind="data" source="data"><line><field>[kode]</field></line></band>
                        </report>)");
    ListBeingRead failing(ListRows);
    failing.readTo(2000);
    QTimer::singleShot(50, [&] { failing.growing->fail(u"Koneksi ke database terputus."_qs); });
    EXPECT_FALSE(Report::showPreview(u"Gagal"_qs, failing.data, &window.window));
    EXPECT_TRUE(modals.seen().isEmpty());
    EXPECT_EQ(script.last(), u"error: Koneksi ke database terputus."_qs);
}

} // namespace
