#pragma once

#include "Money.h"
#include "PurchaseLine.h"
#include "SaleDocument.h"
#include "Transfer.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What a document did to the books: stock of the shop and the warehouse by item, points
// and deposit by member. A cancel or a reversal takes the same effect back.
struct Effect {
    QMap<QString, Money> stock;     // stokakhir: everything the branch holds
    QMap<QString, Money> warehouse; // sg: the part of it in the warehouse
    QMap<QString, Money> points;
    QMap<QString, Money> deposit;

    void add(const Effect &other, int sign = 1);
    void rename(const QString &from, const QString &to);
    // The item no longer moves back when the document is reversed.
    void drop(const QString &item);
};

// Who holds a serial: the purchase that brought it, and the sale or transfer that took it
// (0 while it is in stock).
struct SerialHolder {
    QString item;
    qint64 purchase = 0;
    qint64 sale = 0;
    qint64 transfer = 0;
    bool inStock() const { return sale == 0 && transfer == 0; }
};

struct LiveSale {
    SaleDocument doc;
    Effect effect;
    Money cost;             // nilaibeli as first saved
    bool collected = false; // a collection paid it: no edit or cancel
    bool returned = false;  // goods came back against it: no edit
};

struct LivePurchase {
    PurchaseDocument doc;
    Effect effect;
    Money paidLater; // supplier payments since the save
};

struct LiveTransfer {
    Transfer doc;
    Effect effect;
};

// The books as the day expects them: the opening figures moved by every live document.
struct Books {
    QMap<QString, Money> stock;     // stokakhir: everything the branch holds
    QMap<QString, Money> warehouse; // sg: the part of it in the warehouse
    QMap<QString, Money> points;
    QMap<QString, Money> deposit;
    Effect opening; // the figures the day began with

    QMap<qint64, LiveSale> sales; // current versions by number
    QMap<qint64, LivePurchase> purchases;
    QMap<qint64, LiveTransfer> transfers;
    QMap<qint64, Effect> disposals;
    QMap<qint64, Effect> manualReturns;
    QList<qint64> parked;             // parked sales not taken up
    QMap<qint64, Effect> packSplits;  // by tpecahbarang id
    QMap<qint64, qint64> collections; // tbayarjual id of each live collection -> its sale
    QMap<QString, SerialHolder> serials;
    int serialsBought = 0; // numbers the serials of the purchases
    // Documents an item purge took lines from, by header table, and the reversals of such
    // documents, until they are deleted: their totals no longer match their lines, so the
    // day does not edit them.
    QMap<QString, QSet<qint64>> purged;

    void apply(const Effect &effect, int sign = 1);
    // The item's new code in every figure and live document.
    void rename(const QString &from, const QString &to);
    // The item's lines gone from the purged documents: their reversals give back the rest.
    void purge(const QString &item);
    // The serials of the item still in stock.
    QStringList serialsInStock(const QString &item) const;
    bool isPurged(const QString &header, qint64 number) const
    {
        return purged.value(header).contains(number);
    }
};
