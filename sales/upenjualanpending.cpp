// The sales window's parked sales: it hands the cart to pending/ and takes one back.
#include "upenjualan.h"

#include "Clock.h"
#include "DbError.h"
#include "DialogService.h"
#include "MainState.h"
#include "ParkedSale.h"
#include "StockPosting.h"
#include "ulistpending.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

// Needs a member id and a non-empty cart. RecalcTotals runs before the question, so the parked
// totals match the rows. The loaded parked sales are handed to parkSale so the new park replaces
// them. On any failure, the window keeps the cart for another try.
void TFPenjualan::BitBtn4Click()
{
    MainState &s = mainState();
    if (eIDMember->text().trimmed().isEmpty()) {
        dialogs().information(u"ID Member belum dipilih!"_qs);
        return;
    }
    if (m_cart.isEmpty()) {
        dialogs().information(u"Daftar Barang yang dibeli masih kosong!"_qs);
        return;
    }
    eKodebrg->setFocus();
    RecalcTotals();
    if (!dialogs().confirm(u"Simpan sebagai Order Pending?"_qs))
        return;
    ParkedSale parked;
    parked.memberId = m_member.id;
    parked.alias = ealias->text().trimmed();
    parked.saleDate = TglJual->dateTime();
    parked.dueDate = TglTempo->date();
    parked.paymentType = cbTipeBayar->currentText();
    parked.lines = m_cart.lines();
    parked.serials = m_cart.serials();
    parked.totals = m_totals;
    const TotalsInput in = totalsInput();
    parked.discount = in.discount;
    parked.shipping = in.shipping;
    parked.donation = m_donation;
    parked.courier = m_courier;
    parked.courierService = m_courierService;
    try {
        parkSale(StockContext::forSave(s, this), parked, m_loadedParkedSales);
    } catch (const DocumentRefused &e) {
        dialogs().warning(e.message());
        return;
    } catch (const DbError &e) {
        // Rolled back: the cart and the parked sales it took up stay as they were.
        dialogs().error(e.message());
        return;
    }
    resetForNextCustomer();
    eKodebrg->setFocus();
}

// Declining the merge replaces the cart, and the chosen sale then sets the header. For example,
// with parked sale 12 loaded, answering No to sale 15 resets the window, takes 15's member and
// shipping, and leaves the list as [15]. Answering Yes keeps 12's header, lists [12, 15] and adds
// 15's rows. With no parked sale loaded yet, 15 sets the header, but its rows join any rows
// already in the cart.
void TFPenjualan::BitBtn5Click()
{
    MainState &s = mainState();
    TFListPending list(this);
    list.DocumentKind = ParkedSaleKind;
    list.exec();
    if (list.ChosenNumber.isEmpty())
        return;
    const qint64 number = list.ChosenNumber.toLongLong();
    // A cart that took up parked sales before may keep them (merge) or be replaced.
    const bool replace = !m_loadedParkedSales.isEmpty()
                         && !dialogs().confirm(
                             u"Apakah anda akan menggabungkan dengan Pending order sebelumnya?"_qs);
    const bool takesHeader = replace || m_loadedParkedSales.isEmpty();
    std::optional<ParkedSale> parked;
    try {
        parked = loadParkedSale(StockContext::of(s), number, s.CategoryVat);
    } catch (const DbError &e) {
        dialogs().error(e.message());
        return;
    }
    if (!parked) {
        dialogs().information(
            QStringLiteral("Pending order nomor %1 sudah tidak ada!").arg(number));
        return;
    }
    if (replace)
        resetForNextCustomer();
    if (takesHeader) {
        eIDMember->setText(parked->memberId);
        ealias->setText(parked->alias);
        LoadMember();
        // The sale date becomes now, not the date the order was parked.
        TglJual->setDateTime(Clock::now());
        m_editedSalePoints = Money();
        EOngkir->setText(parked->shipping.toDisplay());
        Ediskon->setText(parked->discount.toDisplay());
        m_donation = parked->donation;
        m_courier = parked->courier;
        m_courierService = parked->courierService;
    }
    // The number is recorded so that the save, or the next park, deletes this parked sale.
    m_loadedParkedSales << number;
    addParkedLines(m_cart, *parked);
    RecalcTotals();
    eKodebrg->setFocus();
}
