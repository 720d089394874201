/*
 * Tests the port-choosing dialog TFListCom by opening and closing its combo box's drop-down, with
 * a port source that the test can change between openings. Each opening reads the source again and
 * replaces the items, keeping the source's order. A typed path stays the choice without being
 * added to the list. The accept button accepts even when nothing is chosen.
 */
#include "QtPrinters.h"
#include "ulistcom.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Ports as the system would list them; a test changes them between two drop-downs.
struct FakePorts {
    QStringList ports;
    // The lambda captures this, so the FakePorts must outlive the dialog, and a later change to
    // ports shows up in the next drop-down.
    std::function<QStringList()> source()
    {
        return [this] { return ports; };
    }
};

TEST(ListCom, EachDropDownListsThePortsTheSystemHasThen)
{
    FakePorts system{{u"ttyUSB1"_qs, u"ttyS0"_qs, u"ttyACM0"_qs}};
    // The second argument is the port source the dialog reads; nullptr is just no parent.
    TFListCom chooser(nullptr, system.source());
    EXPECT_EQ(chooser.windowTitle(), u"Pilih Com Port"_qs);
    EXPECT_EQ(chooser.ComboBox1->count(), 0) << "nothing is listed before the drop-down";
    EXPECT_TRUE(chooser.chosenPort().isEmpty());

    // Showing and then hiding the popup stands for one opening of the drop-down, which is when the
    // list gets filled.
    chooser.ComboBox1->showPopup();
    chooser.ComboBox1->hidePopup();
    QStringList listed;
    for (int i = 0; i < chooser.ComboBox1->count(); ++i)
        listed << chooser.ComboBox1->itemText(i);
    EXPECT_EQ(listed, system.ports) << "in the system's order, not sorted";
    EXPECT_TRUE(chooser.chosenPort().isEmpty()) << "closing the drop-down chooses nothing";

    // Index 1 of the listed order ttyUSB1, ttyS0, ttyACM0 is ttyS0.
    chooser.ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(chooser.chosenPort(), u"ttyS0"_qs);
    chooser.ComboBox1->showPopup();
    chooser.ComboBox1->hidePopup();
    EXPECT_EQ(chooser.chosenPort(), u"ttyS0"_qs) << "a listed choice stays chosen";

    system.ports = {u"ttyUSB0"_qs};
    // The index is cleared first, so the check below shows that refilling does not select the
    // single new port by itself.
    chooser.ComboBox1->setCurrentIndex(-1);
    chooser.ComboBox1->showPopup();
    chooser.ComboBox1->hidePopup();
    EXPECT_EQ(chooser.ComboBox1->count(), 1) << "the earlier list is replaced, not extended";
    EXPECT_TRUE(chooser.chosenPort().isEmpty());
}

TEST(ListCom, ATypedPortPathIsTheChoiceAndSurvivesTheDropDown)
{
    FakePorts system{{u"ttyS0"_qs}};
    TFListCom chooser(nullptr, system.source());
    // The dialog is shown so the typed keys reach the combo box's editor.
    chooser.show();
    const QString path = u"/dev/serial/by-id/usb-Prolific_PL2303-if00-port0"_qs;
    // The two leading spaces do not come back from chosenPort, so the typed text is trimmed.
    QTest::keyClicks(chooser.ComboBox1, u"  "_qs + path);
    chooser.ComboBox1->showPopup();
    chooser.ComboBox1->hidePopup();
    EXPECT_EQ(chooser.ComboBox1->count(), 1) << "the typed path is not added to the list";
    EXPECT_EQ(chooser.chosenPort(), path);
    chooser.BitBtn1->click();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.chosenPort(), path);
}

TEST(ListCom, NoPortsLeaveNoChoiceAndPilihAccepts)
{
    FakePorts none;
    TFListCom chooser(nullptr, none.source());
    chooser.ComboBox1->showPopup();
    chooser.ComboBox1->hidePopup();
    EXPECT_TRUE(chooser.chosenPort().isEmpty());
    chooser.BitBtn1->click();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

} // namespace
