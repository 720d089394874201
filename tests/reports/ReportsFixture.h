#pragma once

#include "MainState.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"

#include <QTemporaryDir>

#include <memory>

class QPushButton;

// A database of each protocol holding a few items, members, sales persons, sales and
// transfers (one of each replaced, one cancelled, one line returned), the main state
// connected to it, scripted dialogs and a working folder with the shipped templates.
// Under "mysql" the session refuses GROUP BY queries that name ungrouped columns.
class ReportsFixture : public SchemaDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedDialogs &dialog() { return m_dialogs; }
    QString workFolder() const { return m_folder.path(); }
    QDateTime at(int day, int hour, int minute = 0) const;
    // The text of the print a button opens, through the preview's PDF export.
    QString printed(QPushButton *button);
    // The item K1 ("KOPI") with every kind of stock movement across February and March, its
    // sales with their costs, and the month's payroll, expense, disposal and manual return.
    void addItemHistory();
    // Items named alike (as AQUA 600, in other letter case, with an empty name and none) sold
    // and moved on 4 March: the order of names alone does not tell their rows apart.
    void addItemsNamedAlike();
    void addDocument(const QString &table, int number, const QString &sts,
                     const QString &member, const QDateTime &when, const QString &user,
                     const char *total);
    void addLine(const QString &table, int number, const QString &code, const char *quantity,
                 const char *returned, const char *times, const char *price, const char *total);

private:
    void addItems();
    void addMembers();
    void addSales();
    void addTransfers();
    void addPurchases();
    void addReturns();
    void addStockDocuments();
    // One row; a date-time value is stored as the protocol stores dates.
    void insert(const QString &table, const QList<std::pair<QString, QVariant>> &values);

    std::unique_ptr<MainState> m_state;
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_folder;
    QString m_previousFolder;
};

// The same with the item K1's history added (addItemHistory).
class ItemHistoryFixture : public ReportsFixture {
protected:
    void SetUp() override;
};
