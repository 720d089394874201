/*
 * Checks that shownStatement, given an SQL statement on tuser, replaces each password value with
 * '********' and returns the rest character for character. Each case pairs a statement with its
 * expected display and is traced by name.
 */
#include "ShownStatement.h"

#include <gtest/gtest.h>

namespace {

// An encoded argon2id value in the form written to the password column; the test checks only that
// it disappears from the shown text.
const QString Hash = u"$argon2id$v=19$m=19456,t=2,p=1$c2FsdA$aGFzaA"_qs;

// A password's value reads '********' wherever a statement gives it, written as the program
// quotes it or as an older version did; everything else, and a value that only names a
// password, stands as it was.
TEST(ShownStatement, APasswordsValueIsMaskedAndTheRestStands)
{
    // The cases cover quotes inside other values, escaped by backslash and by doubling, which must
    // not shift which value is taken as the password. They also cover AES_ENCRYPT calls replaced
    // whole, mixed-case and backquoted column names, and several rows in one insert. The word
    // password inside values and in the where clause must be left alone.
    const struct {
        const char *name;
        QString statement;
        QString shown;
    } cases[] = {
        {"a new user",
         u"insert into tuser (userid,username,password,kodecabang,userlevel) values "
         "('B01-kasir','Kasir, \\'Pagi\\'','"_qs
             + Hash + u"','B01','2')"_qs,
         u"insert into tuser (userid,username,password,kodecabang,userlevel) values "
         "('B01-kasir','Kasir, \\'Pagi\\'','********','B01','2')"_qs},
        {"a user edited",
         u"update tuser set username = 'O''Brien',userid='B01-ob',password='"_qs + Hash
             + u"',userlevel='1' where userid ='B01-kasir'"_qs,
         u"update tuser set username = 'O''Brien',userid='B01-ob',password='********',"
         "userlevel='1' where userid ='B01-kasir'"_qs},
        {"a password changed",
         u"update tuser set password='"_qs + Hash + u"' where userid ='B01-a'"_qs,
         u"update tuser set password='********' where userid ='B01-a'"_qs},
        {"an older version's, its typed password in the call",
         u"insert into tuser (userid,username,password,kodecabang,userlevel) values "
         "('B01-x','X',AES_ENCRYPT('rahasia','B01-x'),'B01','2')"_qs,
         u"insert into tuser (userid,username,password,kodecabang,userlevel) values "
         "('B01-x','X','********','B01','2')"_qs},
        {"an older version's update",
         u"update tuser set UserName = 'X',userid='B01-x',Password=AES_ENCRYPT('rahasia',"
         "'B01-x'),userlevel='2' where Userid ='B01-x'"_qs,
         u"update tuser set UserName = 'X',userid='B01-x',Password='********',userlevel='2' "
         "where Userid ='B01-x'"_qs},
        {"rows of several users, names quoted",
         u"INSERT INTO `tuser` (`userid`,`password`) VALUES ('a','h1'),('b','h2')"_qs,
         u"INSERT INTO `tuser` (`userid`,`password`) VALUES ('a','********'),('b','********')"_qs},
        {"a value that only names a password",
         u"update tuser set username='password=1, password' where userid='password'"_qs,
         u"update tuser set username='password=1, password' where userid='password'"_qs},
        {"no password", u"delete from tuser where userid='B01-kasir'"_qs,
         u"delete from tuser where userid='B01-kasir'"_qs},
    };
    // Comparing std::string rather than QString makes gtest print both texts when a case fails.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownStatement(c.statement).toStdString(), c.shown.toStdString());
    }
}

} // namespace
