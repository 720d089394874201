#pragma once

#include "QueryLines.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QTableView;
class SqlGridModel;

// "History Pindah Stok": the moves between shop and warehouse of a period, searched by item
// name while typing. Moves of items that no longer exist are not listed.
class Tfhistoryps final : public QWidget {
    Q_OBJECT
public:
    explicit Tfhistoryps(QWidget *parent = nullptr);

    QDateEdit *tgl1;
    QDateEdit *tgl2;
    QLineEdit *ecari;
    QTableView *DBGrid1;

    SqlGridModel *gridModel() const { return m_model; }

    void Tgl1Change();
    void ecariChange();

private:
    void openGrid();

    QueryLines m_query;
    SqlGridModel *m_model;
};
