#pragma once

#include <QDialog>

class QTableWidget;
class QTableWidgetItem;

// The rights editor: levels 2 to 5 per right, written as soon as a box is ticked.
class TFHakses : public QDialog {
    Q_OBJECT
public:
    explicit TFHakses(QWidget *parent = nullptr);

    QTableWidget *DBGrid1; // "Aplikasi", then one check column per level

    // A tick changed: the level's cell of that right is written at once.
    void DBGrid1CellChanged(QTableWidgetItem *item);

private:
    void FormShow();
};
