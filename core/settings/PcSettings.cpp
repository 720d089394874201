/*
 * Reads the PC's settings from Setting.ini into PcSettings, turns them into connection settings,
 * and reads numbers stored as locale-free text. Every numeric key goes through numberOr and
 * wholeNumber, which use readNumber and turn each of its problems into a std::runtime_error naming
 * the text and the key, so one bad key stops readPcSettings where it stands. applyStationRole may
 * write the file back through IniFile::setValue.
 */
#include "PcSettings.h"

#include "CommaText.h"
#include "DbError.h"
#include "IniFile.h"
#include "NumberText.h"

#include <QDir>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

QString textOr(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// A missing key and an empty value both read as empty text, so either gives the fallback; any
// other text has to be a whole number or this throws.
int numberOr(const IniFile &ini, const QString &section, const QString &key, int fallback)
{
    const QString text = ini.value(section, key);
    return text.isEmpty() ? fallback : wholeNumber(text, key);
}

} // namespace

namespace {

// Maps each reading problem to its own message, with text and what in place of %1 and %2; problems
// without a case of their own get the plain invalid-number message.
Money storedNumber(const QString &text, const QString &what, bool wholeOnly)
{
    const NumberReading read =
        readNumber(text, {NumberForm::Stored, /*negativeAllowed=*/true, wholeOnly});
    QString problem;
    switch (read.problem) {
    case NumberProblem::None:
        return *read.value;
    case NumberProblem::Ambiguous:
        problem = QStringLiteral("'%1' (%2) tidak dapat dibaca tanpa menebak: tulis tanpa "
                                 "pemisah ribuan, dengan titik sebagai desimal, misalnya "
                                 "2500 atau 2.5");
        break;
    case NumberProblem::TooLarge:
        problem = QStringLiteral("'%1' (%2) melebihi 99.999.999.999,9999");
        break;
    default:
        problem = wholeOnly ? QStringLiteral("'%1' bukan bilangan bulat yang sah (%2)")
                            : QStringLiteral("'%1' bukan angka yang sah (%2)");
    }
    throw std::runtime_error(problem.arg(text, what).toStdString());
}

} // namespace

int wholeNumber(const QString &text, const QString &what)
{
    // The reading is checked only against the Money range, so a whole number such as 3000000000
    // passes there and is refused here because it does not fit an int.
    const std::int64_t whole = storedNumber(text, what, true).toWhole();
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min())
        throw std::runtime_error(QStringLiteral("'%1' bukan bilangan bulat yang sah (%2)")
                                     .arg(text, what)
                                     .toStdString());
    return int(whole);
}

Money storedAmount(const QString &text, const QString &what)
{
    return storedNumber(text, what, false);
}

void readPcSettings(IniFile &ini, PcSettings &s)
{
    const QString font = QStringLiteral("Font");
    const QString printer = QStringLiteral("Printer");
    const QString conn = QStringLiteral("Koneksi");

    s.TitleSuffix = ini.value(font, QStringLiteral("judul"));
    // textOr falls back to the value already in s, so an empty Name keeps the default the struct
    // was given.
    s.PrintFontName = textOr(ini.value(font, QStringLiteral("Name")), s.PrintFontName);
    s.PrintFontSize = numberOr(ini, font, QStringLiteral("Size"), 7);
    s.PrintLeftMargin = numberOr(ini, printer, QStringLiteral("LM"), 10);
    s.PrintTopMargin = numberOr(ini, printer, QStringLiteral("TM"), 5);
    s.ReceiptWidth = numberOr(ini, printer, QStringLiteral("MC"), 40);
    s.PrinterKind = textOr(ini.value(printer, QStringLiteral("Jenis")), s.PrinterKind);
    s.PrinterIndex = numberOr(ini, printer, QStringLiteral("printer"), 0);
    s.PaperName = textOr(ini.value(printer, QStringLiteral("paper")), s.PaperName);
    s.ReceiptInfo1 = ini.value(printer, QStringLiteral("info1"));
    s.ReceiptInfo2 = ini.value(printer, QStringLiteral("info2"));
    // Appends rather than assigns, so the lines land after whatever ReceiptFooter held; from the
    // empty default it ends with exactly five, empty ones for missing keys.
    for (int i = 1; i <= 5; ++i)
        s.ReceiptFooter << ini.value(printer, QStringLiteral("footer%1").arg(i));
    s.OptPrintDeliveryNote = ini.value(printer, QStringLiteral("csj")) == u"1";
    // Unlike csj, a missing or empty thapus gives true: only the text 1 hides the button.
    s.OptShowDeleteButton = ini.value(printer, QStringLiteral("thapus")) != u"1";
    s.PoleDisplayPorts = fromCommaText(ini.value(printer, QStringLiteral("listcom")));

    s.Protocol = ini.value(conn, QStringLiteral("prot"));
    s.DbHost = ini.value(conn, QStringLiteral("Host"));
    s.DbUser = ini.value(conn, QStringLiteral("User"));
    s.DbPassword = ini.value(conn, QStringLiteral("Pass"));
    s.DbName = ini.value(conn, QStringLiteral("DB"));
    s.DbFile = ini.value(conn, QStringLiteral("fdb"));
    // Only the exact text Yes counts; yes or 1 read as false.
    s.DbConnected = ini.value(conn, QStringLiteral("KonekDB")) == u"Yes";
    s.BackupFolder = ini.value(conn, QStringLiteral("backup"));
    s.ImageFolder = ini.value(conn, QStringLiteral("gambar"));
    s.DbPort = numberOr(ini, conn, QStringLiteral("port"), 0);
    s.StationRole = ini.value(QStringLiteral("Binding"), QStringLiteral("sts"));
    s.WebUrl = ini.value(conn, QStringLiteral("Urlweb"));
    s.BranchCode = ini.value(conn, QStringLiteral("KDCabang"));
    s.OnlineSyncWanted = ini.value(conn, QStringLiteral("KonekDBweb")) == u"Yes";
    // A stored 0 becomes 1 and 7200 becomes 3600; an empty value gives 60.
    s.WebTimeoutSeconds =
        std::clamp(numberOr(ini, conn, QStringLiteral("TimeoutWeb"), 60), 1, 3600);
}

ConnectionSettings connectionSettingsOf(const PcSettings &s, const QString &folder)
{
    const auto protocol = Dialect::fromName(s.Protocol);
    if (!protocol)
        throw DbError(QStringLiteral("Protocol database tidak dikenal: '%1'").arg(s.Protocol));
    ConnectionSettings c;
    c.protocol = *protocol;
    c.host = s.DbHost;
    c.port = s.DbPort;
    c.user = s.DbUser;
    c.password = s.DbPassword;
    // For SQLite a bare file name becomes that name inside folder, while an absolute path stays as
    // it is; other protocols pass the name on untouched.
    c.database = *protocol == Protocol::Sqlite ? QDir(folder).absoluteFilePath(s.DbName) : s.DbName;
    return c;
}

QString applyStationRole(IniFile &ini, const QString &role)
{
    if (role == u"Server")
        return QStringLiteral(" (Server)");
    if (role == u"Client")
        return QStringLiteral(" (Client)");
    // The comparison is exact, so server or an empty role is rewritten too; setValue can throw,
    // and the file then keeps what it held.
    ini.setValue(QStringLiteral("Binding"), QStringLiteral("sts"), QStringLiteral("Server"));
    return {};
}
