#pragma once

#include "MainState.h"
#include "QtPrinters.h"
#include "ReadBack.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A new database of each protocol, the main state with its own connection to it (as the
// windows use it), branch "B1", scripted dialogs, a pinned clock and a working folder of
// its own for Setting.ini.
class MasterDataFixture : public SchemaDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    MainState &state() { return *m_state; }
    // The state the fixture opens and fills; a test needing the main window as a widget gives
    // one that is.
    virtual std::unique_ptr<MainState> newState() { return std::make_unique<MainState>(); }
    ScriptedDialogs &dialog() { return m_dialogs; }
    QString workFolder() const { return m_folder.path(); }

    void addSupplier(const QString &code, const QString &name, const QString &address,
                     const QString &phone = {});
    // kodebrg, namabrg and the expiry day; the other columns keep their defaults.
    void addItem(const QString &code, const QString &name, const QDate &expired);
    // The statements queued for the central database, oldest first, each checked to go to
    // the branch's central address.
    QStringList queuedStatements();
    // Makes the statements that insert a line of this item into the table fail, to break
    // a save late in its transaction.
    void failLinesOf(const QString &table, const QString &code);

private:
    std::unique_ptr<MainState> m_state;
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_folder;
    QString m_previousFolder;
};
