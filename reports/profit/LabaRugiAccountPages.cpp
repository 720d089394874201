/*
 * Two profit report pages, each owning a SqlGridModel shown in one grid and keeping the period it
 * last read. The show button reads the view (ProfitMonthPage: the year typed; ProfitGlobalPage:
 * the date range, with the footer total summed from the rows). Print, design and export then use
 * the grid's rows with that stored period. The period changes only when openView returns true, so
 * dates changed but never shown do not label what is printed.
 */
#include "LabaRugiLayout.h"
#include "LabaRugiPages.h"

#include "DbError.h"
#include "DialogService.h"
#include "GridSheetOf.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "ReportWidgets.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ProfitMonthPage::ProfitMonthPage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(monthlyProfitColumns(), this))
{
    Edit2 = named(new QLineEdit, "Edit2");
    // At most four characters, a year; whether the text is usable is left to firstMonthOf.
    Edit2->setMaxLength(4);
    Button1 = button("Button1", QStringLiteral("Tampil"));
    BitBtn9 = button("BitBtn9", QStringLiteral("Cetak"));
    BitBtn10 = button("BitBtn10", QStringLiteral("Desain Laporan"));
    BitBtn11 = button("BitBtn11", QStringLiteral("Export To Excel"));
    DBGrid2 = reportGrid("DBGrid2", m_model);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(captionedRow({{QStringLiteral("Tahun"), Edit2},
                                    {{}, Button1},
                                    {{}, BitBtn9},
                                    {{}, BitBtn10},
                                    {{}, BitBtn11}}));
    layout->addWidget(DBGrid2, 1);

    connect(Button1, &QPushButton::clicked, this, &ProfitMonthPage::Button1Click);
    connect(BitBtn9, &QPushButton::clicked, this, &ProfitMonthPage::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &ProfitMonthPage::BitBtn10Click);
    connect(BitBtn11, &QPushButton::clicked, this, &ProfitMonthPage::BitBtn11Click);
}

void ProfitMonthPage::Button1Click()
{
    // An empty optional means the text gives no year: the user is warned and the grid is left as
    // it was, no read started.
    const std::optional<QDate> first = firstMonthOf(Edit2->text());
    if (!first) {
        dialogs().warning(QStringLiteral("Tahun : ") + Edit2->text()
                          + QStringLiteral(" tidak valid!"));
        return;
    }
    const ReportQuery query = monthlyProfitQuery(*first, mainState().CN1.dialect());
    // m_first changes only after a successful read; a failed or stopped read empties the grid but
    // leaves the print period at the year last shown.
    if (openView(m_model, DBGrid2, query.sql, query.binds))
        m_first = *first;
}

ReportPeriod ProfitMonthPage::shownYear() const
{
    // Before any successful read, the year comes from firstMonthOf on an empty text. The period
    // ends the day before the same month a year on: a first of March gives the last of February of
    // the next year.
    const QDate first = m_first.isValid() ? m_first : *firstMonthOf(QString());
    return {first, first.addMonths(12).addDays(-1)};
}

ReportData ProfitMonthPage::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBDataSet2"), reportRows(*m_model));
    data.setVariable(QStringLiteral("tahun"), Edit2->text());
    return data;
}

void ProfitMonthPage::BitBtn9Click()
{
    printReport(this, QStringLiteral("LabaRugiTahun"), printData(), shownYear(), std::nullopt);
}

void ProfitMonthPage::BitBtn10Click()
{
    designReport(QStringLiteral("LabaRugiTahun"), printData(), shownYear());
}

void ProfitMonthPage::BitBtn11Click()
{
    // The export runs only when sheetOfBeside gives a sheet; the typed year goes into both the
    // sheet's title and the file name.
    if (const std::optional<GridSheet> sheet = sheetOfBeside(
            this, QStringLiteral("Laba Rugi Penjualan Per Bulan Tahun ") + Edit2->text(), *m_model))
        exportGridToXlsx(this, *sheet, XlsxSaveDialog::shared(),
                         QStringLiteral("Laba_rugi_") + Edit2->text());
}

ProfitGlobalPage::ProfitGlobalPage(QWidget *parent)
    : QWidget(parent), m_model(new SqlGridModel(globalProfitColumns(), this))
{
    const ReportPeriod month = ReportPeriod::thisMonth();
    Tgl7 = periodEdit("Tgl7", month.from);
    Tgl8 = periodEdit("Tgl8", month.to);
    Button7 = button("Button7", QStringLiteral("Tampil"));
    BitBtn13 = button("BitBtn13", QStringLiteral("Export To Excel"));
    BitBtn14 = button("BitBtn14", QStringLiteral("Cetak"));
    BitBtn15 = button("BitBtn15", QStringLiteral("Desain Laporan"));
    DBGrid5 = reportGrid("DBGrid5", m_model);
    Label21 = footerLabel("Label21", QStringLiteral("Total Rp"));
    // Starts as this month, so print and design have a period before the first Tampil.
    m_shown = month;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(captionedRow({{QStringLiteral("Periode Tanggal"), Tgl7},
                                    {QStringLiteral("s/d"), Tgl8},
                                    {{}, Button7},
                                    {{}, BitBtn13},
                                    {{}, BitBtn14},
                                    {{}, BitBtn15}}));
    layout->addWidget(DBGrid5, 1);
    layout->addWidget(Label21);

    connect(Button7, &QPushButton::clicked, this, &ProfitGlobalPage::Button7Click);
    connect(BitBtn13, &QPushButton::clicked, this, &ProfitGlobalPage::BitBtn13Click);
    connect(BitBtn14, &QPushButton::clicked, this, &ProfitGlobalPage::BitBtn14Click);
    connect(BitBtn15, &QPushButton::clicked, this, &ProfitGlobalPage::BitBtn15Click);
}

void ProfitGlobalPage::Button7Click()
{
    const ReportPeriod period = periodOf(Tgl7, Tgl8);
    const ReportQuery query = globalProfitQuery(period, mainState().CN1.dialect());
    const FooterFigures footer({{Label21, QStringLiteral("Total Rp ")}});
    // Emptied before the read, so a failing read leaves no total of an earlier period beside the
    // emptied grid.
    footer.empty();
    if (!openView(m_model, DBGrid5, query.sql, query.binds))
        return;
    m_shown = period;
    // The total of the rows shown: summed here, not read over the period a second time.
    Money total;
    // Each row's laba is added as Money from its variant value: rows of 1500 and 2000 give 3500,
    // shown after "Total Rp ".
    for (int row = 0; row < m_model->rowCount(); ++row)
        total += Money::fromVariant(m_model->value(row, QStringLiteral("laba")));
    footer.show({total.toDisplay()});
}

// What the print shows is what the grid shows, with the period it was shown for.
ReportData ProfitGlobalPage::printData() const
{
    ReportData data;
    data.addSource(QStringLiteral("frDBDataSet5"), reportRows(*m_model));
    return data;
}

void ProfitGlobalPage::BitBtn13Click()
{
    // The footer label's current text goes to sheetOfBeside with the rows, so the export carries
    // the total the page shows, under a title naming the stored period.
    if (const std::optional<GridSheet> sheet =
            sheetOfBeside(this, periodTitle(QStringLiteral("Laba Global"), m_shown), *m_model,
                          {1, 1, {Label21->text()}}))
        exportGridToXlsx(this, *sheet);
}

void ProfitGlobalPage::BitBtn14Click()
{
    // std::nullopt: this page keeps no filter row, so only the period is written to tperiode.
    printReport(this, QStringLiteral("LabaGlobal"), printData(), m_shown, std::nullopt);
}

void ProfitGlobalPage::BitBtn15Click()
{
    designReport(QStringLiteral("LabaGlobal"), printData(), m_shown);
}
