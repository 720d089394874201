#pragma once

#include <QString>

// The receipt choices of this PC (Setting.ini [trx]): print, send as WA message, print twice.
struct ReceiptSwitches {
    bool print = false;
    bool wa = false;
    bool twice = false;

    static ReceiptSwitches load(const QString &folder);
    // Writes one switch ("print", "wa" or "c2x") at once.
    static void store(const QString &folder, const QString &key, bool on);
};
