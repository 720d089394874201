#pragma once

#include "MainState.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"

#include <QTemporaryDir>

#include <memory>

// Cigarettes of three companies (sub-categories) in the category "ROKOK": GUDANG with the
// brands SURYA (packs of 12 and 16 and a slop of ten packs) and FILTER (sold for Rp 4,000),
// and KOREK without a sticks row; SAMPOERNA with MILD; DJARUM with SUPER, sold by the carton
// of ten. Members "1" (walk-in), M1 to M3 buying as a consumer, a retailer and a wholesaler
// in March 2026, M4 whose only sale was cancelled; a sale in February, a drink sold in March
// and a line partly returned. Under "mysql" GROUP BY must name every plain column.
class CigaretteFixture : public SchemaDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    Database &db() { return m_state->CN1; }
    ScriptedDialogs &dialog() { return m_dialogs; }
    QString workFolder() const { return m_folder.path(); }

private:
    void addItems();
    void addMembers();
    void addSales();

    std::unique_ptr<MainState> m_state;
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_folder;
    QString m_previousFolder;
};
