#pragma once

#include "CentralCopy.h"
#include "Money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <stdexcept>

class Database;
class MainState;
class QWidget;

// A save or delete that the data does not allow; the message is shown as it stands.
class DocumentRefused : public std::runtime_error {
public:
    explicit DocumentRefused(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// What the writers of stock documents need of the running station.
struct StockContext {
    Database &db;
    CentralCopy copy;
    QString branch;
    QString userId;
    QString hostId;
    QStringList noStockCategories;
    QDateTime now;

    static StockContext of(MainState &state);
    // The same for a save from the window, taken the moment it saves: throws DocumentRefused
    // when nobody is logged in or the right the window was opened with is no longer held.
    static StockContext forSave(MainState &state, const QWidget *window);
    // The central form of a local key: branch, "-", key.
    QString central(const QString &key) const { return centralKey(branch, key); }
    bool keepsNoStock(const QString &category) const;
};

// The next number of a tnomor counter, taken inside the caller's transaction: the counter
// row stays locked until the commit, so two stations saving at once get two numbers.
qint64 takeNumber(Database &db, const QString &counter);

// How a line moves an item's stock.
enum class StockRule {
    SkipNoStock, // items of the categories that keep no stock are left alone
    AnyCategory, // every item, whatever its category
};

// Adds delta to the item's stock relatively (a sale posted meanwhile is kept), queues the
// central copy with the stock read back, and returns `sa`: the item's stock as stored once
// the line is posted. An item left alone keeps its stock, which is then its `sa`; an item
// that no longer exists is not posted and gives 0. touched, when valid, becomes `tgledit`.
Money postStock(const StockContext &ctx, const QString &code, Money delta, StockRule rule,
                const QDateTime &touched = {});

// Stores the value of all stock at cost in the header's `ss`; local only. It locks no item.
void snapshotStockValue(Database &db, const QString &table, const QString &keyColumn,
                        qint64 number);
