#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class Database;
class QComboBox;
class QLabel;

// A drop-down of every supplier code, in code order (the first chosen), with a label that
// shows the chosen supplier's name ("-" for none or an unknown code). The names are read
// with the codes, once.
class SupplierChoice final : public QObject {
public:
    SupplierChoice(Database &db, QComboBox *codes, QLabel *name);

    QString code() const;
    // Shows the name of the code now in the box ("-" for an unknown one).
    void showName();
    // Puts a supplier chosen elsewhere (the picker) into the box and its name into the label.
    void choose(const QString &code, const QString &name);

private:
    QComboBox *m_codes;
    QLabel *m_name;
    QHash<QString, QString> m_names;
};
