#include "CigaretteFixture.h"
#include "RefreshingComboBox.h"
#include "ulaprokok.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CigaretteWindow : public CigaretteFixture {
protected:
    // The March period on every tab.
    void setMarch(TFLapRokok &w)
    {
        for (QDateEdit *from : {w.Tgl3, w.tgl01, w.tgl5})
            from->setDate(QDate(2026, 3, 1));
        for (QDateEdit *to : {w.Tgl4, w.tgl02, w.tgl6})
            to->setDate(QDate(2026, 3, 31));
    }
};

TEST_P(CigaretteWindow, SharesACompanysFiguresAndTheBrandGridExport)
{
    TFLapRokok w;
    w.show();
    setMarch(w);
    EXPECT_EQ(w.CbKategori1->currentText(), u"ROKOK"_qs);
    // Enter in the category shows the shares, as "Tampil" does.
    QTest::keyClick(w.CbKategori1, Qt::Key_Return);
    EXPECT_EQ(w.DBGrid3->model()->rowCount(), 3);
    EXPECT_EQ(w.DBGrid3->model()->index(0, 1).data().toString(), u"GUDANG"_qs);
    EXPECT_EQ(w.DBGrid3->model()->index(0, 3).data().toString(), u"99.77"_qs);
    ASSERT_EQ(w.CBCompeny->count(), 4);
    EXPECT_EQ(w.CBCompeny->itemText(0), u"Semua"_qs);

    w.CBCompeny->setCurrentIndex(1);
    w.CBCompenySelect();
    EXPECT_EQ(w.eJmlRs->text(), u"5"_qs);
    EXPECT_EQ(w.EdAktif->text(), u"3"_qs);
    EXPECT_EQ(w.EdNon->text(), u"2"_qs);
    EXPECT_EQ(w.EWS->text(), u"1"_qs);
    EXPECT_EQ(w.StringGrid3->rowCount(), 3);
    EXPECT_EQ(w.cbSKU->currentText(), u"SURYA"_qs);
    EXPECT_EQ(w.Eprice->text(), Money(25000).toDisplay());
    EXPECT_EQ(w.EpenSKU1->text(), u"60.00"_qs);
    w.cbSKU->setCurrentIndex(0);
    w.cbSKUSelect();
    EXPECT_EQ(w.Eprice->text(), u"0"_qs);
    EXPECT_EQ(w.EpenSKU->text(), u"20.00"_qs);

    const QString file = workFolder() + u"/brand.xls"_qs;
    dialog().answerFile(file);
    w.btnexport4->click();
    EXPECT_EQ(dialog().last(), u"info: Data berhasil diexport ke:\n"_qs + file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith(QByteArray::fromHex("0908080000001000")));
}

TEST_P(CigaretteWindow, TheSticksTabAsksBeforeEmptyingAndRefusesABadCount)
{
    TFLapRokok w;
    w.show();
    QAbstractItemModel *grid = w.DBGrid2->model();
    ASSERT_EQ(grid->rowCount(), 7);
    ASSERT_EQ(grid->index(0, 0).data().toString(), u"A1"_qs);
    grid->setData(grid->index(0, 6), u"banyak"_qs);
    EXPECT_EQ(dialog().last(), u"warning: Jml Stik harus berupa angka!"_qs);
    EXPECT_EQ(grid->index(0, 6).data().toString(), u"1"_qs);
    grid->setData(grid->index(0, 6), u"2"_qs);
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select stik from tstik where kodebrg='A1'"_qs)),
              Money(2));

    w.DBGrid2->setCurrentIndex(grid->index(0, 0));
    dialog().answerNo();
    w.BitBtn10->click();
    EXPECT_EQ(grid->rowCount(), 7);
    dialog().answerYes();
    w.BitBtn10->click();
    EXPECT_EQ(grid->rowCount(), 6);
    dialog().answerNo();
    w.BitBtn9->click();
    EXPECT_EQ(grid->rowCount(), 6);
    dialog().answerYes();
    w.BitBtn9->click();
    EXPECT_EQ(grid->rowCount(), 0);

    w.ComboBox3->setCurrentText(u"Semua"_qs);
    w.BitBtn4->click();
    EXPECT_EQ(grid->rowCount(), 7); // every ROKOK item, KOREK too
}

TEST_P(CigaretteWindow, TheOrderTabsShowTheirMatrices)
{
    TFLapRokok w;
    w.show();
    setMarch(w);
    for (QComboBox *category : {w.cbkatorder, w.cbkatorder1})
        category->setCurrentText(u"ROKOK"_qs);
    w.btntampilorder->click();
    EXPECT_EQ(w.StringGrid1->columnCount(), 10);
    EXPECT_EQ(w.StringGrid1->rowCount(), 4);
    w.btntampilorder1->click();
    EXPECT_EQ(w.StringGrid2->rowCount(), 4);
    const QString file = workFolder() + u"/orders.xls"_qs;
    dialog().answerFile(file);
    w.btnexport3->click();
    EXPECT_TRUE(QFile::exists(file));
}

// The caption on the row of an edit in its grid; with `above`, the one on the row before.
QString captionOf(const QWidget &window, const QWidget *edit, int above = 0)
{
    for (const QGridLayout *grid : window.findChildren<QGridLayout *>()) {
        const int at = grid->indexOf(edit);
        if (at < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        const QLayoutItem *item = grid->itemAtPosition(row - above, 0);
        const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
        return label ? label->text() : QString();
    }
    return {};
}

TEST_P(CigaretteWindow, TheShareFiguresStandUnderTheirOwnTitles)
{
    TFLapRokok w;
    const auto groupOf = [&](const QWidget *edit) {
        const auto *group = qobject_cast<const QGroupBox *>(edit->parentWidget());
        return group ? group->title() : QString();
    };
    for (QLineEdit *edit : {w.eJmlRs, w.EdAktif, w.EdNon})
        EXPECT_EQ(groupOf(edit), u"JUMLAH DOWNLINE"_qs) << edit->objectName().toStdString();
    for (QLineEdit *edit : {w.EC, w.Er, w.EWS})
        EXPECT_EQ(groupOf(edit), u"TYPE DOWNLINE"_qs) << edit->objectName().toStdString();

    struct Case {
        QLineEdit *edit;
        int above;
        const char *caption;
    };
    const Case cases[] = {
        {w.EpenSKU, 0, "Penetrasi SKU (%)"},    {w.EpenSKU1, 0, "Penetrasi Company (%)"},
        {w.ESvSku, 0, "- Sales Volume (Pack)"}, {w.esvcom, 1, "SALES VOLUME"},
        {w.eavgcom, 2, "SALES VOLUME"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(captionOf(w, c.edit, c.above), QString::fromLatin1(c.caption))
            << c.edit->objectName().toStdString();
}

TEST_P(CigaretteWindow, FitsTheShopScreenBelowTheRibbon)
{
    TFLapRokok w;
    const QSize needed = w.minimumSizeHint();
    EXPECT_LE(needed.width(), 1366);
    EXPECT_LE(needed.height(), 520) << needed.height();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(CigaretteWindow);

} // namespace
