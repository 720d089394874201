#include "IniFile.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>

// UTF-8 text needs no conversion; the wide-character variant is not used.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

struct IniFile::Data {
    CSimpleIniA ini{true, false, false};
};

QString IniFile::pathIn(const QString &folder)
{
    const QDir dir(folder);
    const QString preferred = dir.filePath(QStringLiteral("Setting.ini"));
    const QString lower = dir.filePath(QStringLiteral("setting.ini"));
    if (!QFileInfo::exists(preferred) && QFileInfo::exists(lower))
        return lower;
    return preferred;
}

IniFile::IniFile(QString path) : m_path(std::move(path)), m_data(std::make_unique<Data>())
{
    if (QFileInfo::exists(m_path))
        m_data->ini.LoadFile(QFile::encodeName(m_path).constData());
}

IniFile::~IniFile() = default;

QString IniFile::value(const QString &section, const QString &key) const
{
    const char *text =
        m_data->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), "");
    return QString::fromUtf8(text);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    m_data->ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                         value.toUtf8().constData());
    save();
}

void IniFile::save()
{
    const QByteArray name = QFile::encodeName(m_path);
    const bool existed = QFileInfo::exists(m_path);
    if (!existed) {
        // Create it owner-only before any password reaches it.
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error(
                QStringLiteral("Tidak dapat menulis %1").arg(m_path).toStdString());
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (m_data->ini.SaveFile(name.constData()) < 0)
        throw std::runtime_error(
            QStringLiteral("Tidak dapat menulis %1").arg(m_path).toStdString());
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
