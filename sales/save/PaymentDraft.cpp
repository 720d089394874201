/*
 * Holds the payment rows a cashier enters before a sale is saved and checks them against the
 * deposit balance, the remainder and the shop's rules. It also reads, stores and guards the shop's
 * list of payment methods, kept in topsi under "metode". Amount text is reduced to its digits
 * before parsing, so separators typed by the cashier do not matter.
 */
#include "PaymentDraft.h"

#include "AccessRights.h"
#include "CommaText.h"
#include "Database.h"
#include "SharedHelpers.h"
#include "ShopOptions.h"
#include "Transaction.h"

namespace {

const QString MethodsKey = QStringLiteral("metode");

} // namespace

Money typedAmount(const QString &text)
{
    // Text with no digits, or digits that fail to parse, counts as zero.
    return Money::parse(digitsOnly(text)).value_or(Money());
}

PaymentDraft::Added PaymentDraft::add(const QString &method, const QString &amountText)
{
    // Each method may appear once; a second row for the same method is refused as Duplicate.
    for (const PaymentLine &line : m_lines) {
        if (line.method == method)
            return Added::Duplicate;
    }
    const QString digits = digitsOnly(amountText);
    // An amount with no digits at all is refused, while "0" passes and adds a zero row.
    if (digits.isEmpty())
        return Added::NoAmount;
    const Money amount = typedAmount(digits);
    // A deposit payment may not exceed depositBalance; e.g. 60,000 against a balance of 50,000
    // gives AboveDeposit.
    if (method == DepositMethod && amount > depositBalance)
        return Added::AboveDeposit;
    m_lines.append({method, amount});
    return Added::Yes;
}

void PaymentDraft::remove(int index)
{
    // Indexes outside the list are ignored.
    if (index >= 0 && index < m_lines.size())
        m_lines.removeAt(index);
}

Money PaymentDraft::paidTotal() const
{
    // The total comes from SalePayment::paidTotal, so the draft counts its rows the same way the
    // saved payment does.
    SalePayment p;
    p.lines = m_lines;
    return p.paidTotal();
}

std::optional<QString> PaymentDraft::refusal(bool changeToDeposit, Money changeDeposit,
                                             bool mustPayInFull) const
{
    // Change moved to the deposit may not exceed the remainder; the refusal shows the remainder in
    // display form.
    if (changeToDeposit && changeDeposit > remainder())
        return QStringLiteral("Sisa Kembalian hanya Rp ") + remainder().toDisplay();
    if (onCredit() && mustPayInFull)
        return QStringLiteral("Pembayaran Harus Lunas!!!");
    return std::nullopt;
}

QString PaymentDraft::question() const
{
    return onCredit() ? QStringLiteral("Nilai Bayar kurang dari Total Nilai (Tipe Bayar = Tempo), "
                                       "Anda Yakin sudah benar dan simpan?")
                      : QStringLiteral("Yakin Simpan Penjualan?");
}

QStringList loadPaymentMethods(Database &db)
{
    const QVariant stored = db.scalar(QStringLiteral("select isi from topsi where ket=:k"),
                                      {{QStringLiteral(":k"), MethodsKey}});
    // A shop with no stored list gets TUNAI and the deposit method.
    if (!stored.isValid())
        return {QStringLiteral("TUNAI"), DepositMethod};
    return fromCommaText(stored.toString());
}

void storePaymentMethods(Database &db, const QStringList &methods)
{
    Transaction tx(db); // the old list goes only with the new one written
    storeShopOption(db, MethodsKey, toCommaText(methods));
    tx.commit();
}

bool mayEditPaymentMethods(Database &db, const QString &userLevel)
{
    const std::optional<AccessRights> rights = rightsOfLevel(db, userLevel);
    // Editing is allowed only for levels whose rights include the BtnOpsi button; an unknown level
    // gives false.
    return rights && rights->grantedButtons.contains(QStringLiteral("BtnOpsi"));
}
