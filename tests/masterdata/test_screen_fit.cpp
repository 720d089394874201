/*
 * Builds each listed window on the fixture's database and checks that its minimum size hint fits a
 * 1366 by 768 screen, leaving room below for the task bar.
 */
#include "MasterDataFixture.h"

#include "ubelistok.h"
#include "ucetakharga.h"
#include "udataongkir.h"
#include "udatapegawai.h"
#include "udatasn.h"
#include "ulistongkir.h"
#include "utambahsn.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class ScreenFit : public MasterDataFixture {};

TEST_P(ScreenFit, TheWindowsFitA1366x768Screen)
{
    const std::pair<const char *, std::function<QWidget *()>> windows[] = {
        {"TFDataPegawai", [] { return new TFDataPegawai; }},
        {"TFDataOngkir", [] { return new TFDataOngkir; }},
        {"TFListOngkir", [] { return new TFListOngkir; }},
        {"TFCetakHarga", [] { return new TFCetakHarga; }},
        {"TFDataSN", [] { return new TFDataSN; }},
        {"TFBelistok", [] { return new TFBelistok; }},
        {"TFtambahSN", [] { return new TFtambahSN; }},
    };
    for (const auto &[name, make] : windows) {
        // Each window is owned here and deleted at the end of its iteration, so a failing check
        // still frees it and the next one is measured alone.
        std::unique_ptr<QWidget> window(make());
        EXPECT_LE(window->minimumSizeHint().width(), 1366) << name;
        EXPECT_LE(window->minimumSizeHint().height(), 700) << name; // less the task bar
    }
}

} // namespace

INSTANTIATE_FOR_BOTH_PROTOCOLS(ScreenFit);
