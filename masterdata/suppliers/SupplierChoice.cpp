/*
 * Fills a combo box with supplier codes from tsupplier in code order. A label shows the chosen
 * code's name, taken from a hash read once at construction, and choose() adds a code picked
 * elsewhere. The object's parent is the combo box, so it goes with it.
 */
#include "SupplierChoice.h"

#include "Database.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>

SupplierChoice::SupplierChoice(Database &db, QComboBox *codes, QLabel *name)
    : QObject(codes), m_codes(codes), m_name(name)
{
    QSqlQuery q = db.exec(
        QStringLiteral("select kodesupplier,namasupplier from tsupplier order by kodesupplier"));
    while (q.next()) {
        m_codes->addItem(q.value(0).toString());
        m_names.insert(q.value(0).toString(), q.value(1).toString());
    }
    connect(m_codes, &QComboBox::currentTextChanged, this, &SupplierChoice::showName);
    // The first addItem changed the current text before the connect, so the label is set here by
    // hand.
    showName();
}

QString SupplierChoice::code() const
{
    return m_codes->currentText().trimmed();
}

void SupplierChoice::showName()
{
    m_name->setText(m_names.value(code(), QStringLiteral("-")));
}

void SupplierChoice::choose(const QString &code, const QString &name)
{
    m_names.insert(code, name);
    if (m_codes->findText(code) < 0)
        m_codes->addItem(code); // added in the picker since the list was read
    m_codes->setCurrentIndex(m_codes->findText(code));
    showName();
}
