#include "OrderMemo.h"

#include "SaleLineText.h"

#include <QFile>

// Builds the plain-text order memo from an OrderMemo, and reads a text file for the clipboard with
// CR LF line ends.
QStringList orderMemoLines(const OrderMemo &memo)
{
    // The rule is at most 120 dashes: a width above 120 gives 120, and a negative one gives an
    // empty rule.
    const QString rule = QString(120, u'-').left(std::max(memo.width, 0));
    QStringList out{memo.company,
                    memo.info1,
                    memo.info2,
                    rule,
                    QStringLiteral("Tanggal : ") + memo.saleDate,
                    QStringLiteral("Pelanggan : ") + memo.memberId + u'/' + memo.memberName,
                    QStringLiteral("Alamat : ") + memo.address,
                    u' ' + memo.city,
                    QStringLiteral("Telp : ") + memo.phone,
                    rule};
    for (int row = 0; row < memo.lines.size(); ++row) {
        // Row numbers given to saleLineTexts start at 1.
        const QStringList texts = saleLineTexts(memo.lines[row], row + 1);
        out << texts[ColName]
            << texts[ColQuantity] + QStringLiteral(" x ") + texts[ColPrice] + QStringLiteral(" = ")
                   + texts[ColTotal];
    }
    out << rule << QStringLiteral("Total : Rp ") + memo.saleValue;
    if (memo.shipping > Money())
        out << QStringLiteral("Ongkir : Rp") + memo.shippingText
            << QStringLiteral("Expedisi : ") + memo.courier
            << QStringLiteral("Tipe : ") + memo.courierService
            << QStringLiteral("Total ++ : Rp ") + memo.amountDue;
    out << rule;
    // value(i) gives an empty string past the end of footer, so the memo always ends with five
    // footer lines.
    for (int i = 0; i < 5; ++i)
        out << memo.footer.value(i);
    return out;
}

std::optional<QString> clipboardFileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // Text mode turns CR LF into a line feed on reading, so a file saved with CR LF gets no
    // doubled CR. An empty file ends as an empty text.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast(); // the file's own last line break
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}
