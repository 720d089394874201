/*
 * Tests for the grid workbook writer (writeGridXlsx), its date format translation
 * (sheetDateFormat) and the dialog-driven export (exportGridToXlsx). Each test builds a GridSheet,
 * writes it into a temporary folder and reads it back. readWorkbook gives zero-based (row, column)
 * cells plus the set of cells stored as numbers; the program's Workbook reader gives one-based
 * cells. Cases cover locales, rows made on demand, replacing or keeping an older file, the
 * per-cell text limit and a size limit. The dialog tests install OfferedNames as the
 * DialogService, and the strip tests stop an export mid-write.
 */
#include "FileSizeLimit.h"
#include "IndonesianDesktop.h"
#include "LocaleScope.h"
#include "Money.h"
#include "ProgressStrip.h"
#include "ReportTestSupport.h"
#include "ScriptedDialogs.h"
#include "StopBeside.h"
#include "TempFolderScope.h"
#include "ToolOutput.h"
#include "WorkbookReader.h"
#include "XlsxExport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <functional>

#include <gtest/gtest.h>

namespace {

using Cells = QMap<QPair<int, int>, QString>;

// One named sheet and every cell readWorkbook should find after writing it; the name also becomes
// the file name.
struct SheetCase {
    const char *name;
    GridSheet sheet;
    Cells expected;
};

// Mixes text, a double, a qlonglong, a date, an empty string and a null QVariant, so the writer
// meets each kind of value in one grid.
QList<QVariantList> itemRows()
{
    return {{QStringLiteral("BRG-001"), QStringLiteral("Sabun"), 1500.0, QDate(2025, 3, 5)},
            {QStringLiteral("BRG-002"), QString(), qlonglong(25000), QVariant()}};
}

// The item rows as the sheet holds them from the given row on.
Cells itemCells(int firstRow)
{
    // The second row has no cell in columns 1 and 3 because its name is empty and its date is
    // null; the date 2025-03-05 reads back as "3/5/25".
    return {{{firstRow, 0}, "BRG-001"},     {{firstRow, 1}, "Sabun"},
            {{firstRow, 2}, "1500"},        {{firstRow, 3}, "3/5/25"},
            {{firstRow + 1, 0}, "BRG-002"}, {{firstRow + 1, 2}, "25000"}};
}

// `a` is taken by value so only the copy grows; QMap::insert(map) lets keys of `b` replace equal
// keys of `a`.
Cells merged(Cells a, const Cells &b)
{
    a.insert(b);
    return a;
}

const QStringList itemColumns{"Kode Barang", "Nama Barang", "Harga", "Tanggal"};

TEST(GridXlsx, WritesTheSheetLayoutOfEveryExport)
{
    // The title lands in column 2 of row 0 and the column titles in the row given by the sheet's
    // fourth field, here 2.
    const Cells heads{{{0, 2}, "Data Barang"},
                      {{2, 0}, "Kode Barang"},
                      {{2, 1}, "Nama Barang"},
                      {{2, 2}, "Harga"},
                      {{2, 3}, "Tanggal"}};
    // The closing part is {empty rows, column, lines}: with data in rows 3 and 4, {1, 4, ...}
    // leaves row 5 empty and puts the labels in rows 6 and 7 of column 4, while {0, 0, ...} after
    // no data puts the label right below the titles in row 3.
    const SheetCase cases[] = {
        // Plain text of each value: no grouping, empty and null cells left empty.
        {"browser", {"Data Barang", itemColumns, itemRows(), 2, {}}, merged(heads, itemCells(3))},
        {"empty data set", {"Data Barang", itemColumns, {}, 2, {}}, heads},
        {"deposit: titles in row 1",
         {"Data Deposit", {"ID", "Masuk"}, {{1, 5000}}, 1, {}},
         {{{0, 2}, "Data Deposit"},
          {{1, 0}, "ID"},
          {{1, 1}, "Masuk"},
          {{2, 0}, "1"},
          {{2, 1}, "5000"}}},
        {"two total labels after one empty row in column 4",
         {"Laporan PPN", {"No"}, {{1}, {2}}, 2, {1, 4, {"Total PPN = Rp 10", "Jumlah = 2"}}},
         {{{0, 2}, "Laporan PPN"},
          {{2, 0}, "No"},
          {{3, 0}, "1"},
          {{4, 0}, "2"},
          {{6, 4}, "Total PPN = Rp 10"},
          {{7, 4}, "Jumlah = 2"}}},
        {"a total right after an empty data set",
         {"Laba Rugi Penjualan", {"Kode"}, {}, 2, {0, 0, {"Total = Rp 0"}}},
         {{{0, 2}, "Laba Rugi Penjualan"}, {{2, 0}, "Kode"}, {{3, 0}, "Total = Rp 0"}}},
    };
    QTemporaryDir dir;
    for (const SheetCase &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".xlsx"));
        QString error;
        ASSERT_TRUE(writeGridXlsx(path, c.sheet, &error)) << error.toStdString();
        const WorkbookContents written = readWorkbook(path);
        // Every case expects a single sheet named "My Worksheet", whatever the sheet's title.
        EXPECT_EQ(written.sheetNames, QStringList{u"My Worksheet"_qs}) << c.name;
        EXPECT_EQ(written.cells, c.expected) << c.name;
    }
}

TEST(GridXlsx, NumbersAndDatesAreStoredAsSuchAndShowTheFieldsPlainText)
{
    const QDate day(2026, 12, 14);
    const QDateTime afternoon(QDate(2025, 3, 5), QTime(14, 30));
    const QList<QVariantList> rows{
        {QVariant::fromValue(Money(1500)), QVariant::fromValue(Money::fromRaw(10005000)),
         QVariant::fromValue(-Money::fromRaw(1)), qlonglong(25000), day, afternoon, u"00123"_qs,
         QVariant::fromValue(Money::fromRaw(1234567890123456789))},
    };
    // A locale and the text the tests' reader should show for each column of the one data row.
    struct Case {
        QLocale locale;
        QStringList shown;
    };
    // The expected texts put Money in ten-thousandths: raw 10005000 shows as 1000.5 and raw 1 as
    // 0.0001, and only the dates follow the locale's short form.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"1500", "1000.5", "-0.0001", "25000", "12/14/26", "3/5/25 2:30 PM", "00123",
          "123456789012345.6789"}},
        {QLocale(QLocale::Indonesian, QLocale::Indonesia),
         {"1500", "1000.5", "-0.0001", "25000", "14/12/26", "05/03/25 14.30", "00123",
          "123456789012345.6789"}},
    };
    // Column 6 is text in the grid and column 7 would lose digits as a double, so only columns 0
    // to 5 must be number cells.
    const QSet<int> numberColumns{0, 1, 2, 3, 4, 5};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // The default locale is changed only for this pass; each pass writes its own file named
        // after the locale.
        const LocaleScope scope(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString());
        const QString path = dir.filePath(c.locale.name() + u".xlsx"_qs);
        ASSERT_TRUE(writeGridXlsx(path, {"Data", {}, rows, 2, {}}));
        const WorkbookContents written = readWorkbook(path);
        for (int column = 0; column < c.shown.size(); ++column) {
            // Row 3 is the first data row, since the column titles sit in row 2.
            EXPECT_EQ(written.cells.value({3, column}), c.shown[column]) << "column " << column;
            // Text where a number would lose digits, or where it is text in the grid.
            EXPECT_EQ(written.numberCells.contains({3, column}), numberColumns.contains(column))
                << "column " << column;
        }
    }
}

TEST(GridXlsx, RowsMadeAsTheyAreWrittenGiveTheSameSheet)
{
    const QList<QVariantList> rows = itemRows();
    // No listed rows: madeRows and makeRow supply them one at a time while the sheet is written.
    GridSheet made{"Data Barang", itemColumns, {}, 2, {1, 4, {"Jumlah = 2"}}};
    made.madeRows = rows.size();
    // The lambda captures its own copy of the rows, so it does not depend on the local list
    // outliving it.
    made.makeRow = [rows](qsizetype r) { return rows[r]; };
    QTemporaryDir dir;
    const QString listedPath = dir.filePath(QStringLiteral("listed.xlsx"));
    const QString madePath = dir.filePath(QStringLiteral("made.xlsx"));
    // The listed sheet shares the made one's closing, so any difference can only come from how the
    // rows are supplied.
    ASSERT_TRUE(writeGridXlsx(listedPath, {"Data Barang", itemColumns, rows, 2, made.closing}));
    ASSERT_TRUE(writeGridXlsx(madePath, made));
    EXPECT_EQ(readWorkbook(madePath).cells, readWorkbook(listedPath).cells);
    EXPECT_EQ(readWorkbook(madePath).numberCells, readWorkbook(listedPath).numberCells);
}

TEST(GridXlsx, TextsWrittenRowByRowReadBackByTheProgramAndTheTests)
{
    const QList<QVariantList> rows{
        {u" Sabun & <Cuci> "_qs, 1500.0, QDate(2025, 3, 5), u"00123"_qs},
        {u"Mie \"Goreng\" é"_qs, QVariant::fromValue(Money::fromRaw(25000)), QVariant(), u"x"_qs},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.xlsx"));
    // Watches the temporary folder so that anything the writer leaves there shows in left().
    const TempFolderScope temp;
    ASSERT_TRUE(writeGridXlsx(path, {"Data Barang", itemColumns, rows, 2, {1, 1, {"Jumlah = 2"}}}));
    EXPECT_TRUE(temp.left().isEmpty()) << temp.left().join(u' ').toStdString();
    // Texts kept in their cells: the whole sheet was never held to share them.
    EXPECT_FALSE(toolOutput(u"unzip"_qs, {u"-Z1"_qs, path}).contains("sharedStrings"));

    // Rows as the program's reader shows them: money raw 25000 reads as "2.5", the date in
    // day/month form, row 5 empty and the closing line in column 1 of row 6.
    const QList<QStringList> expected{
        {"", "", "Data Barang"},
        {},
        itemColumns,
        {" Sabun & <Cuci> ", "1500", "5/3/2025", "00123"},
        {"Mie \"Goreng\" é", "2.5", "", "x"},
        {},
        {"", "Jumlah = 2"},
    };
    const Workbook book = Workbook::open(path);
    ASSERT_EQ(book.rowCount(), expected.size());
    // Dates count as number cells next to the double and the money value.
    const QSet<QPair<int, int>> numbers{{3, 1}, {3, 2}, {4, 1}};
    const WorkbookContents tests = readWorkbook(path);
    EXPECT_EQ(tests.numberCells, numbers);
    for (int row = 0; row < expected.size(); ++row) {
        for (int column = 0; column < 4; ++column) {
            const QString text = expected[row].value(column);
            EXPECT_EQ(book.cell(row + 1, column + 1), text) << row << "," << column;
            // The tests' reader shows number cells in its own forms (the date as "3/5/25"), so
            // only text cells are compared against it.
            if (!numbers.contains({row, column})) {
                EXPECT_EQ(tests.cells.value({row, column}), text) << row << "," << column;
            }
        }
    }
}

// Every row as the program's reader gives it.
QList<QStringList> programRows(const QString &path)
{
    const Workbook book = Workbook::open(path);
    QList<QStringList> rows;
    for (int row = 1; row <= book.rowCount(); ++row) {
        QStringList cells;
        for (int column = 1; column <= 6; ++column)
            cells << book.cell(row, column);
        rows << cells;
    }
    return rows;
}

TEST(GridXlsx, AnIndonesianDesktopWritesTheNumbersOfTheSheetInCForm)
{
    // Holds a comma-decimal text ("23,5"), fractions, a time with milliseconds and a 13-digit
    // integer, all values whose stored form a comma-decimal locale could change.
    const QList<QVariantList> rows{
        {2.5, QVariant::fromValue(Money::fromRaw(10005000)),
         QVariant::fromValue(-Money::fromRaw(1)), QDateTime(QDate(2026, 12, 15), QTime(13, 26, 25)),
         QDate(2026, 12, 15), u"23,5"_qs},
        {23.5, QVariant::fromValue(Money::fromRaw(235000)), 0.1,
         QDateTime(QDate(2025, 3, 5), QTime(0, 0, 1, 500)), QVariant(), qlonglong(8991234567890)},
    };
    const GridSheet sheet{"Data Barang",
                          {"Harga", "Jual", "Selisih", "Waktu", "Tanggal", "Kode"},
                          rows,
                          2,
                          {1, 0, {"Jumlah = 2"}}};
    QTemporaryDir dir;
    const QString cPath = dir.filePath(u"c.xlsx"_qs);
    const QString desktopPath = dir.filePath(u"id.xlsx"_qs);
    {
        // Only Qt's default locale is Indonesian here, which gives the baseline file.
        const LocaleScope shown(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        ASSERT_TRUE(writeGridXlsx(cPath, sheet));
    }
    {
        // The second file is written under IndonesianDesktop; the checks below require its sheet
        // XML to be byte for byte the baseline's.
        const IndonesianDesktop desktop;
        ASSERT_TRUE(writeGridXlsx(desktopPath, sheet));
    }
    const auto sheetXml = [](const QString &path) {
        return toolOutput(u"unzip"_qs, {u"-p"_qs, path, u"xl/worksheets/sheet1.xml"_qs});
    };
    // Stored numbers keep a decimal point: 23.5 is written as 23.5, not 23,5.
    EXPECT_TRUE(sheetXml(cPath).contains("<v>23.5</v>"));
    EXPECT_EQ(sheetXml(desktopPath), sheetXml(cPath));

    const QList<QStringList> read = programRows(desktopPath);
    EXPECT_EQ(read, programRows(cPath));
    ASSERT_GE(read.size(), 5);
    // Row 4 of the sheet: the program's reader shows the date-time as its date only, while the
    // text "23,5" stays text.
    EXPECT_EQ(read[3],
              (QStringList{"2.5", "1000.5", "-0.0001", "15/12/2026", "15/12/2026", "23,5"}));
    EXPECT_EQ(read[4], (QStringList{"23.5", "23.5", "0.1", "5/3/2025", "", "8991234567890"}));
    const WorkbookContents tests = readWorkbook(desktopPath);
    const WorkbookContents testsOfC = readWorkbook(cPath);
    EXPECT_EQ(tests.cells, testsOfC.cells);
    EXPECT_EQ(tests.numberCells, testsOfC.numberCells);
    // The displayed date format follows the Indonesian short form, so the tests' reader shows
    // 13:26:25 as "13.26" with the seconds dropped.
    EXPECT_EQ(tests.cells.value({3, 3}), u"15/12/26 13.26"_qs); // the desktop's date form stays
}

TEST(SheetCells, DateFormatsTheSheetShowsAsQtDoes)
{
    // Qt letters map to sheet codes (M to m, HH to hh, AP to AM/PM), and every literal, including
    // quoted Qt text such as 'de', is quoted; month or weekday names, and a 24-hour hour beside
    // AM/PM, have no form the sheet would show the same way, so they give nullopt.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"M/d/yy", uR"(m"/"d"/"yy)"_qs},
        {"dd/MM/yyyy", uR"(dd"/"mm"/"yyyy)"_qs},
        {"M/d/yy h:mm AP", uR"(m"/"d"/"yy" "h":"mm" "AM/PM)"_qs},
        {"dd/MM/yy HH.mm", uR"(dd"/"mm"/"yy" "hh"."mm)"_qs},
        {"d 'de' M", uR"(d" de "m)"_qs},
        // Names follow the reader's language in the sheet; a 24-hour hour beside AM/PM.
        {"d MMM yyyy", std::nullopt},
        {"dddd, d/M", std::nullopt},
        {"HH:mm AP", std::nullopt},
    };
    for (const auto &[qtFormat, sheet] : cases)
        EXPECT_EQ(sheetDateFormat(QString::fromLatin1(qtFormat)), sheet) << qtFormat;
}

TEST(GridXlsx, ReplacesAnExistingFileAndLeavesNothingWhenItCannotWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.xlsx"));
    ASSERT_TRUE(writeGridXlsx(path, {"Pertama", {"A"}, {{1}}, 2, {}}));
    // The second write replaces the first entirely; the file list then shows that no temporary
    // file was left beside it.
    ASSERT_TRUE(writeGridXlsx(path, {"Kedua", {"B"}, {}, 2, {}}));
    EXPECT_EQ(readWorkbook(path).cells, (Cells{{{0, 2}, "Kedua"}, {{2, 0}, "B"}}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"data.xlsx"_qs});

    QString error;
    // A path inside a folder that does not exist must fail and report a non-empty reason.
    EXPECT_FALSE(writeGridXlsx(dir.filePath(QStringLiteral("tidak/ada.xlsx")), {"X", {}, {}, 2, {}},
                               &error));
    EXPECT_FALSE(error.isEmpty());
}

// A text past what a cell holds (32,767 UTF-16 units, as spreadsheets count) fails the
// export naming its cell, and leaves the older file as it was and nothing beside it; a text at
// the limit is written whole.
TEST(GridXlsx, ATextPastTheCellLimitNamesItsCellAndWritesNothing)
{
    const QString atLimit(32767, u'x');
    const QString past = atLimit + u'x';
    // Each U+1F600 is a surrogate pair, so 16,384 of them make 32,768 UTF-16 units, one past the
    // limit.
    QString pairs; // 16,384 characters, 32,768 units
    for (int i = 0; i < 16384; ++i)
        pairs += u"\U0001F600"_qs;
    const QString limit = u" lebih dari 32.767 karakter, batas satu sel workbook"_qs;
    // The cell names are one-based: the second data row sits in sheet row 5 (B5), the first in row
    // 4 (A4), the title in C1, and a closing line after one empty row below the row-4 data lands
    // in E6.
    const struct {
        const char *name;
        GridSheet sheet;
        QString error;
    } cases[] = {
        {"a data cell",
         {"Data Barang", itemColumns, {{u"BRG-001"_qs, atLimit}, {u"BRG-002"_qs, past}}, 2, {}},
         u"teks di sel B5 (kolom \"Nama Barang\", baris data ke-2)"_qs + limit},
        {"characters of two units",
         {"Data Barang", itemColumns, {{pairs}}, 2, {}},
         u"teks di sel A4 (kolom \"Kode Barang\", baris data ke-1)"_qs + limit},
        {"the title", {past, itemColumns, {}, 2, {}}, u"teks di sel C1"_qs + limit},
        {"a closing line",
         {"Data", {"No"}, {{1}}, 2, {1, 4, {past}}},
         u"teks di sel E6"_qs + limit},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"data.xlsx"_qs);
    // An older file whose cells every failing case must leave exactly as they were.
    ASSERT_TRUE(writeGridXlsx(path, {"Lama", {"A"}, {{1}}, 2, {}}));
    const Cells older = readWorkbook(path).cells;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(writeGridXlsx(path, c.sheet, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(readWorkbook(path).cells, older);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"data.xlsx"_qs});
    }
    QString error;
    ASSERT_TRUE(writeGridXlsx(path, {"Data", {"Catatan"}, {{atLimit}}, 2, {}}, &error))
        << error.toStdString();
    EXPECT_EQ(readWorkbook(path).cells.value({3, 0}), atLimit);
}

// Records what a save dialog was offered.
class OfferedNames final : public DialogService {
public:
    OfferedNames() { DialogService::install(this); }
    ~OfferedNames() override { DialogService::install(nullptr); }

    QStringList answers;
    QStringList offered;
    QStringList errors;
    QStringList told;

    // Records the offered path and returns the queued answers in order; once they run out it
    // returns an empty name, which the export takes as a cancel.
    QString chooseSaveFile(const QString &, const QString &folder, const QString &filter,
                           const QString &) override
    {
        offered << folder;
        EXPECT_EQ(filter, u"Excel 2007 File (*.xlsx)"_qs);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void error(const QString &text) override { errors << text; }
    void information(const QString &text) override { told << text; }
    // Any warning fails the test; other questions are answered no or left empty.
    void warning(const QString &) override { ADD_FAILURE(); }
    bool confirm(const QString &) override { return false; }
    bool confirmYesCancel(const QString &) override { return false; }
    std::optional<QString> inputText(const QString &, const QString &, const QString &,
                                     bool) override
    {
        return std::nullopt;
    }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override
    {
        return {};
    }
};

TEST(GridXlsx, ExportAsksForTheFileAndRemembersIt)
{
    QTemporaryDir dir;
    OfferedNames dialogs;
    // Kept across the exports below, so each call sees the name of the previous save.
    XlsxSaveDialog shared;
    const GridSheet sheet{"Data Penjualan", {"No"}, {{1}}, 2, {}};
    const QString first = dir.filePath(QStringLiteral("jual"));

    dialogs.answers << first;
    EXPECT_TRUE(exportGridToXlsx(nullptr, sheet, shared));
    // The answer had no suffix, so the written file's name must end in .xlsx.
    EXPECT_TRUE(QFile::exists(first + QStringLiteral(".xlsx"))) << "the suffix is added";
    EXPECT_EQ(dialogs.told, QStringList{u"Data berhasil diexport ke:\n"_qs
                                        + QDir::toNativeSeparators(first + u".xlsx"_qs)});

    // Cancelled: nothing written, the earlier file untouched, the earlier name offered.
    EXPECT_FALSE(exportGridToXlsx(nullptr, {"Lain", {"X"}, {}, 2, {}}, shared));
    EXPECT_EQ(dialogs.offered.last(), first + QStringLiteral(".xlsx"));
    EXPECT_EQ(readWorkbook(first + QStringLiteral(".xlsx")).cells.value({0, 2}),
              u"Data Penjualan"_qs);

    // A window's own preset name is offered in the folder last used.
    EXPECT_FALSE(exportGridToXlsx(nullptr, sheet, shared, QStringLiteral("Omset_05-03-25")));
    EXPECT_EQ(dialogs.offered.last(), dir.filePath(QStringLiteral("Omset_05-03-25")));

    // A name inside a missing folder: the export fails, reports one error naming the path, and
    // reports no success.
    dialogs.answers << dir.filePath(QStringLiteral("tidak/ada.xlsx"));
    EXPECT_FALSE(exportGridToXlsx(nullptr, sheet, shared));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.told.size(), 1) << "a failed export is not told as saved";
    EXPECT_TRUE(
        dialogs.errors[0].startsWith(QStringLiteral("File %1 gagal disimpan: ")
                                         .arg(dir.filePath(QStringLiteral("tidak/ada.xlsx")))));
}

// A report window with its strip, exporting a sheet whose rows come one a millisecond once
// the test has looked at the window, so that a stop lands while the sheet is written.
struct StripWindow {
    // Stopped cases make this many rows at one millisecond or more each, about twenty seconds, so
    // a stop arrives long before the end; it also caps the wait for `looked`.
    static constexpr int Rows = 20000;

    StripWindow() : field(new QLineEdit)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        addProgressStrip(window);
        window.show();
    }

    GridSheet slowSheet(int rows)
    {
        GridSheet sheet{"Data Penjualan", {"No"}, {}, 2, {}};
        sheet.madeRows = rows;
        // Each row waits, for at most Rows milliseconds, until the test sets `looked`, then sleeps
        // one millisecond, so writing cannot finish before the stop.
        sheet.makeRow = [this](qsizetype r) {
            for (int wait = 0; wait < Rows && !looked; ++wait)
                QThread::msleep(1);
            QThread::msleep(1);
            return QVariantList{qlonglong(r)};
        };
        return sheet;
    }

    QWidget window;
    QLineEdit *field;
    // Atomic because the timer sets it while makeRow reads it during the export.
    std::atomic<bool> looked{false};
};

TEST(GridXlsx, ExportRunsBesideTheWindowAndAStopLeavesNothing)
{
    const struct {
        const char *name;
        bool olderFile;
        // Batal clicks the strip's cancel button and Esc is pressed in the field; an empty
        // function lets the export run to its end.
        std::function<void(StripWindow &)> stop; // none: the export runs to its end
    } cases[] = {
        {"Batal, no file before", false,
         [](StripWindow &w) {
             clickThroughWindow(w.window.findChild<QPushButton *>(u"BtnBatalProses"_qs));
         }},
        {"Esc, an older file kept", true,
         [](StripWindow &w) { QTest::keyClick(w.field, Qt::Key_Escape); }},
        {"to its end, an older file replaced", true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("jual.xlsx"));
        if (c.olderFile) {
            ASSERT_TRUE(writeGridXlsx(path, {"Lama", {"A"}, {{1}}, 2, {}}));
        }
        OfferedNames dialogs;
        dialogs.answers << path;
        XlsxSaveDialog saveDialog;
        const TempFolderScope temp;
        StripWindow w;
        bool shown = false;
        // A zero timer fires once the event loop turns during the export: it records whether the
        // strip is visible, applies the stop, then releases makeRow.
        QTimer::singleShot(0, [&] {
            shown = ProgressStrip::of(w.field)->isVisible();
            if (c.stop)
                c.stop(w);
            w.looked = true;
        });
        // Three rows when nothing stops the export, so the full write stays short.
        const bool written =
            exportGridToXlsx(w.field, w.slowSheet(c.stop ? StripWindow::Rows : 3), saveDialog);

        EXPECT_TRUE(shown);
        EXPECT_FALSE(ProgressStrip::of(w.field)->isVisible());
        EXPECT_TRUE(dialogs.errors.isEmpty());
        EXPECT_EQ(written, !c.stop);
        EXPECT_TRUE(temp.left().isEmpty()) << "the writer's rows are not left in the temp folder";
        EXPECT_EQ(dialogs.told.size(), c.stop ? 0 : 1) << "a stopped export is not told as saved";
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        // A stopped export with no older file must leave the folder empty.
        if (!c.olderFile && c.stop) {
            EXPECT_TRUE(files.isEmpty()) << files.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(files, QStringList{u"jual.xlsx"_qs}) << "no partial file is left beside it";
        // A stop keeps the older file ("Lama"); a completed export replaces it.
        EXPECT_EQ(readWorkbook(path).cells.value({0, 2}),
                  c.stop ? u"Lama"_qs : u"Data Penjualan"_qs);
    }
}

// A sheet that does not fit (here a size limit, as on a full disk) is said with the system's
// reason, and leaves neither a cut workbook nor its temporary file.
TEST(GridXlsx, ASheetThatDoesNotFitSaysWhyAndLeavesNothing)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"Penjualan.xlsx"_qs);
    QList<QVariantList> rows;
    for (int row = 0; row < 2000; ++row)
        rows << QVariantList{u"BRG-%1"_qs.arg(row), u"Barang nomor %1"_qs.arg(row), row * 1.5};
    QString error;
    {
        // Files written inside this scope are capped at 4096 bytes, which 2000 rows of three
        // columns exceed.
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(writeGridXlsx(path, {"Data", itemColumns, rows, 2, {}}, &error));
    }
    EXPECT_EQ(error, u"file terlalu besar"_qs);
    // Hidden files are listed too, so a hidden temporary file left by the writer would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
