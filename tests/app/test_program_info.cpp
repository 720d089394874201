/*
 * Runs the program with version, help and faulty arguments in an environment stripped of passwords
 * and display variables, each time in an empty temporary working folder. Each case gives an exit
 * code (0 for version and help, 2 for usage errors) and texts that must all appear in the output.
 * Every run must also show none of the English parser words and leave its folder empty.
 */
#include "ProgramRun.h"
#include "Version.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// As a technician types them on a station without a desktop: no display, no window.
QProcessEnvironment withoutDisplay()
{
    // Keeps the password-free environment and removes the three variables a window would need, so
    // these answers must come before any platform is chosen.
    QProcessEnvironment environment = withoutPasswords();
    for (const QString &name : {u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs, u"QT_QPA_PLATFORM"_qs})
        environment.remove(name);
    return environment;
}

TEST(ProgramInfo, VersionAndHelpAnswerInIndonesianWithoutADisplay)
{
    // One run: its arguments, the exit code it must give, and each text that must appear in the
    // combined output.
    struct Case {
        QStringList arguments;
        int exitCode;
        QStringList shown;
    };
    // --version prints release, '+', build and a newline, while -v prints only verdanVersion().
    // Help for one command (--create-database --help or -h) lists that command's options and exits
    // 0.
    const Case cases[] = {
        {{u"--version"_qs}, 0, {u"Verdan "_qs + verdanRelease() + u'+' + verdanBuild() + u'\n'}},
        {{u"-v"_qs}, 0, {u"Verdan "_qs + verdanVersion()}},
        {{u"--help"_qs},
         0,
         {u"Pemakaian: "_qs, u"[opsi]"_qs, u"Opsi:"_qs, u"--create-database"_qs,
          u"--rebuild-sales-summary"_qs, u"tampilkan versi program"_qs, verdanVersion()}},
        {{u"--create-database"_qs, u"--help"_qs},
         0,
         {u"Pemakaian: "_qs, u"--replace"_qs, u"tampilkan bantuan ini"_qs}},
        {{u"--upgrade-central-database"_qs, u"-h"_qs}, 0, {u"nama database pusat"_qs}},
        {{u"--rebuild-sales-summary"_qs, u"--bogus"_qs},
         2,
         {u"Opsi 'bogus' tidak dikenal."_qs, u"Pemakaian: "_qs}},
        {{u"--create-database"_qs, u"--database"_qs}, 2, {u"Nilai setelah '--database'"_qs}},
        // Refused before any window: it would write a Setting.ini into the working folder.
        {{u"--purge"_qs}, 2, {u"Opsi 'purge' tidak dikenal."_qs, u"--create-database"_qs}},
        {{u"-style"_qs, u"fusion"_qs, u"toko"_qs}, 2, {u"Argumen 'toko' tidak dikenal."_qs}},
    };
    for (const Case &c : cases) {
        const std::string name = c.arguments.join(u' ').toStdString();
        // Each case gets its own folder, so a file left by one case cannot hide the fact that
        // another case wrote one.
        const QTemporaryDir folder;
        const ProgramRun run = runProgram(c.arguments, withoutDisplay(), {}, folder.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << name << "\n" << run.output.toStdString();
        for (const QString &text : c.shown)
            EXPECT_TRUE(run.output.contains(text)) << name << ": " << text.toStdString() << "\n"
                                                   << run.output.toStdString();
        // None of these English words may appear in any output, whether help or error.
        for (const QString &english : {u"Usage"_qs, u"Options"_qs, u"Unknown"_qs, u"Missing"_qs})
            EXPECT_FALSE(run.output.contains(english)) << name << "\n" << run.output.toStdString();
        // The folder is the program's working folder, so an empty folder means the run created no
        // Setting.ini or any other file there.
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << name << ": nothing written";
    }
}

} // namespace
