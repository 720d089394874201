/*
 * The constructor builds the period, the count field, the buttons and the grid, and leaves the
 * filter grid open. A subclass adds its own rows to filters and then calls finish once to lay
 * everything out. Tampil checks the count, has the subclass write its query and opens it in the
 * grid. Print, design and export then work from the rows the grid already holds.
 */
#include "RankingWindow.h"

#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "RankingViews.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

// The model is built from m_setup's columns, which works only because m_setup is declared before
// m_model and so is filled first.
RankingWindow::RankingWindow(Setup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_model(new SqlGridModel(m_setup.columns, this))
{
    setWindowTitle(m_setup.caption);
    const ReportPeriod month = ReportPeriod::thisMonth();
    Tgl1 = periodEdit("Tgl1", month.from);
    Tgl2 = periodEdit("Tgl2", month.to);
    EJumlah = named(new QLineEdit(m_setup.initialCount), "EJumlah");
    // Only digits can be typed, so rankingCount sees no sign or fraction. Empty text still gets
    // through and is caught at Tampil.
    EJumlah->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EJumlah));
    BitBtn1 = button("BitBtn1", QStringLiteral("Tampil"));
    BitBtn2 = button("BitBtn2", QStringLiteral("Cetak"));
    BitBtn3 = button("BitBtn3", QStringLiteral("Desain Laporan"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Export To Excel"));
    DBGrid1 = reportGrid("DBGrid1", m_model);
    filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Periode Tanggal")), 0, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(Tgl1);
    period->addWidget(new QLabel(QStringLiteral("s/d")));
    period->addWidget(Tgl2);
    filters->addLayout(period, 0, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &RankingWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &RankingWindow::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &RankingWindow::BitBtn3Click);
    connect(BitBtn6, &QPushButton::clicked, this, &RankingWindow::BitBtn6Click);
}

EnterOrder &RankingWindow::finish()
{
    // The count row goes below every row the subclass added, and the stretch in the column past
    // the last keeps the fields at their own width.
    const int row = filters->rowCount();
    filters->addWidget(new QLabel(m_setup.countCaption), row, 0);
    filters->addWidget(EJumlah, row, 1);
    filters->setColumnStretch(filters->columnCount(), 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn6})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    return EnterOrder::followingTabOrder(this)->onEnter(EJumlah, [this] { BitBtn1Click(); });
}

void RankingWindow::BitBtn1Click()
{
    const std::optional<int> count = rankingCount(EJumlah->text());
    // When the count fails, nothing is queried and the grid keeps its earlier rows.
    if (!count) {
        dialogs().warning(m_setup.emptyCountMessage);
        focusField(EJumlah);
        return;
    }
    writeQuery(periodOf(Tgl1, Tgl2), *count);
    openView(m_model, DBGrid1, sql(), binds());
}

ReportData RankingWindow::printData() const
{
    ReportData data;
    // Printing and designing use the rows from the last Tampil, while the period shown with them
    // is read from the date fields as they are now.
    data.addSource(QStringLiteral("frDBDataSet1"), reportRows(*m_model));
    return data;
}

void RankingWindow::BitBtn2Click()
{
    printReport(this, m_setup.templateName, printData(), periodOf(Tgl1, Tgl2), std::nullopt);
}

void RankingWindow::BitBtn3Click()
{
    designReport(m_setup.templateName, printData(), periodOf(Tgl1, Tgl2));
}

void RankingWindow::BitBtn6Click()
{
    const QString format = QStringLiteral("dd-MM-yy");
    // The proposed file name is the prefix, then both dates as dd-MM-yy joined by "_sd_". Nothing
    // is exported when sheetOfBeside gives no sheet.
    if (const std::optional<GridSheet> sheet = sheetOfBeside(this, m_setup.exportTitle, *m_model))
        exportGridToXlsx(this, *sheet, XlsxSaveDialog::shared(),
                         m_setup.fileNamePrefix + Tgl1->date().toString(format)
                             + QStringLiteral("_sd_") + Tgl2->date().toString(format));
}
