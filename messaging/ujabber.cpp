#include "ujabber.h"

#include <QFormLayout>
#include <QLineEdit>

TFJabber::TFJabber(QWidget *parent)
    : QWidget(parent), Eid(new QLineEdit(this)), ehost(new QLineEdit(this)),
      Epass(new QLineEdit(this))
{
    Eid->setObjectName(QStringLiteral("Eid"));
    ehost->setObjectName(QStringLiteral("ehost"));
    Epass->setObjectName(QStringLiteral("Epass"));
    Epass->setEchoMode(QLineEdit::Password);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("ID"), Eid);
    form->addRow(QStringLiteral("Host"), ehost);
    form->addRow(QStringLiteral("Password"), Epass);
}
