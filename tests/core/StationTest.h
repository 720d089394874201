#pragma once

#include "IniFile.h"
#include "MainState.h"
#include "SchemaDatabase.h"
#include "ScriptedDialogs.h"

#include <QTemporaryDir>

// The station the windows read through mainState(): connected to a fresh database of
// either protocol, its Setting.ini in a folder of its own, dialogs scripted.
class StationTest : public SchemaDatabase {
protected:
    void SetUp() override
    {
        SchemaDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state.WorkFolder = folder.path();
        state.Protocol = Dialect::name(protocol());
        state.CN1.open(settings());
        state.DbReady = true;
    }

    void TearDown() override
    {
        state.CN1.close();
        SchemaDatabase::TearDown();
    }

    QString iniValue(const QString &section, const QString &key) const
    {
        return IniFile(IniFile::pathIn(folder.path())).value(section, key);
    }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    MainState state;
};
