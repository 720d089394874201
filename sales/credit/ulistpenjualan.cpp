/*
 * Builds a member's credit list: a grid of open sales fed from SettlementList through
 * SettlementModel, a grid of the current sale's lines, and the totals with discount, date and
 * payment method. Ticks and typed amounts go through the model into the list, and amountsChanged
 * then drives RecalcSettlement to redraw the paid, to-pay and remaining figures. Saving settles
 * the list's lines in one write, prints a note, clears the list and reloads it from the database.
 * Paying a single sale opens the instalment dialog, and its paymentSaved signal reloads this list.
 */
#include "ulistpenjualan.h"

#include "Clock.h"
#include "CollectionNotes.h"
#include "CreditSaleLines.h"
#include "DbError.h"
#include "DialogService.h"
#include "EnterOrder.h"
#include "EntryKeys.h"
#include "GridRows.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "NumberText.h"
#include "PaymentDraft.h"
#include "Report.h"
#include "RunWrite.h"
#include "SettlementModel.h"
#include "SqlGridModel.h"
#include "upembayaranjual.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Amount fields start at "0" and are read-only by default; only the discount passes false so the
// cashier can type it.
QLineEdit *amountEdit(const char *name, bool readOnly = true)
{
    auto *edit = named(new QLineEdit(QStringLiteral("0")), name);
    edit->setReadOnly(readOnly);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

// Qt::Window makes it a separate top-level window even when it has a parent.
TFListPenjualan::TFListPenjualan(const QString &memberId, const QString &memberName,
                                 QWidget *parent)
    : QWidget(parent, Qt::Window), MemberId(memberId)
{
    MainState &s = mainState();
    setObjectName(QStringLiteral("FListPenjualan"));
    setWindowTitle(QStringLiteral("List Piutang"));
    Label14 = named(new QLabel(memberId), "Label14");
    Label15 = named(new QLabel(memberName), "Label15");
    for (QLabel *l : {Label14, Label15})
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    BitBtn3 = plainButton("BitBtn3", QStringLiteral("Bayarkan"), this);
    BitBtn1 = plainButton("BitBtn1", QStringLiteral("Kembali"), this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("ID Member")));
    head->addWidget(Label14);
    head->addWidget(new QLabel(QStringLiteral("Nama Member")));
    head->addWidget(Label15, 1);
    head->addWidget(BitBtn3);
    head->addWidget(BitBtn1);

    DBGrid1 = named(new QTableView, "DBGrid1");
    // The model holds a reference to List, not a copy, so every tick or amount typed in the grid
    // lands in List directly.
    m_model = new SettlementModel(List, this);
    DBGrid1->setModel(m_model);
    // AnyKeyPressed lets typing start editing a cell without a double click first.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->setColumnWidth(SettlementModel::TickColumn, 28);
    DBGrid1->setSortingEnabled(true);
    // Column 1 ascending is also the model's starting order, so the header arrow agrees with the
    // rows from the start.
    DBGrid1->sortByColumn(1, Qt::AscendingOrder);
    useCompactRows(DBGrid1);
    CheckBox1 = checkBox("CheckBox1", QString());
    DBGrid2 = named(new QTableView, "DBGrid2");
    m_lines = new SqlGridModel(creditSaleLineColumns(), this);
    DBGrid2->setModel(m_lines);
    m_lines->applyWidths(DBGrid2);
    useCompactRows(DBGrid2);
    Label7 = named(new QLabel(QStringLiteral("Jumlah Data = 0")), "Label7");
    Label10 = named(new QLabel(QStringLiteral("Total Bon = Rp 0")), "Label10");
    Label16 = named(new QLabel(QStringLiteral("Total Nilai = Rp 0")), "Label16");
    auto *counts = new QHBoxLayout;
    counts->addWidget(CheckBox1);
    counts->addWidget(new QLabel(QStringLiteral("Master Data Piutang")), 1);
    for (QLabel *l : {Label7, Label10, Label16})
        counts->addWidget(l);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(counts);
    layout->addWidget(DBGrid1, 3);
    layout->addWidget(DBGrid2, 2);
    // buildTotals creates ediskon, tglbyr, CBVIA, BtnSimpan and BitBtn2; it has to run before the
    // connections below, which use those pointers.
    layout->addWidget(buildTotals());
    resize(1200, 680);

    connect(m_model, &SettlementModel::amountsChanged, this, &TFListPenjualan::RecalcSettlement);
    closeOnEscape(this);
    connect(m_model, &SettlementModel::refused, this,
            [](const QString &message) { dialogs().warning(message); });
    // The selection model exists only after setModel, so this connect follows it; moving the
    // current row refreshes the lines grid.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFListPenjualan::showLines);
    // The header box ticks or unticks every row through the model; BtnSimpanClick blocks its
    // signals while resetting it, so unchecking it does not untick the freshly reloaded list.
    connect(CheckBox1, &QCheckBox::toggled, m_model, &SettlementModel::tickAll);
    // Each keystroke in the discount redraws the totals; here an unreadable discount counts as 0
    // rather than raising a warning.
    connect(ediskon, &QLineEdit::textChanged, this, &TFListPenjualan::RecalcSettlement);
    connect(BtnSimpan, &QPushButton::clicked, this, &TFListPenjualan::BtnSimpanClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFListPenjualan::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFListPenjualan::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    new EnterOrder(this, {ediskon, tglbyr, CBVIA, BtnSimpan});
    tglbyr->setEnabled(s.OptEditTransactionDate);
    // Reload needs m_model, the labels and Etotal, all of which are created above.
    Reload();
}

TFListPenjualan::~TFListPenjualan()
{
    dropCellEditor(DBGrid1);
}

QWidget *TFListPenjualan::buildTotals()
{
    Etotal = amountEdit("Etotal");
    EBayar = amountEdit("EBayar");
    ESisa = amountEdit("ESisa");
    ediskon = amountEdit("ediskon", false);
    Esb = amountEdit("Esb");
    tglbyr = named(new QDateEdit(Clock::today()), "tglbyr");
    tglbyr->setCalendarPopup(true);
    CBVIA = named(new QComboBox, "CBVIA");
    CBVIA->addItems(loadPaymentMethods(mainState().CN1));
    BtnSimpan = plainButton("BtnSimpan", QStringLiteral("&Simpan"), this);
    BitBtn2 = plainButton("BitBtn2", QStringLiteral("&Desain Nota"), this);
    auto *box = new QWidget;
    auto *left = new QFormLayout;
    left->addRow(QStringLiteral("Total Piutang"), Etotal);
    left->addRow(QStringLiteral("Total Bayar"), EBayar);
    left->addRow(QStringLiteral("Sisa Piutang"), ESisa);
    auto *middle = new QFormLayout;
    middle->addRow(QStringLiteral("Diskon"), ediskon);
    middle->addRow(QStringLiteral("Sisa Bayar"), Esb);
    middle->addRow(new QLabel(QStringLiteral("Ket: Diskon Masuk di Pengeluaran")));
    auto *right = new QFormLayout;
    right->addRow(QStringLiteral("Tgl Bayar"), tglbyr);
    right->addRow(QStringLiteral("VIA"), CBVIA);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnSimpan);
    buttons->addWidget(BitBtn2);
    right->addRow(buttons);
    auto *row = new QHBoxLayout(box);
    row->addLayout(left);
    row->addLayout(middle);
    row->addLayout(right);
    return box;
}

void TFListPenjualan::Reload()
{
    List.load(mainState().CN1, MemberId);
    m_model->reset();
    // Only the count, the two totals and Etotal are set here; EBayar, Esb and ESisa are left to
    // RecalcSettlement.
    Label7->setText(QStringLiteral("Jumlah Data = %1").arg(List.sales().size()));
    Label10->setText(QStringLiteral("Total Bon = Rp ") + List.owedTotal().toDisplay());
    Label16->setText(QStringLiteral("Total Nilai = Rp ") + List.listTotal().toDisplay());
    Etotal->setText(List.owedTotal().toDisplay());
    // Column 1 is used because column 0 is the tick; with no rows nothing is made current, and
    // showLines then opens number 0.
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 1));
    showLines();
}

std::optional<Money> TFListPenjualan::discount()
{
    // An empty field counts as no discount, so saving goes on; only text that fails to read stops
    // it.
    if (ediskon->text().trimmed().isEmpty())
        return Money();
    const NumberReading typed = readNumber(ediskon->text(), {NumberForm::Typed});
    if (typed.problem != NumberProblem::None) {
        dialogs().warning(numberRefusal(typed.problem, QStringLiteral("Diskon")));
        return std::nullopt;
    }
    return typed.value;
}

void TFListPenjualan::RecalcSettlement()
{
    // Unlike discount(), a reading problem quietly falls back to 0, so a half-typed value shows
    // the figures for no discount instead of a dialog.
    const Money d = readNumber(ediskon->text(), {NumberForm::Typed}).value.value_or(Money());
    const SettlementFigures f = settlementFigures(List, d);
    EBayar->setText(f.paid.toDisplay());
    Esb->setText(f.toPay.toDisplay());
    ESisa->setText(f.owedAfter.toDisplay());
}

void TFListPenjualan::showLines()
{
    const int row = DBGrid1->currentIndex().row();
    // The grid's row is -1 when nothing is current, and any row outside the list opens the lines
    // of number 0.
    const qint64 number = row >= 0 && row < List.sales().size() ? List.sales().at(row).number : 0;
    openCreditSaleLines(*m_lines, mainState().CN1, number);
}

void TFListPenjualan::BtnSimpanClick()
{
    MainState &s = mainState();
    // The right is checked before the discount is read, so a cashier without it never sees a
    // discount warning.
    if (!s.CanTakeSalePayment) {
        dialogs().warning(QStringLiteral("Anda tidak punya hak akses Bayar Piutang!"));
        return;
    }
    const std::optional<Money> d = discount();
    if (!d)
        return;
    if (!dialogs().confirm(QStringLiteral("Yakin Simpan Semua Pembayaran Piutang terpilih?")))
        return;
    // The settlement takes the list's lines as they stand when the cashier confirms.
    const Settlement settlement{MemberId, Label15->text(), tglbyr->date(), CBVIA->currentText(),
                                *d,       List.lines()};
    // The figures are computed before the write, and List is cleared only after printNote, because
    // the note needs the figures and the rows with their amounts as they were before the save.
    const SettlementFigures figures = settlementFigures(List, *d);
    if (!runWrite([&] { settleSales(StockContext::forSave(s, this), settlement); }))
        return;
    s.SalesChanged = true;
    printNote(figures, *d);
    // Clearing first drops every tick and amount, so the reload that follows starts with nothing
    // ticked.
    List.clear();
    CheckBox1->blockSignals(true);
    CheckBox1->setChecked(false);
    CheckBox1->blockSignals(false);
    // Setting the discount back to "0" fires textChanged and with it RecalcSettlement, before
    // Reload runs.
    ediskon->setText(QStringLiteral("0"));
    Reload();
}

void TFListPenjualan::printNote(const SettlementFigures &figures, Money discount)
{
    MainState &s = mainState();
    SettlementNote note{
        tglbyr->date(),   MemberId,         Label15->text(), s.UserName, {},
        List.listTotal(), List.owedTotal(), figures.paid,    discount,   figures.toPay,
        figures.owedAfter};
    for (int row = 0; row < List.sales().size(); ++row) {
        const OpenSale &sale = List.sales().at(row);
        // Only rows with a positive amount go on the note, e.g. of sales carrying 50,000, 0 and
        // 20,000, only the first and the last are printed.
        if (List.amount(row) > Money())
            note.rows << SettledRow{sale.number, sale.saleDate, sale.total, sale.owed,
                                    List.amount(row)};
    }
    try {
        const ReceiptLayout layout = ReceiptLayout::of(s, false);
        printCollectionNote(s, SettlementTemplate, settlementReportData(note, layout),
                            settlementNoteLines(layout, note), this);
    } catch (const std::exception &e) {
        // The settlement is stored; only its note failed.
        dialogs().warning(QString::fromStdString(e.what()));
    }
}

void TFListPenjualan::BitBtn3Click()
{
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= List.sales().size())
        return;
    // openSalePayment returns null, after its own message, when the dialog does not open; only an
    // opened dialog is connected, and its paymentSaved reloads this list.
    if (TFPembayaranJual *payment = openSalePayment(List.sales().at(row).number, this))
        connect(payment, &TFPembayaranJual::paymentSaved, this, &TFListPenjualan::Reload);
}

void TFListPenjualan::BitBtn2Click()
{
    MainState &s = mainState();
    // The design preview uses a note with only the header fields filled in; the amounts and rows
    // keep their default values.
    SettlementNote sample;
    sample.paidOn = tglbyr->date();
    sample.memberId = MemberId;
    sample.memberName = Label15->text();
    sample.cashier = s.UserName;
    Report::design(SettlementTemplate, settlementReportData(sample, ReceiptLayout::of(s, false)),
                   this);
}

void TFListPenjualan::closeEvent(QCloseEvent *event)
{
    // Both the Kembali button and closing from the frame reach closeEvent, so closed is emitted on
    // either path before the base handling.
    Q_EMIT closed(MemberId);
    QWidget::closeEvent(event);
}

TFListPenjualan *openCreditList(const QString &memberId, const QString &memberName, QWidget *parent)
{
    // Through the opener, so that logout, a restore and exit close it with the sales window.
    return static_cast<TFListPenjualan *>(
        mainState().OpenWindow(OpenWay::Plain, SaveRight{{}, u"Bayar Piutang"_qs},
                               [&] { return new TFListPenjualan(memberId, memberName, parent); }));
}
