#pragma once

#include "QueryLines.h"

#include <QDialog>
#include <QJsonObject>
#include <QList>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QTabWidget;
class QTableView;
class SqlGridModel;
class THTTPGet;

// "List Pending Order": the parked sales of one kind, searched, deleted or chosen; the tab
// "Online" lists the branch's parked sales at the central database and takes one over. The
// sales window shows it modally and reads ChosenNumber (empty: nothing chosen).
class TFListPending final : public QDialog {
    Q_OBJECT
public:
    explicit TFListPending(QWidget *parent = nullptr);

    QString DocumentKind = QStringLiteral("PENJUALAN");
    QString ChosenNumber;

    QTabWidget *PageControl1;
    QComboBox *cbCari;
    QLineEdit *ECari;
    QPushButton *BitBtn1; // "&Refresh"
    QPushButton *BitBtn2; // "Hapus"
    QPushButton *BitBtn3; // close
    QTableView *DBGrid1;
    QTableView *DBGrid2;
    QLabel *Label7;
    // Tab "Online".
    QPushButton *BitBtn5; // "Tampil"
    QComboBox *cbCari1;
    QLineEdit *ECari1;
    QPushButton *BitBtn6; // "Refresh"
    QTreeWidget *lv1;
    QTreeWidget *lv2;
    QLabel *lbljumlah;
    QLabel *Label2;
    QPushButton *Button1;       // "Tampil Detil"
    QPushButton *Button2;       // "Pilih"
    QProgressBar *ProgressBar1; // fills while a request waits for its reply
    QTimer *Timer1;

    SqlGridModel *masterModel() const { return m_master; }
    SqlGridModel *detailModel() const { return m_detail; }

    void FormShow();
    void ECariKeyDown();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1KeyDown();
    void DBGrid1TitleClick(int column);
    void BitBtn5Click();
    void ECari1KeyDown();
    void lv1SelectItem();
    void Button1Click();
    void Button2Click();
    // The reply of a request; one that answers another request than the last is dropped.
    void OnRemoteReply(const QString &reply);
    // A step of the progress bar, full after five seconds.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildLocal();
    QWidget *buildOnline();
    void FetchRemote(const QString &statement);
    void clearRemoteList();
    // Empties lv2 and drops a line request still out, so no sale shows another's lines.
    void dropLines();
    void openMaster();
    void DataSource1DataChange();
    QString currentNumber() const;

    QueryLines m_query;
    SqlGridModel *m_master;
    SqlGridModel *m_detail;
    QString m_requestId;          // the last request's id; only its reply is shown
    QPointer<THTTPGet> m_request; // the last request, until it is answered
    QString m_linesOf; // the selected sale whose lines lv2 shows or awaits; empty: none asked
    QList<QJsonObject> m_headers; // the rows of lv1
    QList<QJsonObject> m_lines;   // the rows of lv2
};
