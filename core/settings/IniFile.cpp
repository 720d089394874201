#include "IniFile.h"

#include "FileProblem.h"
#include "WholeFile.h"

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
    // Why a file that is there could not be read; such a file is never written over.
    QString unreadable;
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
    if (!QFileInfo::exists(m_path))
        return;
    QFile file(m_path);
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFileDevice::NoError)
        m_data->unreadable = fileProblemText(file);
    // Without conversion, running out of memory is its only failure.
    else if (m_data->ini.LoadData(text.constData(), size_t(text.size())) < 0)
        m_data->unreadable = QStringLiteral("memori tidak cukup");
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
    setValues({{section, key, value}});
}

void IniFile::setValues(const QList<IniValue> &values)
{
    if (!m_data->unreadable.isEmpty())
        throw std::runtime_error(QStringLiteral("File %1 tidak dapat dibaca: %2. Pengaturan tidak "
                                                "disimpan agar isi file itu tidak hilang.")
                                     .arg(m_path, m_data->unreadable)
                                     .toStdString());
    // The keys go into a copy, which takes this object's place once the file holds them: a
    // write that fails leaves both as they were, with nothing to roll back.
    std::string before;
    m_data->ini.Save(before, true);
    auto next = std::make_unique<Data>();
    // Without conversion, running out of memory is the only failure of these.
    bool whole = next->ini.LoadData(before) >= 0;
    for (const IniValue &v : values)
        whole = whole
                && next->ini.SetValue(v.section.toUtf8().constData(), v.key.toUtf8().constData(),
                                      v.value.toUtf8().constData())
                       >= 0;
    if (!whole)
        throw std::runtime_error(QStringLiteral("File %1 tidak dapat ditulis: memori tidak cukup")
                                     .arg(m_path)
                                     .toStdString());
    // With the byte-order mark the file has always been written with.
    std::string after;
    next->ini.Save(after, true);
    const QString failure = writeWholeFile(m_path, QByteArray::fromStdString(after), OwnerOnly);
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    m_data = std::move(next);
}
