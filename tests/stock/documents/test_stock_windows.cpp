/*
 * Tests the disposal and stock-count entry windows: scanning or picking items into lines, editing
 * cells in the lines model and saving. After confirmation, a save posts the document, may print a
 * note through a report template, and empties the window. Dialog answers are queued on the
 * fixture's dialog before the action that asks, in the order the prompts come. ModalScript handles
 * the modal windows the save or picker opens. Items A (cost 1000, stock 10) and B (cost 2000,
 * stock 5) serve every test.
 */
#include "BusyMachine.h"
#include "IndonesianDesktop.h"
#include "Keyboard.h"
#include "ModalScript.h"
#include "Schema.h"
#include "StockFixture.h"
#include "ulistbarang.h"
#include "upembuangan.h"
#include "ustockopname.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class StockWindows : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        storeItem(u"A"_qs, u"Sabun A"_qs, 1000, 10);
        storeItem(u"B"_qs, u"Sabun B"_qs, 2000, 5);
        // The barcode SN-0001 stands for B, so scanning it adds a line for B.
        db().execute(u"insert into tbarcode(barcode,kodebrg) values('SN-0001','B')"_qs);
        // Inkjet is the printer kind the saves use unless a test sets another.
        state().PrinterKind = u"Inkjet"_qs;
    }

    static void scan(StockEntryWindow &window, const QString &code)
    {
        // Types the code and calls the Enter handler, as a scanner would.
        window.eKodebrg->setText(code);
        window.eKodebrgEnter();
    }
    void copyTemplate(const QString &name)
    {
        QDir(workFolder()).mkpath(u"Report"_qs);
        // Copies the named template into the work folder's Report directory. The ASSERT returns
        // only from this helper, so a caller goes on without the template.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VERDAN_TEMPLATE_DIR "/") + name + u".lrf"_qs,
                                workFolder() + u"/Report/"_qs + name + u".lrf"_qs));
    }
    bool errorShown()
    {
        const QStringList &shown = dialog().shown();
        // True when any dialog shown so far was an error.
        return std::any_of(shown.begin(), shown.end(),
                           [](const QString &s) { return s.startsWith(u"error"_qs); });
    }
};

TEST_P(StockWindows, ScanningAddsLinesAndTheSameCodeAddsToItsLine)
{
    TFPembuangan window;
    scan(window, u"A"_qs);
    // The second scan of A adds to its line, making 2.
    scan(window, u"A"_qs);
    scan(window, u"SN-0001"_qs); // a serial number stands for its item
    EXPECT_TRUE(window.eKodebrg->text().isEmpty());
    // An unknown code adds nothing and warns.
    scan(window, u"XYZ"_qs);

    ASSERT_EQ(window.lines().size(), 2);
    EXPECT_EQ(window.lines()[0].jumlah, 2);
    EXPECT_EQ(window.lines()[0].hargajual, 1000) << "valued at cost";
    EXPECT_EQ(window.lines()[1].kodebrg, u"B"_qs);
    EXPECT_EQ(dialog().last(), u"warning: Kode Barang : XYZ tidak ditemukan!"_qs);
    // 2 × 1000 + 1 × 2000 = 4000. ETBarang sums the quantities, 2 + 1.
    EXPECT_EQ(window.ETJual->text(), u"4,000"_qs);
    EXPECT_EQ(window.LblTotal->text(), u"Total Rp 4,000"_qs);
    EXPECT_EQ(window.ETBarang->text(), u"3"_qs);

    // A cleared quantity becomes 1; deleting a line drops its value.
    LinesModel<DisposalLine> &model = window.linesModel();
    // An emptied quantity becomes 1, so the total drops to 1000 + 2000.
    model.setData(model.index(0, model.columnOf(u"Jumlah"_qs)), QString(), Qt::EditRole);
    EXPECT_EQ(window.lines()[0].jumlah, 1);
    EXPECT_EQ(window.ETJual->text(), u"3,000"_qs);
    // A cost with decimals, as an item's average cost may hold, survives a cell left
    // unchanged, though the grid rounds it.
    const QModelIndex cost = model.index(0, model.columnOf(u"Harga Beli"_qs));
    model.line(0).hargajual = Money::parse(u"1234.5").value();
    // changed(0) tells the model its line was altered directly.
    model.changed(0);
    EXPECT_EQ(model.data(cost, Qt::DisplayRole).toString(), u"1,234"_qs);
    // The edit role carries the full 1234.5, so writing it back unchanged keeps the decimals.
    model.setData(cost, model.data(cost, Qt::EditRole), Qt::EditRole);
    EXPECT_EQ(window.lines()[0].hargajual, Money::parse(u"1234.5").value());
    // Restoring cost 1000 leaves 1000 as the total once B's line is deleted.
    model.setData(cost, u"1000"_qs, Qt::EditRole);
    window.DBGrid1->setCurrentIndex(model.index(1, 1));
    dialog().answerYes();
    window.DeleteLine();
    EXPECT_EQ(dialog().last(), u"confirm: Yakin Hapus Data Barang : Sabun B?"_qs);
    EXPECT_EQ(window.lines().size(), 1);
    EXPECT_EQ(window.ETJual->text(), u"1,000"_qs);
}

TEST_P(StockWindows, PickedLinesComeInWithTheirQuantities)
{
    TFPembuangan window;
    ModalScript modals;
    // When a modal named FListBarang opens, it is given code=quantity picks and accepted.
    modals.then(u"FListBarang"_qs, [](QWidget *w) {
        auto *picker = static_cast<TFListBarang *>(w);
        picker->CheckedCodes = {u"A=3"_qs, u"B=1"_qs};
        picker->accept();
    });
    window.eKodebrgEnter(); // Enter in an empty code box opens the picker
    ASSERT_EQ(window.lines().size(), 2);
    EXPECT_EQ(window.lines()[0].jumlah, 3);
    EXPECT_EQ(window.lines()[1].jumlah, 1);
}

TEST_P(StockWindows, SavingAsksPrintsTheNoteAndEmptiesTheWindow)
{
    copyTemplate(u"FakturBuang"_qs);
    TFPembuangan window;
    // With no lines, saving only warns.
    window.BtnSimpanClick();
    EXPECT_EQ(dialog().last(), u"warning: Daftar Barang yang dibeli masih kosong!"_qs);

    scan(window, u"A"_qs);
    // Yes to the save, then Yes to printing; the script closes the preview.
    dialog().answerYes();
    dialog().answerYes();
    ModalScript modals;
    modals.then(u"ReportPreview"_qs, closeWindow);
    window.BtnSimpanClick();

    EXPECT_EQ(modals.seen(), QStringList{u"ReportPreview"_qs});
    EXPECT_FALSE(errorShown()) << dialog().shown().join(u'\n').toStdString();
    EXPECT_TRUE(dialog().shown().contains(u"confirm: Cetak Nota Pembuangan?"_qs));
    EXPECT_EQ(stockOf(u"A"_qs), 9);
    EXPECT_TRUE(window.lines().isEmpty());
    EXPECT_EQ(window.ETJual->text(), u"0"_qs);
    // GNobeli is hidden for a new disposal; a loaded one shows it.
    EXPECT_TRUE(window.GNobeli->isHidden());
}

// The print comes after the commit: whatever it does, the disposal stays saved and the
// window is emptied.
TEST_P(StockWindows, APrintThatFailsOrIsNotWantedLeavesTheSaveInPlace)
{
    struct Case {
        QString kind;
        bool errorExpected;
    };
    // No printer exists at index 999.
    state().PrinterIndex = 999; // no such printer
    // Lainnya prints with no error shown, while Dot Matrix and Thermal show one. Every case still
    // saves.
    for (const Case &c : {Case{u"Lainnya"_qs, false}, Case{u"Dot Matrix"_qs, true},
                          Case{u"Thermal"_qs, true}}) {
        SCOPED_TRACE(c.kind.toStdString());
        dialog().clear();
        state().PrinterKind = c.kind;
        // A new window for each case starts with no lines.
        TFPembuangan window;
        scan(window, u"A"_qs);
        const Money before = stockOf(u"A"_qs);
        dialog().answerYes();
        dialog().answerYes();
        window.BtnSimpanClick();
        EXPECT_EQ(errorShown(), c.errorExpected) << dialog().shown().join(u'\n').toStdString();
        EXPECT_EQ(stockOf(u"A"_qs), before - 1);
        EXPECT_TRUE(window.lines().isEmpty());
    }
}

TEST_P(StockWindows, AFailedSaveKeepsTheLinesForAnotherTry)
{
    // Inserting B's line fails, so A's stock written earlier in the same save is undone and stays
    // at 10.
    failLinesOf(u"tbuang_d"_qs, u"B"_qs);
    TFPembuangan window;
    scan(window, u"A"_qs);
    scan(window, u"B"_qs);
    dialog().answerYes();
    window.BtnSimpanClick();
    EXPECT_TRUE(dialog().last().startsWith(u"error: "_qs)) << dialog().last().toStdString();
    EXPECT_EQ(window.lines().size(), 2);
    EXPECT_EQ(stockOf(u"A"_qs), 10);
}

TEST_P(StockWindows, ALoadedDisposalIsSavedAgainUnderItsNumber)
{
    TFPembuangan first;
    scan(first, u"A"_qs);
    dialog().answerYes();
    // No to printing.
    dialog().answerNo();
    first.BtnSimpanClick();

    TFPembuangan window;
    window.openForEdit(1);
    EXPECT_FALSE(window.GNobeli->isHidden());
    EXPECT_EQ(window.EnoBuang->text(), u"1"_qs);
    ASSERT_EQ(window.lines().size(), 1);
    scan(window, u"B"_qs);
    dialog().answerYes();
    dialog().answerNo();
    window.BtnSimpanClick();

    // Saving again reuses number 1. A's line replaces the old one rather than adding to it, so A
    // is 10 - 1 = 9 and B is 5 - 1 = 4.
    EXPECT_EQ(column(db(), u"select nobuang from tbuang_m"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(stockOf(u"A"_qs), 9);
    EXPECT_EQ(stockOf(u"B"_qs), 4);
}

TEST_P(StockWindows, AStockCountTakesTheRecordedStockAndRefusesASecondScan)
{
    copyTemplate(u"FakturOpname"_qs);
    TFStockOpname window;
    scan(window, u"A"_qs);
    // Unlike a disposal, the count refuses a second scan of the same code.
    scan(window, u"A"_qs);
    EXPECT_EQ(dialog().last(), u"warning: Kode Barang : A sudah terdaftar!"_qs);
    EXPECT_FALSE(window.Memo2->isHidden());
    EXPECT_EQ(window.Memo2->toPlainText(), u"Kode Barang : A sudah terdaftar!"_qs);
    ASSERT_EQ(window.lines().size(), 1);
    EXPECT_EQ(window.lines()[0].stoknyata, 10);

    LinesModel<StockCountLine> &model = window.linesModel();
    // 8 - 10 = -2, valued at -2,000; the counted stock is worth 8 × 1000.
    model.setData(model.index(0, model.columnOf(u"Stok Nyata"_qs)), u"8"_qs, Qt::EditRole);
    EXPECT_EQ(window.ETNilai->text(), u"-2,000"_qs);
    EXPECT_EQ(window.ETBarang->text(), u"8,000"_qs);

    dialog().answerYes();
    dialog().answerYes();
    ModalScript modals;
    modals.then(u"ReportPreview"_qs, closeWindow);
    window.BtnSimpanClick();
    EXPECT_EQ(modals.seen(), QStringList{u"ReportPreview"_qs});
    EXPECT_FALSE(errorShown()) << dialog().shown().join(u'\n').toStdString();
    EXPECT_EQ(stockOf(u"A"_qs), 8);
    EXPECT_TRUE(window.Memo2->isHidden());
    EXPECT_TRUE(window.lines().isEmpty());
}

// The hand-scanner's quantity is read once: the line takes the number the check accepted,
// also where "." groups thousands; 0 or nothing takes the recorded stock.
TEST_P(StockWindows, AScannedCountTakesTheQuantityTheCheckAccepted)
{
    const QLocale previous;
    // The default locale is set to one where "." groups thousands, and the previous one is
    // restored after the scans.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    TFStockOpname window;
    const struct {
        const char *code, *quantity;
        Money counted;
    } scans[] = {{"A", "2.5", *Money::parse(u"2.5"_qs)}, {"B", "", 5}};
    for (const auto &c : scans) {
        window.eKodebrg->setText(QString::fromLatin1(c.code));
        // AddItem takes the hand-scanner's quantity text: "2.5" is kept as 2.5, and an empty text
        // takes B's recorded 5.
        window.AddItem(QString::fromLatin1(c.quantity));
    }
    QLocale::setDefault(previous);
    ASSERT_EQ(window.lines().size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(window.lines()[i].stoknyata, scans[i].counted) << scans[i].code;
}

// A typo or a negative number in a cell is refused there with the field's message; the cell
// keeps its value and a save afterwards writes what the grid shows.
TEST_P(StockWindows, ACellRefusesWhatDoesNotReadAndNumbersBelowZero)
{
    TFStockOpname count;
    scan(count, u"A"_qs);
    LinesModel<StockCountLine> &counted = count.linesModel();
    const QModelIndex stoknyata = counted.index(0, counted.columnOf(u"Stok Nyata"_qs));
    // Text that does not read as a number is refused, as is a number below zero; the cell keeps
    // 10.
    EXPECT_FALSE(counted.setData(stoknyata, u"12..5"_qs, Qt::EditRole));
    EXPECT_EQ(dialog().last(), u"warning: Stok Nyata harus berupa angka!"_qs);
    EXPECT_FALSE(counted.setData(stoknyata, u"-3"_qs, Qt::EditRole));
    EXPECT_EQ(dialog().last(), u"warning: Stok Nyata tidak boleh kurang dari 0!"_qs);
    EXPECT_EQ(count.lines()[0].stoknyata, 10);
    dialog().answerYes();
    // No to printing. The save writes the 10 the grid shows, so the stock stays.
    dialog().answerNo();
    count.BtnSimpanClick();
    EXPECT_EQ(stockOf(u"A"_qs), 10) << "the count kept the recorded stock";

    TFPembuangan disposal;
    scan(disposal, u"A"_qs);
    LinesModel<DisposalLine> &disposed = disposal.linesModel();
    const struct {
        const char *column, *typed, *message;
    } refused[] = {
        {"Jumlah", "1,,5", "Jumlah harus berupa angka!"},
        {"Jumlah", "0", "Jumlah harus lebih dari 0!"},
        {"Jumlah", "-2", "Jumlah tidak boleh kurang dari 0!"},
        {"Harga Beli", "-1000", "Harga Beli tidak boleh kurang dari 0!"},
    };
    // Each refusal leaves the line at quantity 1 and cost 1000.
    for (const auto &r : refused) {
        const QModelIndex cell =
            disposed.index(0, disposed.columnOf(QString::fromLatin1(r.column)));
        EXPECT_FALSE(disposed.setData(cell, QString::fromLatin1(r.typed), Qt::EditRole)) << r.typed;
        EXPECT_EQ(dialog().last(), u"warning: "_qs + QString::fromLatin1(r.message));
    }
    EXPECT_EQ(disposal.lines()[0].jumlah, 1);
    EXPECT_EQ(disposal.lines()[0].hargajual, 1000);
    // A note takes no more than its column holds.
    const int noteLength = columnLength(u"tbuang_d", u"keterangan");
    // A note 10 characters longer than the column is cut to the column's length.
    disposed.setData(disposed.index(0, disposed.columnOf(u"Keterangan"_qs)),
                     QString(noteLength + 10, u'k'), Qt::EditRole);
    EXPECT_EQ(disposal.lines()[0].keterangan.size(), noteLength);
    disposal.eKodebrg->setText(u"A"_qs);
    // A negative quantity scanned in is refused and does not change the existing line.
    disposal.AddItem(u"-4"_qs);
    EXPECT_EQ(dialog().last(), u"warning: Jumlah tidak boleh kurang dari 0!"_qs);
    EXPECT_EQ(disposal.lines()[0].jumlah, 1);
}

// On an Indonesian desktop a number typed into a cell keeps no more decimals than the cell
// shows: more is refused there, naming the column, and the line and the total stay.
TEST_P(StockWindows, ATypedNumberKeepsNoMoreDecimalsThanItsCellShows)
{
    // The Indonesian desktop stays in effect for the rest of the test.
    const IndonesianDesktop desktop;
    TFPembuangan window;
    showActive(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, BusyMachineMs));
    scan(window, u"A"_qs);
    const LinesModel<DisposalLine> &model = window.linesModel();
    const QString twoDecimals = u"warning: Jumlah hanya menerima 2 angka desimal!"_qs;
    struct Case {
        QString column;
        QString typed;
        QString refusal; // empty: taken
        Money jumlah;
        Money cost;
        QString total;
    };
    // The cases run in order on the same line. The three refusals leave quantity 1, cost 1000 and
    // total 1.000. Then "2,500" is 2.5 (Money::fromRaw(25000)), giving 2.5 × 1000 = 2.500, and
    // cost 1.200 gives 2.5 × 1200 = 3.000.
    const Case cases[] = {
        {u"Jumlah"_qs, u"0,001"_qs, twoDecimals, 1, 1000, u"1.000"_qs},
        {u"Jumlah"_qs, u"1,005"_qs, twoDecimals, 1, 1000, u"1.000"_qs},
        {u"Harga Beli"_qs, u"1.000,5"_qs, u"warning: Harga Beli harus berupa bilangan bulat!"_qs, 1,
         1000, u"1.000"_qs},
        {u"Jumlah"_qs, u"2,500"_qs, {}, Money::fromRaw(25000), 1000, u"2.500"_qs},
        {u"Harga Beli"_qs, u"1.200"_qs, {}, Money::fromRaw(25000), 1200, u"3.000"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.column + u' ' + c.typed).toStdString());
        dialog().clear();
        const QModelIndex cell = model.index(0, model.columnOf(c.column));
        window.DBGrid1->setFocus();
        window.DBGrid1->setCurrentIndex(cell);
        // Opens the cell's editor so the keys are typed into it, as a user would type them.
        window.DBGrid1->edit(cell);
        typeKeys(c.typed);
        pressEnter();
        QApplication::processEvents(); // the editor hands its text over queued
        EXPECT_EQ(dialog().shown(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(window.lines()[0].jumlah, c.jumlah);
        EXPECT_EQ(window.lines()[0].hargajual, c.cost);
        EXPECT_EQ(window.ETJual->text(), c.total);
    }
}

TEST_P(StockWindows, TheKeyboardAloneEntersAndRemovesLines)
{
    TFPembuangan window;
    window.show();
    // Keys reach the window only once it is active.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, BusyMachineMs));
    window.eKodebrg->setFocus();

    QTest::keyClicks(window.eKodebrg, u"A"_qs);
    QTest::keyClick(window.eKodebrg, Qt::Key_Return);
    ASSERT_EQ(window.lines().size(), 1);
    EXPECT_TRUE(window.eKodebrg->hasFocus());
    // Down moves from the code box into the grid, and Return in the grid goes back.
    QTest::keyClick(window.eKodebrg, Qt::Key_Down);
    EXPECT_TRUE(window.DBGrid1->hasFocus());
    QTest::keyClick(window.DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(window.eKodebrg->hasFocus());

    dialog().answerYes();
    // F8, confirmed, removes the line. F9 then saves an empty window and warns, and F11 closes the
    // window.
    QTest::keyClick(window.eKodebrg, Qt::Key_F8);
    EXPECT_TRUE(window.lines().isEmpty());
    QTest::keyClick(window.eKodebrg, Qt::Key_F9);
    EXPECT_EQ(dialog().last(), u"warning: Daftar Barang yang dibeli masih kosong!"_qs);
    QTest::keyClick(window.eKodebrg, Qt::Key_F11);
    EXPECT_FALSE(window.isVisible());
}

TEST_P(StockWindows, ClosingWithLinesAsksFirst)
{
    TFPembuangan window;
    window.show();
    scan(window, u"A"_qs);
    dialog().answerNo();
    // With lines present, a No to the question keeps the window open.
    EXPECT_FALSE(window.close());
    dialog().answerYes();
    EXPECT_TRUE(window.close());
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(StockWindows);

} // namespace
