/*
 * Answers --version and --help for the program as a whole, and screens the arguments before the
 * window opens. describeProgram builds the parser both the help and the refusal print from, so the
 * two texts match. unknownArgument walks argv, letting Qt's window options through with their
 * values; refuseUnknownArgument then reports what it found with the program's help and the
 * usage-error exit code.
 */
#include "ProgramInfo.h"

#include "CommandLineInput.h"
#include "Version.h"

#include <algorithm>
#include <iterator>

bool isVersionCommand(int argc, char **argv)
{
    // -v counts at any position, since hasArgument checks every argument.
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

namespace {

// The program's own options, as its help lists them.
void describeProgram(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Verdan %1: kasir dan back office toko.\n"
                       "Tanpa opsi, Verdan membuka jendela utamanya dengan Setting.ini di folder "
                       "kerja ini.\n"
                       "Tiap perintah di bawah punya bantuannya sendiri, mis. "
                       "verdan --create-database --help.")
            .arg(verdanVersion()));
    // These options are only listed for the help text; this parser never parses arguments.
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
}

// Qt's options for the window's program, written with one dash or two; those of the first
// list take the next argument as their value.
const char *const QtValueOptions[] = {"platform",      "platformpluginpath",
                                      "platformtheme", "plugin",
                                      "qmljsdebugger", "qwindowgeometry",
                                      "qwindowicon",   "qwindowtitle",
                                      "session",       "display",
                                      "geometry",      "style",
                                      "stylesheet",    "name",
                                      "title",         "visual"};
// Flags take no value, so the scan moves on by one argument.
const char *const QtFlagOptions[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

// The auto parameter makes this a template taking either array by reference, so std::begin and
// std::end know its length.
bool isAmong(const QByteArray &name, const auto &names)
{
    return std::any_of(std::begin(names), std::end(names),
                       [&name](const char *known) { return name == known; });
}

} // namespace

int runHelpCommand(const QStringList &)
{
    QCommandLineParser parser;
    describeProgram(parser);
    QTextStream(stdout) << parser.helpText() << Qt::flush;
    return 0;
}

std::optional<QString> unknownArgument(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        // A copy, so stripping dashes leaves argv as it is.
        QByteArray name(argv[i]);
        if (name.startsWith("--"))
            name.remove(0, 2);
        else if (name.startsWith('-'))
            name.remove(0, 1);
        else
            return QString::fromLocal8Bit(argv[i]);
        // A value option skips the argument after it: for "-style fusion" the scan moves past
        // "fusion"; "-style" and "--style" both pass.
        if (isAmong(name, QtValueOptions))
            ++i;
        else if (!isAmong(name, QtFlagOptions))
            return QString::fromLocal8Bit(argv[i]);
    }
    return std::nullopt;
}

int refuseUnknownArgument(const QString &argument)
{
    QCommandLineParser parser;
    describeProgram(parser);
    // A dashless argument is reported as an argument; one with dashes as an option, named without
    // them.
    if (!argument.startsWith(u'-'))
        return usage(parser, QStringLiteral("Argumen '%1' tidak dikenal.").arg(argument));
    QString name = argument;
    // Every leading dash goes, so "--foo" is reported as 'foo'.
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return usage(parser, QStringLiteral("Opsi '%1' tidak dikenal.").arg(name));
}
