#pragma once

#include "FooterFigures.h"
#include "MainState.h"
#include "QueryLines.h"
#include "ReportData.h"
#include "SqlGridModel.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// A grid's rows (read with makeFromRowsBeside) for a template: every field of the query,
// amounts as exact decimals; short once the user stopped the work.
RowSource gridRows(const RowStore &rows, WorkProgress &progress);

// A list of saved documents of one kind for a period, searchable, with the lines of the
// selected one below, its count and total; each browser adds edit, delete, print, export,
// list template and title sorting as it has them.
class DocumentBrowser : public QWidget {
    Q_OBJECT
public:
    struct Search {
        QString caption;
        QString column; // the typed text is looked for anywhere in it
    };
    // A combo of values of one column; its first choice lists every value.
    struct ChoiceFilter {
        QString objectName;
        QString label;
        int line;
        QString column;
        QStringList choices;
    };
    // "Tipe Bayar": every document, or those paid in full ("Lunas") or on credit ("Tempo").
    static ChoiceFilter payTypeFilter(int line);
    // The list's statement: "select .. where 1=1", as many filter lines, numbered from 1 and
    // each "and 1=1" until set, and the ordering.
    struct ListQuery {
        QString select;
        int filterLines;
        QString order;
    };
    struct Setup {
        QString objectName;
        QString caption;
        QString masterTitle;
        QString detailTitle;
        ListQuery list;
        int dateLine;
        QString dateColumn;
        int searchLine;
        int orderLine; // -1: titles do not sort
        QList<Search> searches;
        QList<GridColumn> masterColumns;
        QString numberField;
        QString valueField;
        // The lines' "select .. where 1=1": the selected document's lines in the order they
        // were written; empty: no lines grid.
        QString detailSelect;
        QString detailKey; // the lines' column holding the document number
        QList<GridColumn> detailColumns;
        QString exportTitle;         // empty: no export
        bool *changedFlag = nullptr; // polled every second; set means refresh
        // The footer's total is this followed by the amount.
        QString totalLabel = QStringLiteral("Total = Rp ");
        // "select sum(..) from .. where 1=1 ..": the footer's total, followed by the filter
        // lines and bound like the list; empty: the listed rows' valueField added up.
        QString totalSql{};
        // The browser fills its footer itself (showListTotals) once it is built: the list
        // opened while the base is built reads none, its overrides not being called yet.
        bool ownFooter = false;
        std::optional<ChoiceFilter> choiceFilter{};
        // Documents kept in versions (status "sts"): the rows are coloured by status, the
        // check box "Tampil Sederhana", ticked at start, lists the current versions alone
        // through this filter line, and edit and "Batalkan" act only on a current version,
        // listed again first. -1: the documents have no versions.
        int versionsLine = -1;
        bool searchAsYouType = false;
        bool selectFirst = false; // after opening, the first document is selected, else the last
        QString listTemplate{};   // "Cetak" and "Desain" of the list; empty: none
        QString periodLabel = QStringLiteral("Tanggal");
        QString noSelection = QStringLiteral("Nomor Transaksi belum dipilih!");
        int exportTitleRow = 2; // the export's column titles; 1 in a few browsers
        // Esc presses the delete or cancel button: the stock browsers only, where a shop
        // expects it; elsewhere Esc must not start a cancellation.
        bool escapeDeletes = false;
        // The list read a page at a time as it is scrolled, in the order of this field of the
        // select and then of numberField (unique), where a period holds too many documents
        // to read whole; empty: read whole in the list's order.
        QString pageOrderField{};
        // The list's first table alone, " from tjual_m a where 1=1": what its count and sums
        // read where no filter in force names a joined table; empty: the list's joins.
        QString leanFrom{};
    };

    QDateEdit *Tgl1;
    QDateEdit *Tgl2;
    QComboBox *cbCari;
    QLineEdit *ECari;
    QTableView *DBGrid1;
    QTableView *DBGrid2;
    QLabel *Label6;
    QLabel *Label7;
    QPushButton *BtnEdit;
    QPushButton *BtnHapus;
    QPushButton *BtnCetak;
    QPushButton *BtnExport;
    QPushButton *BtnCetakDaftar;
    QPushButton *BtnDesain;
    QComboBox *cbFilter = nullptr;  // the choice filter's combo, when the browser has one
    QCheckBox *CheckBox1 = nullptr; // "Tampil Sederhana", when the documents have versions

    SqlGridModel *masterModel() const { return m_master; }
    SqlGridModel *detailModel() const { return m_detail; }
    // Reopens the list with the period, filters and search in force.
    void OpenMaster();
    // The list's statement and values as they stand (the benchmark runs them bare).
    QString listSql() const { return m_query.sql(); }
    Binds listBinds() const;
    // "select .. from .. where 1=1 .." followed by the list's filter lines, and its values.
    QString filteredStatement(const QString &head) const;
    Binds filterBinds() const;
    // Told each statement of the footer's sums, on the window's thread, before it runs;
    // tests count the reads of a footer with it. Empty: nothing is told.
    static std::function<void(const QString &sql)> &sumsWatch();
    // Reopens the list and selects the document of the number again, wherever it now is;
    // returns whether it is still listed.
    bool Refresh(const QString &number);
    // Refreshes the list when its flag is set, and clears the flag; the timer calls it
    // every second. While the list is being opened it waits.
    void PollChanged();
    // Enter in the search text.
    void ECariEnter();
    // Empties the search text and lists the period without it.
    void ClearSearch();
    // The number of the selected document; empty when none.
    QString selectedNumber() const;
    // A field of the selected document; null when none is selected.
    QVariant selectedValue(const QString &field) const;
    void BtnEditClick();
    void BtnHapusClick();
    void BtnCetakClick();
    void BtnExportClick();
    void BtnCetakDaftarClick();
    void BtnDesainClick();
    void TitleClick(int column);
    // What the list template reads: the sources "master" (every field of the list) and
    // "detail" (the selected document's lines), the period and the shop's name.
    // The list's print data, read beside the window (makeFromRowsBeside); nothing when the
    // user stopped it or the read failed.
    std::optional<ReportData> listData();

protected:
    DocumentBrowser(Setup setup, QWidget *parent);

    // The browser's own actions on the selected document; a button shows only where its
    // action is given.
    virtual void editDocument(qint64 number) { Q_UNUSED(number); }
    virtual void deleteDocument(qint64 number) { Q_UNUSED(number); }
    virtual void printDocument(qint64 number) { Q_UNUSED(number); }
    // Whether the user may edit and delete; the buttons do nothing otherwise.
    virtual bool mayChange() const { return true; }
    // Whether the user may delete, where that takes a right of its own.
    virtual bool mayDelete() const { return mayChange(); }
    // Called whenever another document, or none, is selected.
    virtual void documentSelected() {}
    // Opens a new entry window of the kind on the saved document for an edit, through the
    // window opener, so logout, a restore and exit reach it; its save needs the edit right
    // named. Where its openForEdit tells that the document did not load, nothing opens.
    template <typename Window> static void editInNewWindow(qint64 number, const QString &editRight)
    {
        mainState().OpenWindow(OpenWay::Entry, SaveRight{{}, editRight}, [number]() -> QWidget * {
            auto *window = new Window;
            if constexpr (std::is_void_v<decltype(window->openForEdit(number))>) {
                window->openForEdit(number);
            } else if (!window->openForEdit(number)) {
                delete window;
                return nullptr;
            }
            return window;
        });
    }
    // Whether the selected document is a current version; false when none is selected.
    bool selectedIsCurrent() const;
    // Lists the document again and tells whether it is still a current version; when it is
    // not, edit and delete are disabled.
    bool stillCurrent(qint64 number);
    void offer(QPushButton *button);
    // Where a browser's own buttons go: the button row under the period and the search.
    void addButton(QPushButton *button);
    // A further filter beside the period, with its label.
    void addFilter(const QString &label, QWidget *widget);
    // A further text of the footer, after the count.
    void addFooter(QWidget *widget);
    // Beside the lines grid, right of it (a sale's payments, say).
    void addBesideDetail(class QLayout *layout);
    // Sets a filter line of the list (its value bound) and reopens the list.
    void setFilter(int line, const QString &condition, const QVariant &value = {});
    // One aggregate row: "select sum(..),.. from .. where 1=1 ..", followed by the list's
    // filter lines and bound like the list; read beside the window where the list is paged,
    // nothing when the user stopped that read (the footer stays as it was).
    std::optional<QSqlRecord> sumsOverList(const QString &select);
    // The setup's leanFrom where the filters in force name no table but "a", else `joined`:
    // the from clause of the list's sums, which the joins never change.
    QString sumsFrom(const QString &joined) const;
    // Fills the footer's totals after the list was opened.
    void showListTotals();
    // The footer's labels, each with its caption; by default the setup's total.
    virtual FooterFigures footer() const;
    // "select sum(..),.. from .. where 1=1 ..": the footer's one aggregate row, an amount for
    // each label of footer() in their order, followed by the list's filter lines; by default
    // the setup's totalSql. Empty: the listed rows' valueField added up.
    virtual QString footerSelect() const;

private:
    // A filter line that lets every row through.
    inline static const QString NoFilter = QStringLiteral("and 1=1");

    static QStringList listLines(const ListQuery &list);
    void buildLayout();
    void buildFilters();
    void buildVersionFilter();
    void openDetail();
    void showSelected();
    void showTotals(bool readFooter);
    // The footer's amounts, one from each field of its aggregate row.
    static void showSums(const FooterFigures &figures, const QSqlRecord &sums);
    Binds periodBindings() const;
    void selectRow(int row);
    // Opens the list (around the document of the number where it is paged) and selects that
    // document, else the first or last; whether it is listed.
    bool openAndSelect(const QString &number, bool readFooter = true);
    // Selects the listed document of the number, else the first or last; whether it is listed.
    bool selectListed(const QString &number);
    bool isPaged() const { return !m_setup.pageOrderField.isEmpty(); }
    PagedQuery pagedList() const;

    Setup m_setup;
    QueryLines m_query;
    QueryLines m_lines;
    SqlGridModel *m_master;
    SqlGridModel *m_detail;
    // A paged list's order, as its titles were last clicked.
    QString m_pageOrder;
    bool m_pageDescending = false;
    bool m_opening = false; // the list is being opened: its footer may be read beside
    QTimer m_poll;
    class QHBoxLayout *m_buttons = nullptr;
    class QHBoxLayout *m_footer = nullptr;
    class QHBoxLayout *m_detailRow = nullptr;
    class QHBoxLayout *m_filters = nullptr;
};
