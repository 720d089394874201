/*
 * Tests Workbook::open on xlsx, xls and csv files. Cells are read as text by 1-based row and
 * column, and a cell outside the data gives an empty string. Numbers never take an exponent, and
 * dates come out as d/m/yyyy. Files that cannot be read are refused with a WorkbookError that
 * names the file. The fixture writes raw files and hand-built zip packages into a temporary
 * folder, and refusal() turns the outcome of open into a message.
 */
#include "WorkbookFixture.h"
#include "WorkbookFormats.h"
#include "WorkbookReader.h"

#include <QFile>

#include <QTemporaryDir>
#include <zip.h>

#include <gtest/gtest.h>

namespace {

class WorkbookReaderTest : public ::testing::Test {
protected:
    // The QTemporaryDir and everything in it are removed when the fixture is destroyed.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    void writeFile(const QString &name, const QByteArray &data) const
    {
        QFile file(path(name));
        // A fatal assertion in a void helper only returns from the helper. The test goes on and
        // fails later when it reads the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    // The message of the refusal to open the file, or "" when it opened.
    QString refusal(const QString &name) const
    {
        try {
            Workbook::open(path(name));
        } catch (const WorkbookError &e) {
            return e.message();
        }
        // An empty string means open succeeded. The opened workbook is thrown away.
        return {};
    }

    // A package written part by part, as other spreadsheet programs save it.
    void writeZip(const QString &name,
                  const QList<std::pair<const char *, QByteArray>> &parts) const
    {
        // Only the parts passed in are written, each deflated with default compression. The first
        // test shows that the reader accepts such a package.
        zipFile zip = zipOpen64(QFile::encodeName(path(name)).constData(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        for (const auto &[part, data] : parts) {
            ASSERT_EQ(zipOpenNewFileInZip64(zip, part, nullptr, nullptr, 0, nullptr, 0, nullptr,
                                            Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
                      ZIP_OK);
            // The return codes of the write and close calls are not checked, only the open of each
            // part.
            zipWriteInFileInZip(zip, data.constData(), unsigned(data.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }

    QTemporaryDir m_dir;
};

// Worked values: the two runs "Ko" and "de" join to "Kode". The ISO date prints as d/m/yyyy,
// boolean 1 as "True", and the error text is kept. The formula cell gives its cached value. Cells
// without an r attribute take the next column, and 1.5E+3 prints as "1500".
TEST_F(WorkbookReaderTest, InlineTextsDatesAndCellsWithoutAddressesAreRead)
{
    writeZip(
        u"other.xlsx"_qs,
        {{"xl/workbook.xml",
          R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
          R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="sheets/data.xml"/>)"
          R"(</Relationships>)"},
         {"xl/sheets/data.xml",
          R"(<worksheet><sheetData><row><c t="inlineStr"><is><r><t>Ko</t></r><r><t>de</t></r></is></c>)"
          R"(<c t="d"><v>2027-12-31T00:00:00</v></c><c t="b"><v>1</v></c><c t="e"><v>#N/A</v></c>)"
          R"(<c t="str"><f>A1</f><v>Kode</v></c></row><row><c><v>1.5E+3</v></c></row></sheetData>)"
          R"(</worksheet>)"}});
    const Workbook book = Workbook::open(path(u"other.xlsx"_qs));
    EXPECT_EQ(book.cell(1, 1), u"Kode"_qs);
    EXPECT_EQ(book.cell(1, 2), u"31/12/2027"_qs);
    EXPECT_EQ(book.cell(1, 3), u"True"_qs);
    EXPECT_EQ(book.cell(1, 4), u"#N/A"_qs);
    EXPECT_EQ(book.cell(1, 5), u"Kode"_qs);
    EXPECT_EQ(book.cell(2, 1), u"1500"_qs);
}

TEST_F(WorkbookReaderTest, XlsxCellsGiveTheTextOfTheirValues)
{
    // The formatted numbers print their plain value whatever the number format. The formula gives
    // its cached 42, the empty value leaves an empty cell, and the empty third row still counts
    // toward rowCount.
    writeFixtureXlsx(path(u"items.xlsx"_qs),
                     {
                         textRow({u"Kode"_qs, u"Harga"_qs}),
                         {QString(u"brg-1"_qs), 8991234567890.0, QDate(2027, 12, 31),
                          FixtureFormula{u"=2*21"_qs, 42}, FixtureFormatted{15000, u"#,##0"_qs},
                          FixtureFormatted{15000, u"\"Rp\" #,##0.00"_qs}, 2.5, std::monostate{},
                          QString(u"Sabun \"Wangi\""_qs)},
                         {},
                         {QString(u"last"_qs), FixtureFormatted{45000, u"d mmm yyyy"_qs},
                          FixtureFormatted{0.125, u"0%"_qs}, -3.0},
                     });
    const Workbook book = Workbook::open(path(u"items.xlsx"_qs));
    EXPECT_EQ(book.rowCount(), 4);
    const QStringList row2{u"brg-1"_qs, u"8991234567890"_qs, u"31/12/2027"_qs,
                           u"42"_qs,    u"15000"_qs,         u"15000"_qs,
                           u"2.5"_qs,   QString(),           u"Sabun \"Wangi\""_qs};
    for (int c = 0; c < row2.size(); ++c)
        EXPECT_EQ(book.cell(2, c + 1), row2[c]) << "column " << c + 1;
    EXPECT_EQ(book.cell(1, 2), u"Harga"_qs);
    EXPECT_EQ(book.cell(3, 1), QString());
    // A date format does change the text: serial 45000 becomes a date. The percent format on 0.125
    // does not change it.
    EXPECT_EQ(book.cell(4, 2), u"15/3/2023"_qs);
    EXPECT_EQ(book.cell(4, 3), u"0.125"_qs);
    EXPECT_EQ(book.cell(4, 4), u"-3"_qs);
    // Both a row past the end and a column past the end read as empty.
    EXPECT_EQ(book.cell(9, 1), QString());
    EXPECT_EQ(book.cell(2, 40), QString());
}

TEST_F(WorkbookReaderTest, TheActiveSheetIsRead)
{
    // The final 1 makes the second sheet the active one. The reader takes that sheet, not the
    // first.
    writeFixtureXlsxSheets(path(u"two.xlsx"_qs),
                           {{textRow({u"pertama"_qs})}, {textRow({u"kedua"_qs}), {42.0}}}, 1);
    const Workbook book = Workbook::open(path(u"two.xlsx"_qs));
    EXPECT_EQ(book.cell(1, 1), u"kedua"_qs);
    EXPECT_EQ(book.cell(2, 1), u"42"_qs);
}

TEST_F(WorkbookReaderTest, XlsCellsFollowTheSameRules)
{
    // This is a fixed binary .xls file from the fixture folder, checked with the same text rules
    // as xlsx.
    const Workbook book = Workbook::open(QStringLiteral(REPORT_FIXTURE_DIR "/items.xls"));
    EXPECT_EQ(book.rowCount(), 3);
    EXPECT_EQ(book.cell(1, 3), u"Tanggal"_qs);
    EXPECT_EQ(book.cell(2, 1), u"brg-1"_qs);
    EXPECT_EQ(book.cell(2, 2), u"8991234567890"_qs);
    EXPECT_EQ(book.cell(2, 3), u"31/12/2026"_qs);
    EXPECT_EQ(book.cell(3, 2), u"2.5"_qs);
    EXPECT_EQ(book.cell(3, 3), QString());
}

TEST_F(WorkbookReaderTest, CsvTakesTheSeparatorOfItsFirstLineAndQuotedFields)
{
    // The UTF-8 BOM is skipped and ";" is taken as the separator from the first line. The quoted
    // field keeps its ";" and turns doubled quotes into single ones. The line ";" gives two empty
    // cells. A quoted newline stays inside its cell, and the final newline adds no row.
    writeFile(u"a.csv"_qs, "\xEF\xBB\xBFKode;Nama;Harga\r\nB1;\"Kopi; "
                           "\"\"Susu\"\"\";1500\r\n;\r\nB2;\"dua\nbaris\";\n");
    const Workbook book = Workbook::open(path(u"a.csv"_qs));
    EXPECT_EQ(book.cell(1, 1), u"Kode"_qs);
    EXPECT_EQ(book.cell(2, 2), u"Kopi; \"Susu\""_qs);
    EXPECT_EQ(book.cell(2, 3), u"1500"_qs);
    EXPECT_EQ(book.cell(3, 1), QString());
    EXPECT_EQ(book.cell(4, 2), u"dua\nbaris"_qs);
    EXPECT_EQ(book.rowCount(), 4);
}

TEST_F(WorkbookReaderTest, SerialDatesFollowTheDateSystem)
{
    // In the 1900 system, serial 60 is the non-existent 29 February, so 61 is 1 March. The
    // fraction of a day is dropped. In the 1904 system, serial 0 is the first day.
    EXPECT_EQ(serialDateText(1, false), u"1/1/1900"_qs);
    EXPECT_EQ(serialDateText(59, false), u"28/2/1900"_qs);
    EXPECT_EQ(serialDateText(61, false), u"1/3/1900"_qs);
    EXPECT_EQ(serialDateText(46387.75, false), u"31/12/2026"_qs);
    EXPECT_EQ(serialDateText(0, true), u"1/1/1904"_qs);
}

TEST_F(WorkbookReaderTest, NumbersNeverTakeAnExponent)
{
    // 1e20 is written out in full and negative zero prints as "0".
    EXPECT_EQ(workbookNumberText(1e20), u"100000000000000000000"_qs);
    EXPECT_EQ(workbookNumberText(0.0001), u"0.0001"_qs);
    EXPECT_EQ(workbookNumberText(-0.0), u"0"_qs);
}

TEST_F(WorkbookReaderTest, FilesThatAreNoWorkbookAreRefusedByName)
{
    writeFixtureXlsx(path(u"good.xlsx"_qs), {textRow({u"a"_qs, u"b"_qs})});
    QFile good(path(u"good.xlsx"_qs));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    // The first half of a good package loses the zip directory stored at its end.
    writeFile(u"cut.xlsx"_qs, bytes.left(bytes.size() / 2));
    writeFile(u"text.xlsx"_qs, "just some text, not a zip");
    // An encrypted workbook is a compound document, not a zip.
    writeFile(u"locked.xlsx"_qs, QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(600, '\0'));
    writeFile(u"old.xls"_qs, "not a binary workbook at all");
    // The explicit length of 7 keeps the three NUL bytes that a plain C string would cut off.
    writeFile(u"binary.csv"_qs, QByteArray("a,b\n\0\0\0", 7));
    for (const QString &name : QStringList{u"cut.xlsx"_qs, u"text.xlsx"_qs, u"locked.xlsx"_qs,
                                           u"old.xls"_qs, u"missing.xlsx"_qs, u"binary.csv"_qs}) {
        const QString message = refusal(name);
        EXPECT_TRUE(message.contains(name)) << name.toStdString() << ": " << message.toStdString();
    }
    EXPECT_EQ(refusal(u"good.xlsx"_qs), QString());
}

// A file the system cannot read is refused with the system's reason, whatever its kind, not
// taken for a file that is no workbook.
TEST_F(WorkbookReaderTest, AFileTheSystemCannotReadIsRefusedWithItsReason)
{
    for (const QString &name : {u"barang.xlsx"_qs, u"barang.xls"_qs, u"barang.csv"_qs}) {
        SCOPED_TRACE(name.toStdString());
        // A regular file whose first read fails with an I/O error, even for root.
        ASSERT_TRUE(QFile::link(u"/proc/self/mem"_qs, path(name)));
        EXPECT_EQ(refusal(name),
                  u"File %1 tidak dapat dibaca: kesalahan baca/tulis pada disk"_qs.arg(name));
    }
}

// A damaged part of a package is named with what is wrong with it, in Indonesian.
TEST_F(WorkbookReaderTest, ADamagedPartIsNamedWithItsFault)
{
    // The workbook and relationship parts stay the same and only the sheet part is damaged. The
    // message names that part and the line where the XML went wrong.
    const QByteArray rels =
        R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="sheets/data.xml"/>)"
        R"(</Relationships>)";
    const QByteArray book =
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // The first sheet ends early on its second line. The second has a stray </c> on its third
    // line.
    const struct {
        const char *sheet;
        const char *fault;
    } cases[] = {
        {"<worksheet>\n<sheetData><row><c><v>1</v></c>", "XML terpotong di baris 2"},
        {"<worksheet>\n<sheetData>\n<row></c></row></sheetData></worksheet>",
         "XML tidak tersusun benar di baris 3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sheet);
        writeZip(u"rusak.xlsx"_qs, {{"xl/workbook.xml", book},
                                    {"xl/_rels/workbook.xml.rels", rels},
                                    {"xl/sheets/data.xml", c.sheet}});
        EXPECT_EQ(
            refusal(u"rusak.xlsx"_qs),
            u"File rusak.xlsx tidak dapat dibaca: bagian xl/sheets/data.xml rusak (%1)."_qs.arg(
                QString::fromUtf8(c.fault)));
    }
}

} // namespace
