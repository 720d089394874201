/*
 * Builds a payment list's setup from one Kind: the select reads payments (a), documents (b) and
 * party (c) through the Kind's tables and field names, and the columns and searches follow from
 * the same fields. The constructor hands the setup to DocumentBrowser, adds a Refresh button that
 * clears the search, and offers the delete button under another object name.
 */
#include "PaymentBrowser.h"

#include "NamedWidgets.h"

#include <QPushButton>

namespace {

DocumentBrowser::Setup setup(const PaymentBrowser::Kind &k)
{
    // Text is the default format, so only the date and amount columns name theirs.
    const auto column = [](const QString &title, const QString &field, int width,
                           CellFormat format = CellFormat::Text) {
        return GridColumn{title, field, width, format};
    };
    // The placeholders %1 to %5 take the Kind's fields in order, so the select's columns line up
    // with the grid columns below; the total expression is aliased as "total" so its column can
    // name it.
    DocumentBrowser::Setup s{
        k.objectName,
        k.caption,
        k.caption,
        {},
        {QStringLiteral("select a.id,a.tglbayar,a.%1,b.%2,c.%3,b.%4,%5 as total,a.hutang,a.bayar,"
                        "a.sisa,a.tgledit,a.userid,a.host ")
                 .arg(k.numberField, k.partyId, k.partyName, k.documentDate, k.totalExpression)
             + k.tables,
         2, QStringLiteral("order by a.tglbayar,a.id")},
        2,
        QStringLiteral("a.tglbayar"),
        1,
        -1,
        {{k.numberCaption, u"a."_qs + k.numberField},
         {k.partyNameTitle, u"c."_qs + k.partyName},
         {k.partyIdTitle, u"b."_qs + k.partyId}},
        {column(QStringLiteral("ID"), QStringLiteral("id"), 60),
         column(QStringLiteral("Tgl Bayar"), QStringLiteral("tglbayar"), 85, CellFormat::Date),
         column(k.numberTitle, k.numberField, 70), column(k.partyIdTitle, k.partyId, 90),
         column(k.partyNameTitle, k.partyName, 160),
         column(QStringLiteral("Tgl Beli"), k.documentDate, 85, CellFormat::Date),
         column(QStringLiteral("Total"), QStringLiteral("total"), 100, CellFormat::Amount),
         column(QStringLiteral("Hutang"), QStringLiteral("hutang"), 100, CellFormat::Amount),
         column(QStringLiteral("Bayar"), QStringLiteral("bayar"), 100, CellFormat::Amount),
         column(QStringLiteral("Sisa"), QStringLiteral("sisa"), 100, CellFormat::Amount),
         column(QStringLiteral("Tgl Edit"), QStringLiteral("tgledit"), 140, CellFormat::DateTime),
         column(QStringLiteral("User ID"), QStringLiteral("userid"), 80),
         column(QStringLiteral("Host"), QStringLiteral("host"), 120)},
        QStringLiteral("id"),
        QStringLiteral("bayar"),
        {},
        {},
        {},
        {},
    };
    // The sum uses the same from clause as the grid, so it adds up the paid amounts over the same
    // joined rows.
    s.totalSql = QStringLiteral("select sum(a.bayar) ") + k.tables;
    s.searchAsYouType = true;
    s.listTemplate = k.listTemplate;
    s.periodLabel = QStringLiteral("Periode");
    // With numberCaption "Nomor Beli" the message reads "Nomor Beli belum dipilih!".
    s.noSelection = k.numberCaption + QStringLiteral(" belum dipilih!");
    return s;
}

} // namespace

PaymentBrowser::PaymentBrowser(const Kind &kind, QWidget *parent)
    : DocumentBrowser(setup(kind), parent),
      BitBtn1(named(new QPushButton(QStringLiteral("&Refresh")), "BitBtn1"))
{
    addButton(BitBtn1);
    // Renamed before offer(), so the button is offered under the object name BitBtn2.
    BtnHapus->setObjectName(QStringLiteral("BitBtn2"));
    offer(BtnHapus);
    connect(BitBtn1, &QPushButton::clicked, this, &DocumentBrowser::ClearSearch);
}
