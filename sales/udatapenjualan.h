#pragma once

#include "DocumentBrowser.h"

class QComboBox;

// "Data Penjualan": saved sales by period with their lines and payment rows, filtered by
// payment type, sales person and search, coloured by status, with the footer's totals of
// the current versions. With the right "Edit Penjualan" a current version is opened for
// an edit or cancelled by its reversal; a credit sale is paid; the receipt is reprinted,
// its outbox message queued again, the list printed and exported. The list follows saves
// through the station's SalesChanged flag.
class TFDataPenjualan final : public DocumentBrowser {
    Q_OBJECT
public:
    explicit TFDataPenjualan(QWidget *parent = nullptr);

    QComboBox *ComboBox1; // "Nama Sales"
    QTableView *DBGrid3;  // payment rows of the selected sale
    QPushButton *BitBtn3; // "Pembayaran"
    QPushButton *Button1; // "Kirim Ulang WA"
    QLabel *Ldiskon;
    QLabel *Label12;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label11;

    SqlGridModel *paymentModel() const { return m_payments; }
    // The footer's one aggregate statement over the list's filters.
    QString footerSql() const;
    // The selected credit sale's payment window, with the late fee once it is overdue; a
    // payment lists the sale again.
    void BitBtn3Click();
    // Puts the selected sale's receipt message back in the outbox queue.
    void Button1Click();
    // Lists the sales persons again, keeping the one chosen.
    void fillSalesPersons();

protected:
    void editDocument(qint64 number) override;
    void deleteDocument(qint64 number) override;
    void printDocument(qint64 number) override;
    bool mayChange() const override;
    void documentSelected() override;
    FooterFigures footer() const override;
    QString footerSelect() const override;

private:
    void showLineColumns();

    SqlGridModel *m_payments;
    bool m_categoryVat = true; // "PPN(%)" shown, also when the categories could not be read
};
