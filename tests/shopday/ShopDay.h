#pragma once

#include "Books.h"
#include "CentralEndpoint.h"
#include "MainState.h"
#include "PurchaseContext.h"
#include "SchemaDatabase.h"
#include "StockPosting.h"

#include <QRandomGenerator>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Day;

// One kind of step of the day: it picks its document at random, acts through the library
// function the window calls, and moves the expected books by the effect the document
// should have. It returns what it did for the step list, or nothing when the day holds
// nothing it could act on (no sale to edit yet).
struct Step {
    const char *name;
    int weight;
    std::function<QString(Day &)> act;
};
using Steps = QList<Step>;

Steps saleSteps();
Steps purchaseSteps();
Steps stockSteps();
Steps moneySteps();
Steps memberSteps();
Steps itemSteps();
Steps returnSteps();

// The items, members and supplier a day starts with.
namespace shop {
// Soap, rice and oil may be renamed during the day (Day::code).
inline const QString Soap = QStringLiteral("SBN");
inline const QString Rice = QStringLiteral("BRS");
inline const QString Oil = QStringLiteral("MYK");
inline const QString Phone = QStringLiteral("HP");  // sold by serial
inline const QString Water = QStringLiteral("AIR"); // a piece broken out of the carton
inline const QString Carton = QStringLiteral("DUS");
inline const QString Delivery = QStringLiteral("ONGKIR"); // keeps no stock
inline const QString WalkIn = QStringLiteral("1");
inline const QStringList Members{QStringLiteral("M01"), QStringLiteral("M02")};
inline const QString Supplier = QStringLiteral("S1");
inline const QStringList StockItems{Soap, Rice, Oil, Phone, Water, Carton};
} // namespace shop

// A day's state: the station, the random source, the expected books and the step list.
class Day {
public:
    Day(MainState &state, quint32 seed) : state(state), rng(seed) {}

    MainState &state;
    QRandomGenerator rng;
    Books books;
    QStringList steps;
    QStringList problems; // what a step found wrong in its own effect

    Database &db() { return state.CN1; }
    StockContext context();
    PurchaseContext purchaseContext();
    int below(int n) { return n <= 0 ? 0 : int(rng.bounded(quint32(n))); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T &any(const QList<T> &list) { return list[below(list.size())]; }
    template <typename K, typename V> K anyKey(const QMap<K, V> &map)
    {
        return map.keys()[below(int(map.size()))];
    }
    // A live document of the kind the day may still edit: none an item purge took lines from.
    template <typename V>
    std::optional<qint64> anyWhole(const QMap<qint64, V> &documents, const QString &header)
    {
        QList<qint64> whole;
        for (auto it = documents.begin(); it != documents.end(); ++it)
            if (!books.isPurged(header, it.key()))
                whole << it.key();
        if (whole.isEmpty())
            return std::nullopt;
        return any(whole);
    }
    // The items' codes as the day renamed them.
    QString code(const QString &item) const { return renamed.value(item, item); }
    QStringList codes(const QStringList &items) const;
    QMap<QString, QString> renamed; // first code -> current code
    int renames = 0;
    // Columns a local-only step (the sales cost correction) left differing from the central
    // copies, by table.
    QMap<QString, QStringList> madeLocal;
    Money money(const QString &sql, const Binds &binds = {});
    Money cost(const QString &item);
    // Pack splits the last step made (sales and transfers break packs as they need)
    // join the books as documents of their own.
    void takeNewPackSplits();

private:
    qint64 m_lastSplit = 0;
};

// A walk-in sale of the item, paid in cash (replacing the sale of that number when one is
// given); the number it got.
qint64 sellForCash(const StockContext &ctx, const QString &code, Money quantity,
                   qint64 replacing = 0);

// A branch's Server station on a fresh database of the parameter's protocol with the
// opening stock, sending to the tests' central endpoint whose database holds the branch's
// master data as their own central copies left it.
class ShopDayTest : public SchemaDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    MainState &state() { return *m_state; }
    CentralEndpoint &endpoint() { return *m_endpoint; }
    // Sends the whole queue; false when it did not empty in time.
    bool drain();

private:
    void storeOpening();
    void seedCentral();

    std::unique_ptr<MainState> m_state;
    std::unique_ptr<CentralEndpoint> m_endpoint;
};
