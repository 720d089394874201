#include "ProgramRun.h"

#include <QProcess>

ProgramRun runProgram(const QStringList &arguments, const QProcessEnvironment &environment,
                      const QByteArray &input, const QString &folder)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VERDAN_PROGRAM), arguments);
    program.write(input);
    program.closeWriteChannel();
    // No limit of its own: an upgrade on a busy machine takes what it takes, and ctest's
    // time-out ends a run that hangs.
    if (!program.waitForFinished(-1))
        return {};
    return {program.exitCode(), QString::fromUtf8(program.readAll())};
}

QProcessEnvironment withoutPasswords()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"VERDAN_DB_PASSWORD"_qs);
    environment.remove(u"VERDAN_ADMIN_PASSWORD"_qs);
    return environment;
}
