#pragma once

#include "LinesModel.h"
#include "Payroll.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class SalaryDelegate;

// "Penggajian Pegawai": the employees of a position listed with salary 0, each salary
// typed into the grid while the total follows, saved as one run with its central copies;
// a saved run loaded from the payroll browser is saved again under its number and date.
// F8 removes a line, F9 saves, F10 closes.
class TFPenggajian final : public QWidget {
    Q_OBJECT
public:
    explicit TFPenggajian(QWidget *parent = nullptr);

    QComboBox *cbJabatan;
    QGroupBox *GNobeli;
    QLineEdit *eNoTrx;
    QDateEdit *Tanggal;
    QTableView *DBGrid1;
    QLineEdit *ETGaji;
    QPushButton *BtnHapus;
    QPushButton *BtnSimpan;
    QPushButton *BtnKeluar;

    // Replaces the lines by the employees of the position.
    void cbJabatanSelect(const QString &position);
    // Loads a saved run for editing, as the browser's "Edit" does.
    void openForEdit(qint64 number);
    void DeleteLine();
    void BtnSimpanClick();
    int lineCount() const { return int(m_model.lines().size()); }
    // The salaries added up, a salary still being typed included.
    Money TotalSalary() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void RecalcTotal();
    void takeTypedSalary();
    void nextSalary(int row);
    void editSalary(int row);
    void resetRun();
    PayrollRun currentRun() const;

    LinesModel<PayrollLine> m_model;
    SalaryDelegate *m_salaries;
    qint64 m_loaded = 0;
    bool m_hidMain = false;
};
