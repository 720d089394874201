/*
 * Builds every report window the registry knows and checks each one. It must have a progress strip
 * as a direct child, placed in the last slot of its layout and hidden until work starts. Looking
 * up the strip from any widget drawn in that window must also find that same strip.
 */
#include "ProgressStrip.h"
#include "ReportsFixture.h"
#include "ReportsRegistration.h"
#include "StationRegistry.h"

#include <QBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ReportWindows : public ReportsFixture {};

// Long work beside any report window shows below its pages, whatever page started it.
TEST_P(ReportWindows, EachHasItsStripBelowItsPagesHiddenWhileIdle)
{
    StationRegistry registry;
    registerReportWindows(registry);
    ASSERT_FALSE(registry.windows().empty());
    for (const auto &[button, window] : registry.windows()) {
        SCOPED_TRACE(button.toStdString());
        const std::unique_ptr<QWidget> made(window.create());
        made->show();
        auto *strip = made->findChild<ProgressStrip *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(strip, nullptr);
        const QLayout *layout = made->layout();
        // The strip must be the last layout item, so it draws below every page of the window.
        EXPECT_EQ(layout->itemAt(layout->count() - 1)->widget(), strip);
        EXPECT_FALSE(strip->isVisible());
        for (const QWidget *inside : made->findChildren<QWidget *>()) {
            if (inside->window() == made.get()) { // not a popup of its own
                EXPECT_EQ(ProgressStrip::of(inside), strip) << inside->metaObject()->className();
            }
        }
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(ReportWindows);

} // namespace
