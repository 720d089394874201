#pragma once

#include "BackupRestore.h"

#include <QString>

// Runs a database tool's work (a dump, a load, the SQLite file's copy) beside the window in use
// (windowOfWork: the main window when none is active), which paints, shows that it works under
// `caption` and stays open; how far it is is not known, so no figure is shown. "Batal" or Esc
// make the work's goOn false: it ends its tool, which then fails. Until the work ends, other
// keys and clicks are ignored.
class ToolBeside {
public:
    explicit ToolBeside(QString caption) : m_caption(std::move(caption)) {}

    // Throws here what the work threw.
    void run(const ToolWork &work);
    // Whether the last work was told to stop: what it threw then is that stop.
    bool stopped() const { return m_stopped; }

private:
    QString m_caption;
    bool m_stopped = false;
};
