/*
 * Builds the member rating window on top of RankingWindow, adding a category filter, an item code
 * with a picker button and a name label, and a sale status list. The item code can be filled from
 * the picker or confirmed with Enter. Both paths write the code into the field and the item's name
 * into Label6. When the query is written, the filter values are copied into the MemberRatingView,
 * which supplies sql() and binds() to the base window.
 */
#include "uratingmember.h"

#include "ItemRecord.h"

#include "DialogService.h"
#include "EnterOrder.h"
#include "MainState.h"
#include "NamedWidgets.h"
#include "ReportPages.h"
#include "ulistbarang.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

// The base window gets its titles, a default count of 20 and the view's columns, in the order its
// setup record expects.
TFRatingMember::TFRatingMember(QWidget *parent)
    : RankingWindow({QStringLiteral("Rating Member"), QStringLiteral("Jumlah Rating"),
                     QStringLiteral("20"), QStringLiteral("Jumlah rating tidak boleh kosong!"),
                     QStringLiteral("RatingMember"), QStringLiteral("Rating Member"),
                     QStringLiteral("Rating_Global_member_"), MemberRatingView::columns()},
                    parent)
{
    CbKategori = filterCombo("CbKategori", categoryValues());
    Ekode = named(new QLineEdit, "Ekode");
    EkodeButton = named(new QToolButton, "EkodeButton");
    EkodeButton->setText(QStringLiteral("..."));
    Label6 = named(new QLabel(QStringLiteral("???")), "Label6");
    cbpromo = named(new QComboBox, "cbpromo");
    cbpromo->addItems(MemberRatingView::saleStatuses());
    filters->addWidget(new QLabel(QStringLiteral("Kategori")), 1, 0);
    filters->addWidget(CbKategori, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Kode Barang")), 2, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(Ekode);
    code->addWidget(EkodeButton);
    filters->addLayout(code, 2, 1);
    filters->addWidget(Label6, 2, 2);
    filters->addWidget(new QLabel(QStringLiteral("Status Jual")), 3, 0);
    filters->addWidget(cbpromo, 3, 1);
    // Enter in the code field looks the typed code up; the button opens the picker instead.
    finish().onEnter(Ekode, [this] { EkodeKeyDown(); });
    connect(EkodeButton, &QToolButton::clicked, this, &TFRatingMember::EkodeButtonClick);
}

void TFRatingMember::EkodeButtonClick()
{
    TFListBarang picker(this);
    picker.exec();
    // When the picker returns no code, the field and the label keep their previous text.
    if (picker.ItemCode.isEmpty())
        return;
    Ekode->setText(picker.ItemCode);
    Label6->setText(picker.ItemName);
}

void TFRatingMember::EkodeKeyDown()
{
    // Looks the code up on the main connection; on a hit the field is rewritten with the code as
    // stored, so later filtering matches it exactly.
    const std::optional<ItemRecord> item = readItem(mainState().CN1, Ekode->text());
    if (!item) {
        dialogs().warning(QStringLiteral("Kode Barang tidak ditemukan!"));
        return;
    }
    Ekode->setText(item->kodebrg);
    Label6->setText(item->namabrg);
}

void TFRatingMember::writeQuery(const ReportPeriod &period, int count)
{
    m_view.setCategory(CbKategori->currentText());
    // The view compares codes exactly: take the code as the item stores it.
    QString code = Ekode->text().trimmed();
    // A code that is not found is still passed on as typed (trimmed), and an empty field passes an
    // empty code.
    if (!code.isEmpty())
        if (const std::optional<ItemRecord> item = readItem(mainState().CN1, code))
            code = item->kodebrg;
    m_view.setItem(code);
    m_view.setSaleStatus(cbpromo->currentText());
    // The form of the period condition depends on the main connection's SQL dialect.
    m_view.setPeriod(period, mainState().CN1.dialect());
    m_view.setCount(count);
}
