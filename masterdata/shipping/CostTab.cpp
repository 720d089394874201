/*
 * One courier's tab of the shipping calculator. The three search fields narrow m_query and reopen
 * the rate grid. ComputeCost turns the current row, the chosen service and the typed weight into
 * the rate figures and the total. ComputeCost runs after every reopen, row change, service choice
 * and weight change, so the figures follow the grid. Keyboard moves go through the event filter:
 * Down from a search field goes into the grid and Enter in the grid goes to the weight, while
 * Enter in the weight clicks OK.
 */
#include "CostTab.h"

#include "MainState.h"
#include "NamedWidgets.h"
#include "ShippingCost.h"
#include "ShippingRates.h"
#include "SqlGridModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// With ClickFocus these figures are left out of the Tab chain, yet a click can still focus them.
QLineEdit *readOnlyEdit(const QString &name)
{
    auto *e = named(new QLineEdit, name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

} // namespace

// Erp2 is created only when a second rate name is given, and every use checks it for nullptr.
CostTab::CostTab(const QString &courier, const CostTabNames &names, QWidget *parent)
    : QWidget(parent), eCariKota(named(new QLineEdit, names.searches[0])),
      eCarikec(named(new QLineEdit, names.searches[1])),
      Ecaripos(named(new QLineEdit, names.searches[2])), DBGrid(named(new QTableView, names.grid)),
      ComboBox(named(new QComboBox, names.service)), Erp(readOnlyEdit(names.rate)),
      Erp2(names.secondRate.isEmpty() ? nullptr : readOnlyEdit(names.secondRate)),
      Eberat(named(new QLineEdit, names.weight)), Etotal(readOnlyEdit(names.total)),
      BtnOk(plainButton(names.ok.toLatin1().constData(), QStringLiteral("&OK"), this)),
      BtnBatal(plainButton(names.cancel.toLatin1().constData(), QStringLiteral("Batal"), this)),
      m_courier(courier), m_query(rateQueryLines(courier)),
      m_model(new SqlGridModel(rateGridColumns(courier), this))
{
    // The combo's items follow courierServices order, which ComputeCost relies on when it looks
    // the service up by the combo's index.
    for (const CourierService &service : courierServices(courier))
        ComboBox->addItem(service.name);
    ComboBox->setCurrentIndex(0);
    Eberat->setMaxLength(12);
    // The model must be set before selectionModel is connected below, since the view has no
    // selection model until it has a model.
    DBGrid->setModel(m_model);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->applyWidths(DBGrid);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Kota/Kecamatan/Kode Pos")));
    QLineEdit *searches[] = {eCariKota, eCarikec, Ecaripos};
    for (int i = 0; i < 3; ++i) {
        search->addWidget(searches[i]);
        // The filter lets Down in a search field jump into the grid.
        searches[i]->installEventFilter(this);
        // textEdited fires only on typing, not on setText; the captured index tells which search
        // to apply.
        connect(searches[i], &QLineEdit::textEdited, this, [this, i] { searchKeyUp(i); });
    }
    auto *box = new QVBoxLayout(this);
    box->addLayout(search);
    auto *body = new QHBoxLayout;
    body->addWidget(DBGrid, 1);
    body->addWidget(buildFigures());
    box->addLayout(body, 1);

    DBGrid->installEventFilter(this);
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CostTab::ComputeCost);
    connect(ComboBox, &QComboBox::activated, this, &CostTab::ComputeCost);
    connect(Eberat, &QLineEdit::textChanged, this, [this] {
        mainState().FormatThousandsEdit(Eberat);
        ComputeCost();
    });
    connect(Eberat, &QLineEdit::returnPressed, BtnOk, &QPushButton::click);
    // Opening last fills the figures once every widget exists.
    openGrid();
}

QWidget *CostTab::buildFigures()
{
    auto *panel = new QWidget;
    auto *form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Tarif"), ComboBox);
    form->addRow(QStringLiteral("Rp"), Erp);
    if (Erp2)
        form->addRow(QString(), Erp2);
    form->addRow(QStringLiteral("Berat (gr)"), Eberat);
    form->addRow(QStringLiteral("Total"), Etotal);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnBatal);
    form->addRow(buttons);
    return panel;
}

void CostTab::openGrid()
{
    m_model->openAndSelectFirst(DBGrid, mainState().CN1, m_query.sql(), m_query.binds());
    ComputeCost();
}

void CostTab::searchKeyUp(int search)
{
    const QLineEdit *searches[] = {eCariKota, eCarikec, Ecaripos};
    const RateSearch &s = rateSearches()[search];
    m_query.setContains(s.line, s.column, searches[search]->text());
    openGrid();
}

void CostTab::ComputeCost()
{
    const QString zero = QStringLiteral("0");
    // With no rows, every figure shows 0, and Erp2 is skipped when it is absent.
    if (m_model->rowCount() == 0) {
        for (QLineEdit *e : {Erp, Erp2, Etotal}) {
            if (e)
                e->setText(zero);
        }
        return;
    }
    const QModelIndex current = DBGrid->currentIndex();
    // Without a current index, the first row is used.
    const int row = current.isValid() ? current.row() : 0;
    const CourierService &service = courierServices(m_courier).value(ComboBox->currentIndex());
    const auto rate = [&](int column) {
        // The service names its rate column by number, so a rateColumn of 2 reads "tarif2".
        return Money::fromVariant(m_model->value(row, QStringLiteral("tarif%1").arg(column)));
    };
    const Money first = rate(service.rateColumn);
    // A service without a second rate column leaves second as an empty Money.
    const Money second = service.secondRateColumn ? rate(service.secondRateColumn) : Money();
    Erp->setText(first.toDisplay());
    if (Erp2)
        Erp2->setText(second.toDisplay());
    const ChargedWeight weight = chargedWeight(Eberat->text());
    // A weight raised to one kilogram is written back into Eberat first, so the total is computed
    // only from the corrected text.
    if (weight.raisedToOneKg) {
        Eberat->setText(QStringLiteral("1000")); // its change computes again
        return;
    }
    Etotal->setText(shippingCost(service, weight.kg, first, second).toDisplay());
}

bool CostTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the grid is consumed and moves to the weight with its text selected, ready to
        // be typed over.
        if (watched == DBGrid && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Eberat->setFocus(Qt::TabFocusReason);
            Eberat->selectAll();
            return true;
        }
        // The constructor installs this filter only on the grid and the three search fields, so
        // any other watched object here is a search field.
        if (watched != DBGrid && key == Qt::Key_Down) {
            DBGrid->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
