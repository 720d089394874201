/*
 * Builds the "Data Ongkir" window as two RateTab pages, POS and JNE, which differ only in the
 * RateTabSetup each is given. The setups hold the object names, rate captions, the postal code
 * left after a save and the clear-all question.
 */
#include "udataongkir.h"

#include "NamedWidgets.h"
#include "RateTab.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

RateTabSetup posSetup()
{
    // POS names carry no suffix or lower numbers and JNE names a 1 or higher numbers, so no two
    // widgets of the window share an object name.
    return {QStringLiteral("POS"),
            {u"EKota"_qs, u"EKec"_qs, u"Ekodepos"_qs, u"Etarif1"_qs, u"Etarif2"_qs, u"Etarif3"_qs},
            {u"Kilat"_qs, u"Ekonomi 1-3"_qs, u"Ekonomi > 3"_qs},
            {u"BtnSimpan"_qs, u"BtnHapus"_qs, u"BitBtn4"_qs, u"BitBtn3"_qs, u"BitBtn2"_qs,
             u"BitBtn5"_qs},
            {u"eCariKota"_qs, u"eCarikec"_qs, u"Ecaripos"_qs},
            u"DBGrid1"_qs,
            u"lblJumlah"_qs,
            u"-"_qs,
            u"Yakin Hapus Semua Data Ongkir?"_qs};
}

RateTabSetup jneSetup()
{
    return {
        QStringLiteral("JNE"),
        {u"EKota1"_qs, u"EKec1"_qs, u"Ekodepos1"_qs, u"Etarif4"_qs, u"Etarif5"_qs, u"Etarif6"_qs},
        {u"REG"_qs, u"OKE"_qs, u"YES"_qs},
        {u"BtnSimpan1"_qs, u"BtnHapus1"_qs, u"BitBtn6"_qs, u"BitBtn7"_qs, u"BitBtn8"_qs,
         u"BitBtn9"_qs},
        {u"eCariKota1"_qs, u"eCarikec1"_qs, u"Ecaripos1"_qs},
        u"DBGrid2"_qs,
        u"lblJumlah1"_qs,
        QString(),
        u"Yakin Hapus Semua Data Ongkir JNE?"_qs};
}

} // namespace

TFDataOngkir::TFDataOngkir(QWidget *parent)
    : QWidget(parent), PageControl1(named(new QTabWidget, "PageControl1")),
      TabPos(new RateTab(posSetup())), TabJne(new RateTab(jneSetup()))
{
    setObjectName(QStringLiteral("FDataOngkir"));
    setWindowTitle(QStringLiteral("Data Ongkir"));
    // The window deletes itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    PageControl1->addTab(TabPos, QStringLiteral("POS"));
    PageControl1->addTab(TabJne, QStringLiteral("JNE"));
    // POS is the page shown first.
    PageControl1->setCurrentWidget(TabPos);
    (new QVBoxLayout(this))->addWidget(PageControl1);
}
