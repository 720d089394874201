#pragma once

#include <QString>
#include <QStringList>

// Where templates live: "Report/<name>.lrf" in the working folder (where the designer
// saves a shop's own templates), then beside the program (the shipped defaults).
namespace TemplateFiles {

QStringList folders();

// The file of a template name such as "FakturJual" or "Laporan/Jual"; when the exact
// name is absent, a file whose path differs only in letter case. Empty when none.
QString find(const QString &name);

// The name as messages show it: "Report/FakturJual.lrf".
QString label(const QString &name);

// Where the designer writes a template: the working folder's Report folder.
QString savePath(const QString &name);

} // namespace TemplateFiles
