#pragma once

#include "Database.h"
#include "Money.h"

#include <QString>
#include <QStringList>

class IniFile;

// What Setting.ini holds for this PC, with the defaults applied. The main window
// inherits these fields, so other windows read them as the main window's own.
struct PcSettings {
    QString TitleSuffix;
    QString PrintFontName = QStringLiteral("Lucida Console");
    int PrintFontSize = 7;
    int PrintLeftMargin = 10;
    int PrintTopMargin = 5;
    int ReceiptWidth = 40;
    QString PrinterKind = QStringLiteral("Inkjet");
    int PrinterIndex = 0;
    QString PaperName = QStringLiteral("A4 210 x 297 mm");
    QString ReceiptInfo1;
    QString ReceiptInfo2;
    QStringList ReceiptFooter; // five lines
    bool OptPrintDeliveryNote = false;
    bool OptShowDeleteButton = true;
    QStringList PoleDisplayPorts;

    QString Protocol;
    QString DbHost;
    QString DbUser;
    QString DbPassword;
    QString DbName;
    int DbPort = 0;
    bool DbConnected = false; // KonekDB asks for a connection at start
    QString DbFile;
    QString BackupFolder;
    QString ImageFolder;
    QString WebUrl;
    QString BranchCode;
    bool OnlineSyncWanted = false; // KonekDBweb; effective only with a live connection
    int WebTimeoutSeconds = 60;    // TimeoutWeb: how long a request to the endpoint may take
    QString StationRole;           // as read; "Server" or "Client" when valid
};

// Reads the file into s, which holds the defaults, key after key. A whole-number key whose
// text is not a whole number throws std::runtime_error naming it, which ends start-up
// there; the keys read before it keep their values.
void readPcSettings(IniFile &ini, PcSettings &s);

// A role other than exactly "Server" or "Client" is rewritten as "Server" in the file;
// the current run keeps the value as read. Returns the caption suffix for the role.
QString applyStationRole(IniFile &ini, const QString &role);

// A number kept in Setting.ini or topsi (locale-free, see NumberText); a text that is no
// such number, or could be read two ways, throws std::runtime_error naming what.
int wholeNumber(const QString &text, const QString &what);
Money storedAmount(const QString &text, const QString &what);

// The connection the settings describe; an SQLite file named without a folder lives in
// the working folder. Throws DbError for an unknown protocol.
ConnectionSettings connectionSettingsOf(const PcSettings &s, const QString &folder);
