// Between the options window's controls and the form it saves.
#include "uoption.h"

#include "MainState.h"
#include "RefreshingComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

void TFOption::fill(const OptionForm &f)
{
    // The printer list is refreshed before choosing, so the stored index refers to the current
    // printer set. An index at or beyond count, for example 3 with two printers, selects nothing.
    cbPrinter->refresh();
    cbPrinter->setCurrentIndex(f.printerIndex < cbPrinter->count() ? f.printerIndex : -1);
    // The stored index is used here even when no printer is selected; loadPapers itself checks the
    // range and then leaves the paper list empty.
    loadPapers(f.printerIndex);
    cbPaper->setCurrentText(f.paperName);
    // indexOf gives -1 for a kind that is not in printerKinds(), which leaves the combo empty.
    cbJenis->setCurrentIndex(int(printerKinds().indexOf(f.printerKind)));
    EMC->setText(f.receiptWidth);
    CbFName->setCurrentText(f.fontName);
    cbFSize->setCurrentText(f.fontSize);
    ELM->setText(f.leftMargin);
    ETM->setText(f.topMargin);
    DirectoryEdit1->setText(f.backupFolder);
    DirectoryEdit2->setText(f.imageFolder);
    DirectoryEdit3->setText(f.dbFolder);

    ENama->setText(f.companyName);
    EInfo1->setText(f.info1);
    EInfo2->setText(f.info2);
    for (int i = 0; i < footerEdits.size(); ++i)
        footerEdits[i]->setText(f.footers.value(i));

    ctgl->setChecked(f.editTransactionDate);
    ejatuh->setText(f.defaultDueDays);
    Chj1->setChecked(f.showPrice1);
    Chj2->setChecked(f.showPrice2);
    Chj3->setChecked(f.showPrice3);
    ccair->setChecked(f.depositAutoPayout);
    // The payout day is stored as text and looked up here by its position in depositPayoutDays().
    // collect reads it back as currentText, so the two must agree.
    cbtglcair->setCurrentIndex(int(depositPayoutDays().indexOf(f.depositPayoutDay)));
    Esaldo->setText(f.depositPayoutAmount);
    csatuan->setChecked(f.showUnitContents);
    centerkode->setChecked(f.enterOpensItemList);
    // These combos are stored by position, so the item order in the combos is part of the saved
    // format.
    cbupdatehb->setCurrentIndex(f.purchasePriceUpdate);
    cbsm->setCurrentIndex(f.purchaseStockTarget);

    cDiskon->setChecked(f.discountEnabled);
    CHargajual->setChecked(f.editSellingPrice);
    cgojml->setChecked(f.focusQuantity);
    cth->setChecked(f.mustPayInFull);
    Edenda->setText(f.lateFee);
    cbsistempoin->setCurrentIndex(f.pointSystem);
    cspoin->setCurrentIndex(f.pointCondition);
    cbcekpoin->setCurrentIndex(f.pointSource);
    estandar->setText(f.pointRateStandard);
    epromo->setText(f.pointRatePromo);
    Epitem->setText(f.pointItems);
    Enpoin->setText(f.pointValue);
    ccetakpoin->setChecked(f.printPoints);
    cprev->setChecked(f.printWithoutPreview);
    ctag->setChecked(f.printBill);
    ccalamat->setChecked(f.printAddress);
    clangsungcari->setChecked(f.searchByNameOnMiss);
    ccnik->setChecked(f.printNik);
    cnokosong->setChecked(f.forbidSaleWithoutStock);
    csurat->setChecked(f.printDeliveryNote);
    cdisc->setChecked(f.mergeSameCode);
    ctidakrugi->setChecked(f.forbidLossSale);
    ccetakdisk->setChecked(f.printDiscount);
    cnoitem->setChecked(f.printLineNumbers);

    // addItems appends without clearing, so fill relies on the lists still being empty when it
    // runs.
    ListBox2->addItems(f.noStockCategories);
    ListBox1->addItems(f.poleDisplayPorts);
    eppng->setText(f.vatPercent);
}

OptionForm TFOption::collect() const
{
    // Reads a list's texts in display order, so the saved order is the one shown.
    const auto lines = [](const QListWidget *list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };
    OptionForm f;
    // Without any printer in the list the stored choice stays.
    f.printerIndex =
        cbPrinter->currentIndex() >= 0 ? cbPrinter->currentIndex() : mainState().PrinterIndex;
    f.paperName = cbPaper->currentText();
    f.printerKind = cbJenis->currentText();
    f.receiptWidth = EMC->text();
    f.fontName = CbFName->currentText();
    f.fontSize = cbFSize->currentText();
    f.leftMargin = ELM->text();
    f.topMargin = ETM->text();
    f.backupFolder = DirectoryEdit1->text();
    f.imageFolder = DirectoryEdit2->text();
    f.dbFolder = DirectoryEdit3->text();

    f.companyName = ENama->text();
    f.info1 = EInfo1->text();
    f.info2 = EInfo2->text();
    for (const QLineEdit *edit : footerEdits)
        f.footers << edit->text();

    f.editTransactionDate = ctgl->isChecked();
    f.defaultDueDays = ejatuh->text();
    f.showPrice1 = Chj1->isChecked();
    f.showPrice2 = Chj2->isChecked();
    f.showPrice3 = Chj3->isChecked();
    f.depositAutoPayout = ccair->isChecked();
    f.depositPayoutDay = cbtglcair->currentText();
    f.depositPayoutAmount = Esaldo->text();
    f.showUnitContents = csatuan->isChecked();
    f.enterOpensItemList = centerkode->isChecked();
    f.purchasePriceUpdate = cbupdatehb->currentIndex();
    f.purchaseStockTarget = cbsm->currentIndex();

    f.discountEnabled = cDiskon->isChecked();
    f.editSellingPrice = CHargajual->isChecked();
    f.focusQuantity = cgojml->isChecked();
    f.mustPayInFull = cth->isChecked();
    f.lateFee = Edenda->text();
    f.pointSystem = cbsistempoin->currentIndex();
    f.pointCondition = cspoin->currentIndex();
    f.pointSource = cbcekpoin->currentIndex();
    f.pointRateStandard = estandar->text();
    f.pointRatePromo = epromo->text();
    f.pointItems = Epitem->text();
    f.pointValue = Enpoin->text();
    f.printPoints = ccetakpoin->isChecked();
    f.printWithoutPreview = cprev->isChecked();
    f.printBill = ctag->isChecked();
    f.printAddress = ccalamat->isChecked();
    f.searchByNameOnMiss = clangsungcari->isChecked();
    f.printNik = ccnik->isChecked();
    f.forbidSaleWithoutStock = cnokosong->isChecked();
    f.printDeliveryNote = csurat->isChecked();
    f.mergeSameCode = cdisc->isChecked();
    f.forbidLossSale = ctidakrugi->isChecked();
    f.printDiscount = ccetakdisk->isChecked();
    f.printLineNumbers = cnoitem->isChecked();

    // Both lists are saved in full on every Apply, including any items added or removed since the
    // dialog opened.
    f.noStockCategories = lines(ListBox2);
    f.poleDisplayPorts = lines(ListBox1);
    f.vatPercent = eppng->text();
    return f;
}
