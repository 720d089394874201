#include "ProgramInfo.h"

#include "CommandLineInput.h"
#include "Version.h"

bool isVersionCommand(int argc, char **argv)
{
    return hasArgument(argc, argv, "--version") || hasArgument(argc, argv, "-v");
}

int runVersionCommand(const QStringList &)
{
    QTextStream(stdout) << "Verdan " << verdanVersion() << Qt::endl;
    return 0;
}

bool isHelpCommand(int argc, char **argv)
{
    return hasArgument(argc, argv, "--help") || hasArgument(argc, argv, "-h");
}

int runHelpCommand(const QStringList &)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Verdan %1: kasir dan back office toko.\n"
                       "Tanpa opsi, Verdan membuka jendela utamanya dengan Setting.ini di folder "
                       "kerja ini.\n"
                       "Tiap perintah di bawah punya bantuannya sendiri, mis. "
                       "verdan --create-database --help.")
            .arg(verdanVersion()));
    parser.addOptions({
        helpOption(),
        {{QStringLiteral("v"), QStringLiteral("version")},
         QStringLiteral("tampilkan versi program")},
        {QStringLiteral("create-database"), QStringLiteral("buat database baru")},
        {QStringLiteral("upgrade-central-database"),
         QStringLiteral("perbarui database pusat agar menerima semua data dari cabang")},
        {QStringLiteral("rebuild-sales-summary"),
         QStringLiteral("buat ulang ringkasan penjualan dari data penjualan")},
    });
    QTextStream(stdout) << parser.helpText() << Qt::flush;
    return 0;
}
