/*
 * Keeps this PC's receipt switches as "y"/"n" values in the [trx] section of the folder's settings
 * file.
 */
#include "ReceiptSwitches.h"

#include "IniFile.h"

namespace {

const QString Section = QStringLiteral("trx");

} // namespace

ReceiptSwitches ReceiptSwitches::load(const QString &folder)
{
    const IniFile ini(IniFile::pathIn(folder));
    const auto on = [&](const char *key) {
        // Only an exact "y" turns a switch on; a missing key reads as off.
        return ini.value(Section, QString::fromLatin1(key)) == u"y";
    };
    return {on("print"), on("wa"), on("c2x")};
}

void ReceiptSwitches::store(const QString &folder, const QString &key, bool on)
{
    IniFile(IniFile::pathIn(folder))
        .setValue(Section, key, on ? QStringLiteral("y") : QStringLiteral("n"));
}
