#pragma once

#include "MasterDataFixture.h"

// The master-data fixture with salespeople and members at hand.
class MembersFixture : public MasterDataFixture {
protected:
    void addSales(const QString &code, const QString &name, const QString &address = u"Jl. A"_qs);
    // The other columns keep their defaults.
    void addMember(const QString &id, const QString &name, const QString &address,
                   const QString &salesCode = u"1"_qs);
    // One column of one member, as text.
    QString memberField(const QString &id, const QString &column);
};
