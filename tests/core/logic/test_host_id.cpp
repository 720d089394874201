#include "SchemaDatabase.h"
#include "Startup.h"
#include "Version.h"

#include <gtest/gtest.h>

namespace {

using HostId = SchemaDatabase;

// Each document carries the host id, so it names the build that wrote it; the longest
// address still goes in whole, which MariaDB in strict mode would otherwise refuse.
TEST_P(HostId, EachDocumentCarriesTheWholeVersionOfItsStation)
{
    int id = 0;
    for (const QString &address : {u"10.0.0.5"_qs, u"255.255.255.255"_qs}) {
        const QString host = stationHostId(address, verdanVersion());
        EXPECT_EQ(host, address + u"-v"_qs + verdanRelease() + u'+' + verdanBuild());
        db().execute(u"insert into tbayarjual(id,host) values(:i,:h)"_qs,
                     {{u":i"_qs, ++id}, {u":h"_qs, host}});
        EXPECT_EQ(
            db().scalar(u"select host from tbayarjual where id=:i"_qs, {{u":i"_qs, id}}).toString(),
            host);
    }
}

INSTANTIATE_FOR_BOTH_PROTOCOLS(HostId);

} // namespace
