#include "ItemsFixture.h"

#include "DropDownComboBox.h"
#include "udatasupplier.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An edit takes no more than its column holds, so a save never meets a value the local or
// the central column would refuse or cut.
using ColumnLimits = ItemsFixture;

TEST_P(ColumnLimits, EditsTakeNoMoreThanTheirColumnHolds)
{
    openWindow();
    TFDataSupplier suppliers;
    const struct {
        const char *name;
        QLineEdit *edit;
        int length;
    } cases[] = {
        {"supplier code", suppliers.findChild<QLineEdit *>(u"EKode"_qs), 120},
        {"supplier name", suppliers.findChild<QLineEdit *>(u"eNama"_qs), 200},
        {"item code", window->EKode, 120},
        {"item name", window->eNama, 200},
        {"category", window->cbKategori->lineEdit(), 100},
        {"fifth unit", window->cbSatuan[4]->lineEdit(), 30},
        {"note", window->EKet, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.edit, nullptr);
        c.edit->clear();
        QTest::keyClicks(c.edit, QString(c.length + 5, u'x'));
        EXPECT_EQ(c.edit->text().size(), c.length);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ColumnLimits);

} // namespace
