#include "ProgramRun.h"

#include <QProcess>

ProgramRun runProgram(const QStringList &arguments, const QProcessEnvironment &environment,
                      const QByteArray &input)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VERDAN_PROGRAM), arguments);
    program.write(input);
    program.closeWriteChannel();
    if (!program.waitForFinished(60000))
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
