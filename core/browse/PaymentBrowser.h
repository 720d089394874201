#pragma once

#include "DocumentBrowser.h"

// A list of the payments made on one kind of document (purchases paid to suppliers, credit
// sales collected from members) by payment date, with the document and its party, what was
// owed, paid and left; "&Refresh" empties the search. Each kind deletes in its own way.
class PaymentBrowser : public DocumentBrowser {
    Q_OBJECT
public:
    struct Kind {
        QString objectName;
        QString caption;
        QString tables;          // "from <payments> a left join <documents> b ... where 1=1"
        QString numberField;     // the document number, on the payments and the documents
        QString numberCaption;   // "Nomor Beli"
        QString numberTitle;     // "No. Beli"
        QString partyId;         // the party's column on the document
        QString partyIdTitle;    // "Kode Supplier"
        QString partyName;       // the party's name column (alias c)
        QString partyNameTitle;  // "Nama Supplier"
        QString documentDate;    // the document's date column
        QString totalExpression; // the document's total, on alias b
        QString listTemplate;
    };

    QPushButton *BitBtn1; // "&Refresh"

protected:
    PaymentBrowser(const Kind &kind, QWidget *parent);
};
