#pragma once

#include "StockFixture.h"
#include "Transfer.h"

// Items to transfer: "A" (cost 1000, stock 2) refilled from its box "BOX" of 12 (cost
// 12000, stock 5), "B" (cost 2000, stock 20), the service "J" that keeps no stock; the
// walk-in member "1" and the outlet "M2".
class TransferFixture : public StockFixture {
protected:
    void SetUp() override;

    void setPack(const QString &code, const QString &master, Money pecahan);
    static TransferLine line(const QString &code, Money quantity, Money cost);
    Transfer transfer(QList<TransferLine> lines, qint64 replaces = 0) const;
    // "nojual|noasal|sts|nilaijual" per header, in number order.
    QStringList headers();
    // "kodebrg|jumlah|total|sa" per line of the transfer.
    QStringList linesOf(qint64 number);
    // "kodemaster|jumlah|total|kodebrg|sa_m|sa" per logged split, in id order.
    QStringList splits();
    // One text per row: numbers as plain decimals whatever the protocol gives, texts as
    // they stand.
    static QStringList figures(Database &db, const QString &sql, const Binds &binds = {});
};
