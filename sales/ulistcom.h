#pragma once

#include "RefreshingComboBox.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QPushButton;

// The names of the system's serial ports, in the order the system lists them.
QStringList systemSerialPorts();

// Picks a serial port for the customer pole display: one the system lists or a typed
// port path (such as /dev/serial/by-id/...). The caller reads the text of ComboBox1
// after the modal show; an empty text means no choice.
class TFListCom : public QDialog {
    Q_OBJECT
public:
    explicit TFListCom(QWidget *parent = nullptr,
                       std::function<QStringList()> ports = systemSerialPorts);

    RefreshingComboBox *ComboBox1;
    QPushButton *BitBtn1; // "&Pilih"

    // The port chosen or typed, without surrounding blanks; empty for none.
    QString chosenPort() const;
};
