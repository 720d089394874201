#pragma once

#include "Money.h"
#include "SheetImport.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// The sticks table `tstik`: for each cigarette item its brand (`rokok`), the sticks (`stik`)
// and packs (`pack`) one unit of it holds. Kept locally only.

struct BrandAndSticks {
    QString brand;
    QString sticks; // "12", "16", "20" or "0"
};

// The brand and sticks read from an item name: the capitals before its first "1", "2", "/"
// or "SLO"; but when the last word is 12, 16 or 20, the sticks and the words before it.
BrandAndSticks brandAndSticksOf(const QString &itemName);

// Adds a row named from its item for each item of the category (and sub-category, unless
// "Semua") that has none yet; returns how many were added.
int addSticksFromNames(Database &db, const QString &category, const QString &subCategory);

// One row of the sticks table as the grid shows it.
struct SticksRow {
    QString kodebrg;
    QString namabrg;
    QString satuan;
    QString kategori;
    QString subkat;
    QString rokok;
    Money stik;
    std::optional<Money> pack; // empty until it is typed
};
QList<SticksRow> readSticks(Database &db);

// A corrected row: sticks and packs as typed ("." or the PC's decimal mark; empty packs stay
// empty). Throws StickRefused with the message for the user; nothing is written then.
void saveSticksRow(Database &db, const QString &code, const QString &brand,
                   const QString &sticksText, const QString &packsText);
void deleteSticksRow(Database &db, const QString &code);
void emptySticks(Database &db);

class StickRefused : public std::runtime_error {
public:
    explicit StickRefused(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// One sheet row of the import: column 1 the item code, 3 the brand, 4 the sticks, 5 the
// packs (column 2, the name, is not read). An empty code ends the import; a code that is no
// item or already has a row is logged and passed over.
RowOutcome importSticksRow(Database &db, const Workbook &book, int row);
