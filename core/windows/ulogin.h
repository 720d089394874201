#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The login dialog: on a correct password it sets the logged-in user of the main state
// and closes; a wrong entry keeps it open with the focus on the field to correct.
class TFLogin : public QDialog {
    Q_OBJECT
public:
    explicit TFLogin(QWidget *parent = nullptr);

    QLineEdit *dbUserID;
    QLineEdit *dbPassword;
    QPushButton *BitBtn2; // Login
    QPushButton *BitBtn1; // Batal

    void BitBtn2Click();
    void BitBtn1Click();
};
