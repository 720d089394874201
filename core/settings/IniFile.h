#pragma once

#include <QList>
#include <QString>

#include <memory>

struct IniValue {
    QString section;
    QString key;
    QString value;
};

// Setting.ini: section and key names without regard to letter case, values kept raw,
// unknown keys and comments kept on write. The file holds passwords, so it is written
// readable by its owner only. It is written whole or not at all, and never over a file that
// is there but could not be read (its values then read empty).
class IniFile {
public:
    // "Setting.ini" in the folder; an existing "setting.ini" is read when it is absent.
    static QString pathIn(const QString &folder);

    explicit IniFile(QString path);
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const QString &path() const { return m_path; }
    QString value(const QString &section, const QString &key) const;
    // Writes the key at once, as every writer of the settings does. Throws
    // std::runtime_error, saying why, when the file cannot be written or could not be read;
    // the file and this object then keep what they held.
    void setValue(const QString &section, const QString &key, const QString &value);
    // The keys of one save in one write: the file takes all of them or none.
    void setValues(const QList<IniValue> &values);

private:
    struct Data;

    QString m_path;
    std::unique_ptr<Data> m_data;
};
