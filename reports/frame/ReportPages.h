#pragma once

#include "ReportViews.h"
#include "ReportWidgets.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The lists the report filters offer.
QStringList categoryValues();
QStringList subCategoryValues(const QString &category);
QStringList userValues();
QStringList salesCodeValues();
QStringList memberValues();
QStringList supplierValues();

// What a report window gives one of its pages besides the view.
struct PageSetup {
    QString templateName;
    QString exportTitle;              // empty: the page has no "Export To Excel"
    bool exportTitleHasPeriod = true; // "<title> <from> s/d <to>"
    // The filter row a print writes to `tlap`; empty: the print writes none.
    std::function<ReportFilterRow()> filterRow = {};
    // A second footer label, the summed quantity: its name and the text before the figure.
    QString quantityLabel = {};
    QString quantityPrefix = {};
    // Enter in the search writes the other filter lines and the period first.
    bool searchWritesFilters = true;
    // Choosing a user reopens the view at once, as a category does.
    bool userReopens = false;
    // The view is shown when the window opens.
    bool openAtCreation = false;
    // The categories are listed afresh on each drop-down instead of once at creation.
    bool categoriesOnDropDown = false;
    ReportPeriod period = ReportPeriod::today();
    // A button beside the search that picks its text (an item code, say) and searches;
    // empty text: nothing was picked.
    std::function<QString(QWidget *parent)> pickSearch = {};
    // The rows of the window's other pages, handed to the template with this page's.
    std::function<void(ReportData &data)> otherSources = {};
};

// The detail page of a report: one row per document line, with the filters the view has,
// a search, count and totals in the footer, print, design and (where set up) export.
class DetailPage : public QWidget {
    Q_OBJECT
public:
    DetailPage(DetailViewPlan plan, PageSetup setup, QWidget *parent = nullptr);

    QDateEdit *Tgl1;
    QDateEdit *Tgl2;
    // The combo of a filter the view has, named as the windows name it (cbMember, cbSupp,
    // cbUser, cbSales, cbcarikategori, cbcarikategori1); nullptr for one it lacks.
    QComboBox *combo(Filter filter) const;
    QComboBox *cbCari = nullptr; // where there is more than one search field
    QLineEdit *ECari;
    // Picks the search text, where set up.
    QPushButton *EcariButton = nullptr;
    QPushButton *BitBtn1;           // Tampil
    QPushButton *BitBtn2;           // Cetak
    QPushButton *BitBtn3;           // Desain
    QPushButton *BitBtn4;           // &Refresh
    QPushButton *BitBtn6 = nullptr; // Export To Excel
    QTableView *DBGrid1;
    QLabel *lbljml;
    QLabel *lbltotal;
    QLabel *quantity = nullptr; // the summed quantity, where set up

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void ECariKeyDown();
    void EcariButtonClick();
    // A category, sub-category (or, where set up, user) chosen: its line, then reopen.
    void comboSelect(Filter filter);

    const SqlGridModel &model() const { return *m_model; }

private:
    void addCombo(Filter filter);
    void writeChoices();
    void reopen();
    // The template's data; with `growing`, the page's rows as they are read.
    ReportData printData(std::shared_ptr<GrowingRows> growing = {}) const;

    DetailView m_view;
    PageSetup m_setup;
    SqlGridModel *m_model;
    ReportQuery m_whole; // the view as last shown, for a print to read whole
    // The view's rows after a row of it as last shown, for a print to read the rest with (set
    // whenever the grid reads batches); and the rows its footer counted.
    std::function<ReportQuery(const QSqlRecord &last)> m_printRest;
    qsizetype m_counted = 0;
    std::map<Filter, QComboBox *> m_combos;
};

// The per-item page: one row per item, summed, with its total in the footer.
struct GlobalSetup {
    PageSetup page;
    QString subCategoryName = QStringLiteral("ComboBox1");
    QString totalName = QStringLiteral("ljual");
    QString totalInitial = QStringLiteral("Total Jual = Rp 0");
    // A print writes the page's combos to `tlap`.
    bool writesFilterRow = true;
};

class GlobalPage : public QWidget {
    Q_OBJECT
public:
    GlobalPage(GlobalViewPlan plan, GlobalSetup setup, QWidget *parent = nullptr);

    QDateEdit *Tgl3;
    QDateEdit *Tgl4;
    QComboBox *CbKategori;
    QComboBox *subCategory;        // ComboBox1, or cbsub
    QComboBox *cbsales1 = nullptr; // the sales report only
    QComboBox *cbuserid;
    QLineEdit *ENama = nullptr;
    QPushButton *BitBtn5; // Tampil
    QPushButton *BitBtn7; // Cetak
    QPushButton *BitBtn8; // Desain Laporan
    QPushButton *BitBtn9; // Export To Excel
    QTableView *DBGrid2;
    QLabel *lblJumlah;
    QLabel *total; // ljual, or lblbeli

    void BitBtn5Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();

    // The combos as the filter row holds them.
    ReportFilterRow filterRow() const;
    const SqlGridModel &model() const { return *m_model; }

private:
    ReportData printData() const;

    GlobalView m_view;
    GlobalSetup m_setup;
    SqlGridModel *m_model;
    ReportQuery m_whole; // the view as last shown, for a print to read whole
};
