/*
 * Inserts salespeople and members through bound parameters, filling the remaining columns with
 * fixed values, and reads one member column back as text.
 */
#include "MembersFixture.h"

void MembersFixture::addSales(const QString &code, const QString &name, const QString &address)
{
    db().execute(u"insert into tsales(kodesales,namasales,alamat,telp,komisi) "
                 "values(:k,:n,:a,'',0)"_qs,
                 {{u":k"_qs, code}, {u":n"_qs, name}, {u":a"_qs, address}});
}

void MembersFixture::addMember(const QString &id, const QString &name, const QString &address,
                               const QString &salesCode)
{
    // The city and phone are set to '-', the category to 'Harga 1', and kelpoin and email to 0.
    db().execute(u"insert into tmember(idmember,namamember,alamat,kota,telp,kategori,kelpoin,"
                 "kodesales,email) values(:i,:n,:a,'-','-','Harga 1',0,:s,0)"_qs,
                 {{u":i"_qs, id}, {u":n"_qs, name}, {u":a"_qs, address}, {u":s"_qs, salesCode}});
}

QString MembersFixture::memberField(const QString &id, const QString &column)
{
    // Only the id is bound. The column name is pasted into the SQL text, so it must be a plain
    // column name.
    return db()
        .scalar(u"select "_qs + column + u" from tmember where idmember=:i"_qs, {{u":i"_qs, id}})
        .toString();
}
