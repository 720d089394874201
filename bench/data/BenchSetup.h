#pragma once

#include "BenchData.h"
#include "Database.h"
#include "DialogService.h"

// What the benchmark runs against: a database of the protocol, made and filled once and
// kept for later runs of the same size.
ConnectionSettings benchDatabase(Protocol protocol, const QString &name);
// Makes and fills the database unless it already holds a catalogue of that size.
void prepareCatalogue(const ConnectionSettings &settings, const CatalogueSize &size, bool fresh);
// Setting.ini in the folder, connecting to the database at start-up, as the station of the
// branch code (none: a station without one).
void writeStartupSettings(const QString &folder, const ConnectionSettings &settings,
                          const QString &branchCode = {});
// Runs this program in a process of its own with `arguments`, then `option` and a new folder
// whose Setting.ini connects to the database as the station of the branch code, waiting as
// long as it takes: the words it printed, none when it failed.
QStringList runNewProcess(const QStringList &arguments, const QString &option,
                          const ConnectionSettings &settings, const QString &branchCode = {});
// The resident memory of this process, in kB.
long residentKb();
// Of it the pages of mapped files (SQLite maps the database), which the system takes back
// when it needs them.
long residentFileKb();
// The most resident memory since the last reset, in kB.
void resetPeakResident();
long peakResidentKb();

// Every question answered yes; messages go to the error output, as they mean a broken run.
class BenchDialogs : public DialogService {
public:
    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    bool confirm(const QString &) override { return true; }
    bool confirmYesCancel(const QString &) override { return true; }
    std::optional<QString> inputText(const QString &, const QString &, const QString &,
                                     bool) override
    {
        return std::nullopt;
    }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString chooseSaveFile(const QString &, const QString &, const QString &,
                           const QString &) override
    {
        return {};
    }
};
