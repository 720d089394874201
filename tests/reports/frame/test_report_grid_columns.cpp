#include "ReportsFixture.h"
#include "ReportsRegistration.h"
#include "StationRegistry.h"

#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ReportGridColumns : public ReportsFixture {};

// At 1366x768 every column of every report grid is at least as wide as its title, with the
// header's margins; the titles the declared widths once cut are among them.
TEST_P(ReportGridColumns, NoColumnIsNarrowerThanItsTitle)
{
    StationRegistry registry;
    registerReportWindows(registry);
    QStringList checked;
    for (const auto &[button, window] : registry.windows()) {
        const std::unique_ptr<QWidget> made(window.create());
        made->resize(1366, 698);
        made->show();
        for (const QTableView *grid : made->findChildren<QTableView *>()) {
            const QHeaderView *titles = grid->horizontalHeader();
            for (int c = 0; c < titles->count(); ++c) {
                const QString title = button + u'/' + grid->objectName() + u'/'
                                      + grid->model()->headerData(c, Qt::Horizontal).toString();
                if (grid->isColumnHidden(c))
                    continue;
                EXPECT_GE(grid->columnWidth(c), titles->sectionSizeHint(c)) << title.toStdString();
                checked << title;
            }
        }
    }
    for (const QString &title :
         {u"BtnLapJual/DBGrid1/Tipe Bayar"_qs, u"BtnlapBeli/DBGrid1/Kode Supplier"_qs,
          u"BtnlapBeli/DBGrid1/Tipe Bayar"_qs})
        EXPECT_TRUE(checked.contains(title)) << title.toStdString();
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReportGridColumns);

} // namespace
