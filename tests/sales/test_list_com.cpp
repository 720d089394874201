#include "QtPrinters.h"
#include "ulistcom.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Ports as the system would list them; a test changes them between two drop-downs.
struct FakePorts {
    QStringList ports;
    std::function<QStringList()> source()
    {
        return [this] { return ports; };
    }
};

TEST(ListCom, EachDropDownListsThePortsTheSystemHasThen)
{
    FakePorts system{{u"ttyUSB1"_qs, u"ttyS0"_qs, u"ttyACM0"_qs}};
    TFListCom chooser(nullptr, system.source());
    EXPECT_EQ(chooser.windowTitle(), u"Pilih Com Port"_qs);
    EXPECT_EQ(chooser.ComboBox1->count(), 0) << "nothing is listed before the drop-down";
    EXPECT_TRUE(chooser.chosenPort().isEmpty());

    chooser.ComboBox1->showPopup();
    chooser.ComboBox1->hidePopup();
    QStringList listed;
    for (int i = 0; i < chooser.ComboBox1->count(); ++i)
        listed << chooser.ComboBox1->itemText(i);
    EXPECT_EQ(listed, system.ports) << "in the system's order, not sorted";

    chooser.ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(chooser.chosenPort(), u"ttyS0"_qs);

    system.ports = {u"ttyUSB0"_qs};
    chooser.ComboBox1->showPopup();
    chooser.ComboBox1->hidePopup();
    EXPECT_EQ(chooser.ComboBox1->count(), 1) << "the earlier list is replaced, not extended";
    EXPECT_EQ(chooser.chosenPort(), u"ttyUSB0"_qs);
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
