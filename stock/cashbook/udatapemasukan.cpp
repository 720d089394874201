/*
 * Sets up the income book on the shared cash-book window: the payer and address fields, the member
 * picker, and the texts and grid columns of tpemasukan.
 */
#include "udatapemasukan.h"

#include "ColumnLimit.h"
#include "NamedWidgets.h"
#include "ulistmember.h"

#include <QShortcut>
#include <QToolButton>

namespace {

// Each column gives caption, field name and width, plus a cell format for amounts, dates and
// timestamps.
CashBookWindow::Setup setup()
{
    return {CashBook::Income,
            QStringLiteral("FPemasukan"),
            QStringLiteral("Laporan Pemasukan"),
            QStringLiteral("Dari"),
            QStringLiteral("Total Pemasukan = Rp "),
            QStringLiteral("LaporanPemasukan"),
            {{QStringLiteral("ID"), QStringLiteral("id"), 60},
             {QStringLiteral("Dari"), QStringLiteral("dari"), 180},
             {QStringLiteral("Alamat"), QStringLiteral("alamat"), 200},
             {QStringLiteral("Kategori"), QStringLiteral("kategori"), 120},
             {QStringLiteral("Nilai"), QStringLiteral("nilai"), 110, CellFormat::Amount},
             {QStringLiteral("Tanggal"), QStringLiteral("tanggal"), 90, CellFormat::Date},
             {QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime},
             {QStringLiteral("User ID"), QStringLiteral("userid"), 90},
             {QStringLiteral("Host"), QStringLiteral("host"), 150}}};
}

} // namespace

TFPemasukan::TFPemasukan(QWidget *parent)
    : CashBookWindow(setup(), parent), EDari(named(new QLineEdit, "EDari")),
      EDariButton(named(new QToolButton, "EDariButton")), Ealamat(named(new QLineEdit, "Ealamat"))
{
    EDariButton->setText(QStringLiteral("..."));
    EDariButton->setToolTip(QStringLiteral("Pilih Member (F2)"));
    // The payer line and its "..." button share one row widget, which the form shows for "Dari",
    // while the Enter order still goes to EDari itself.
    auto *from = new QWidget;
    auto *fromRow = new QHBoxLayout(from);
    fromRow->setContentsMargins(0, 0, 0, 0);
    fromRow->addWidget(EDari, 1);
    fromRow->addWidget(EDariButton);
    limitToColumns(u"tpemasukan", {{EDari, "dari"}, {Ealamat, "alamat"}});
    // The window is its own page; "Dari" comes first, so its caption names the required field in
    // the refusal.
    build({{QStringLiteral("Dari"), EDari, from}, {QStringLiteral("Alamat"), Ealamat}}, this);
    connect(EDariButton, &QToolButton::clicked, this, &TFPemasukan::EDariButtonClick);
    auto *pick = new QShortcut(QKeySequence(Qt::Key_F2), EDari);
    // F2 opens the picker only while EDari has the focus.
    pick->setContext(Qt::WidgetShortcut);
    connect(pick, &QShortcut::activated, this, &TFPemasukan::EDariButtonClick);
}

// Runs the member picker modally; an empty MemberId means nothing was chosen and the fields stay,
// otherwise name and address are filled in.
void TFPemasukan::EDariButtonClick()
{
    TFListMember picker(this);
    picker.exec();
    if (picker.MemberId.isEmpty())
        return;
    EDari->setText(picker.MemberName);
    Ealamat->setText(picker.MemberAddress);
}

void TFPemasukan::showEntry(const CashEntry &entry)
{
    EDari->setText(entry.dari);
    Ealamat->setText(entry.alamat);
}

void TFPemasukan::readEntry(CashEntry &entry) const
{
    entry.dari = EDari->text();
    entry.alamat = Ealamat->text();
}

void TFPemasukan::clearEntry()
{
    // The address stays for the next row, as the shop often books one payer twice.
    EDari->clear();
}

QString TFPemasukan::mainText() const
{
    return EDari->text();
}

QString TFPemasukan::saveQuestion() const
{
    // btnSimpan's text makes this ask "Simpan" for a new row and "Update" for a loaded one.
    return QStringLiteral("Yakin ") + btnSimpan->text() + QStringLiteral(" Data Pemasukan dari : ")
           + EDari->text() + QStringLiteral("?");
}

QString TFPemasukan::deleteQuestion(int row) const
{
    // Names the payer from the grid row being deleted, not from the form.
    return QStringLiteral("Yakin Hapus Data Pemasukan dari : ")
           + gridModel()->text(row, QStringLiteral("dari")) + QStringLiteral("?");
}
