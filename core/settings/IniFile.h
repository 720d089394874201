#pragma once

#include <QString>

#include <memory>

// Setting.ini: section and key names without regard to letter case, values kept raw,
// unknown keys and comments kept on write. The file holds passwords, so it is written
// readable by its owner only.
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
    // Writes the key at once, as every writer of the settings does.
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    struct Data;
    void save();

    QString m_path;
    std::unique_ptr<Data> m_data;
};
